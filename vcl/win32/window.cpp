// The windows of the Win32 back-end: their procedure, their classes, the application's window,
// colours and fonts.
#include "vcl/win32/window.h"

#include <cstdlib>
#include <map>
#include <tuple>

namespace {

// Each window carries its object's address under this property. Of looks it up here, so a window
// without it belongs to no object of the back-end.
const wchar_t kObjectProperty[] = L"vcl.NativeWindow";

// The scheme's colours by the system's index.
int SystemColorIndex(TColor color) {
  switch (color) {
    case clBtnFace:
      return COLOR_BTNFACE;
    case clWindow:
      return COLOR_WINDOW;
    case clHighlight:
      return COLOR_HIGHLIGHT;
    case clBtnShadow:
      return COLOR_BTNSHADOW;
    case cl3DDkShadow:
      return COLOR_3DDKSHADOW;
    case clBtnHighlight:
      return COLOR_BTNHIGHLIGHT;
    case cl3DLight:
      return COLOR_3DLIGHT;
    default:
      return COLOR_WINDOW;
  }
}

struct FaceSearch {
  int characterHeight;
  bool found = false;
};

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW* metrics, DWORD type, LPARAM search) {
  auto& wanted = *reinterpret_cast<FaceSearch*>(search);
  // Height without internal leading is what a negative font height asks for: a bitmap face 13
  // pixels high with 2 of leading matches 11. Returning 0 ends the enumeration at the first match.
  if (!(type & RASTER_FONTTYPE) ||
      metrics->tmHeight - metrics->tmInternalLeading == wanted.characterHeight) {
    wanted.found = true;
    return 0;
  }
  return 1;
}

// An outline face has every height; a bitmap face those it was drawn at.
bool HasFaceAt(const String& name, int charset, int characterHeight) {
  LOGFONTW asked{};
  asked.lfCharSet = static_cast<BYTE>(charset);
  // One character short of the array, so that the zeroed structure still ends the name.
  name.copy(reinterpret_cast<char16_t*>(asked.lfFaceName), LF_FACESIZE - 1);
  FaceSearch search{characterHeight};
  const HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &asked, NoteFace, reinterpret_cast<LPARAM>(&search), 0);
  ReleaseDC(nullptr, screen);
  return search.found;
}

// The face the system shows its dialogs in, by the name the dialogs ask for.
String DialogFaceInstead() {
  wchar_t face[LF_FACESIZE] = {};
  // In bytes, as the registry call takes it; a value too long for the array fails and gives
  // Tahoma.
  DWORD size = sizeof face;
  if (RegGetValueW(HKEY_LOCAL_MACHINE,
                   L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
                   L"MS Shell Dlg", RRF_RT_REG_SZ, nullptr, face, &size) != ERROR_SUCCESS) {
    return u"Tahoma";
  }
  return reinterpret_cast<const char16_t*>(face);
}

}  // namespace

NativeWindow::~NativeWindow() {
  if (hwnd_) {
    // Taken off before the window is destroyed: the derived object is already gone, so the last
    // messages must find no object and go to DefWindowProcW.
    RemovePropW(hwnd_, kObjectProperty);
    DestroyWindow(hwnd_);
  }
}

NativeWindow* NativeWindow::Of(HWND hwnd) {
  return static_cast<NativeWindow*>(GetPropW(hwnd, kObjectProperty));
}

void NativeWindow::Create(const wchar_t* className, DWORD exStyle, DWORD style, HWND parent,
                          const RECT& bounds, const wchar_t* text, int id) {
  hwnd_ = CreateWindowExW(exStyle, className, text, style, bounds.left, bounds.top,
                          bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), this);
  // A window of the system's class has not come through Procedure.
  SetPropW(hwnd_, kObjectProperty, this);
}

LRESULT CALLBACK NativeWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The creation parameter brings the object here, while CreateWindowExW is still running, so that
  // Handle can already use Hwnd(). Messages that come before this one get the default treatment.
  if (message == WM_NCCREATE) {
    auto* window =
        static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->hwnd_ = hwnd;
    SetPropW(hwnd, kObjectProperty, window);
  }
  NativeWindow* window = Of(hwnd);
  if (!window) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  const LRESULT result = window->Handle(message, wParam, lParam);
  // The last message a window gets. Handle sees it with the link still in place and must not
  // delete the object, which is used again here; the null handle then keeps the destructor from
  // destroying the window twice.
  if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, kObjectProperty);
    window->hwnd_ = nullptr;
  }
  return result;
}

const wchar_t* NativeWindow::OwnClass(const wchar_t* name, HICON icon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = NativeWindow::Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hIcon = icon;
  windowClass.lpszClassName = name;
  WNDCLASSEXW known{};
  // A later call with the same name leaves the class as first registered, its icon included.
  if (!GetClassInfoExW(windowClass.hInstance, name, &known)) {
    RegisterClassExW(&windowClass);
  }
  return name;
}

COLORREF ToCOLORREF(TColor color) {
  // The high bit marks a colour of the scheme; any other value is already a COLORREF, red in the
  // lowest byte.
  return color & 0x80000000 ? GetSysColor(SystemColorIndex(color)) : color;
}

HBRUSH BrushOf(TColor color) {
  if (color & 0x80000000) {
    return GetSysColorBrush(SystemColorIndex(color));
  }
  static std::map<TColor, HBRUSH> made;
  // A new colour gets a null entry, filled below through the reference. Callers must not delete
  // the brush, since later calls return the same handle.
  HBRUSH& known = made[color];
  if (!known) {
    known = CreateSolidBrush(color);
  }
  return known;
}

HFONT FontOf(const TFont& font, UINT dpi) {
  static std::map<std::tuple<String, int, int, UINT>, HFONT> made;
  HFONT& known = made[{font.Name, font.Height, font.Charset, dpi}];
  if (!known) {
    // MulDiv rounds to the nearest pixel and keeps the sign: -11 at 120 dpi is -13.75, so -14, and
    // a bitmap face must then have characters 14 pixels high.
    const int height = MulDiv(font.Height, static_cast<int>(dpi), 96);
    const String face =
        HasFaceAt(font.Name, font.Charset, std::abs(height)) ? font.Name : DialogFaceInstead();
    known = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, font.Charset,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, Wide(face));
  }
  return known;
}
