// The grid's window: the system's presses, drags, keys and paints handed to the grid, the mouse
// held while the left button is down, and the cells' focus and names told to assistive
// technology.
#include "vcl/win32/gridwindow.h"

#include <windowsx.h>

#include "vcl/win32/accessible_grid.h"
#include "vcl/win32/painter.h"

namespace {

// Posted to itself once the grid has the focus, so that the system's own word of the window's
// focus comes before the cell's.
constexpr UINT kFocusGained = WM_APP;

TShiftState ShiftOf(WPARAM keys) {
  TShiftState shift = 0;
  shift |= keys & MK_SHIFT ? ssShift : 0;
  shift |= keys & MK_CONTROL ? ssCtrl : 0;
  shift |= GetKeyState(VK_MENU) < 0 ? ssAlt : 0;
  shift |= keys & MK_LBUTTON ? ssLeft : 0;
  shift |= keys & MK_RBUTTON ? ssRight : 0;
  shift |= keys & MK_MBUTTON ? ssMiddle : 0;
  return shift;
}

// The keys as the mouse messages give them, from the keyboard's state now.
WPARAM KeysNow() {
  WPARAM keys = 0;
  keys |= GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0;
  keys |= GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0;
  return keys;
}

// The navigation keys keep their codes; any other key is none to the grid.
Word NavigationKey(WPARAM key) {
  return key >= vkPrior && key <= vkDown ? static_cast<Word>(key) : 0;
}

}  // namespace

std::unique_ptr<GridWindow> MakeGridWindow(GridContent& content) {
  return std::make_unique<Win32Grid>(content);
}

Win32Grid::Win32Grid(GridContent& content)
    : ChildWindow(OwnClass(L"TDrawGrid"), 0), content_(content) {}

// A screen reader may hold on to the grid's object after the window has gone.
Win32Grid::~Win32Grid() {
  if (accessible_) {
    ForgetGrid(accessible_);
    accessible_->Release();
  }
}

LRESULT Win32Grid::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(Hwnd());
      Press(mbLeft, wParam, lParam, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      Press(mbRight, wParam, lParam, message == WM_RBUTTONDBLCLK);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      Press(mbMiddle, wParam, lParam, message == WM_MBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      content_.MouseMove(ShiftOf(wParam), Scaling().Units(GET_X_LPARAM(lParam)),
                         Scaling().Units(GET_Y_LPARAM(lParam)));
      return 0;
    case WM_LBUTTONUP:
      ReleaseCapture();
      content_.MouseUp(mbLeft);
      return 0;
    case WM_RBUTTONUP:
      content_.MouseUp(mbRight);
      return 0;
    case WM_MBUTTONUP:
      content_.MouseUp(mbMiddle);
      return 0;
    case WM_KEYDOWN:
      return Key(wParam) ? 0 : ChildWindow::Handle(message, wParam, lParam);
    // The arrows move the current cell, not the focus.
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
      FocusChanged(reinterpret_cast<HWND>(wParam));
      PostMessageW(Hwnd(), kFocusGained, 0, 0);
      return 0;
    case WM_KILLFOCUS:
      FocusChanged(reinterpret_cast<HWND>(wParam));
      return 0;
    case kFocusGained:
      content_.AfterFocusGained();
      return 0;
    case WM_GETOBJECT:
      return AccessibleObject(wParam, lParam);
    default:
      return ChildWindow::Handle(message, wParam, lParam);
  }
}

// Drawn off the screen first, so that the player never sees a cell's background before its tile.
void Win32Grid::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(Hwnd(), &paint);
  const RECT& dirty = paint.rcPaint;
  RECT client;
  GetClientRect(Hwnd(), &client);
  const HDC memory = CreateCompatibleDC(dc);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  GdiPainter painter(memory, Scaling());
  content_.Paint(painter, {Scaling().Units(dirty)});
  BitBlt(dc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, memory,
         dirty.left, dirty.top, SRCCOPY);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(Hwnd(), &paint);
}

// Every press takes the focus, whichever button.
void Win32Grid::Press(TMouseButton button, WPARAM keys, LPARAM at, bool isDouble) {
  if (!HasFocus()) {
    SetFocus(Hwnd());
  }
  const TShiftState shift = ShiftOf(keys) | (isDouble ? ssDouble : 0);
  content_.MouseDown(button, shift, Scaling().Units(GET_X_LPARAM(at)),
                     Scaling().Units(GET_Y_LPARAM(at)));
}

bool Win32Grid::Key(WPARAM key) {
  return content_.KeyDown(NavigationKey(key), ShiftOf(KeysNow()));
}

// From or to a window of another form, or none: the form's activation moved the focus.
void Win32Grid::FocusChanged(HWND other) {
  const bool withTheForm = !other || GetAncestor(other, GA_ROOT) != GetAncestor(Hwnd(), GA_ROOT);
  content_.FocusChanged(withTheForm);
}

LRESULT Win32Grid::AccessibleObject(WPARAM flags, LPARAM id) {
  if (static_cast<LONG>(id) != OBJID_CLIENT) {
    return ChildWindow::Handle(WM_GETOBJECT, flags, id);
  }
  if (!accessible_) {
    accessible_ = MakeAccessibleGrid(*this);
  }
  return LresultFromObject(__uuidof(IAccessible), flags, accessible_);
}
