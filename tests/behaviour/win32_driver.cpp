// The behaviour suites' driver over Win32: the messages a player's mouse and keys make, handled
// as the program's loop handles them, what the screen shows of a window, and the system's
// message boxes found among the program's windows. Places and pixels are in the 96-dpi units of
// the window's own scale: a unit's pixel is the first device pixel it covers.
#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "tests/behaviour/driver.h"
#include "tests/platform/win32/win32_access.h"

namespace test {

namespace {

// The buttons that a press holds until its release.
std::set<TMouseButton> held;

WPARAM ButtonFlag(TMouseButton button) {
  return button == mbLeft ? MK_LBUTTON : button == mbRight ? MK_RBUTTON : MK_MBUTTON;
}

// The mouse message's keys: the buttons held and the keys given.
WPARAM MouseKeys(TShiftState keys) {
  WPARAM flags = 0;
  for (const TMouseButton button : held) {
    flags |= ButtonFlag(button);
  }
  flags |= keys & ssShift ? MK_SHIFT : 0;
  flags |= keys & ssCtrl ? MK_CONTROL : 0;
  return flags;
}

UINT DownMessage(TMouseButton button) {
  return button == mbLeft ? WM_LBUTTONDOWN : button == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

UINT UpMessage(TMouseButton button) {
  return button == mbLeft ? WM_LBUTTONUP : button == mbRight ? WM_RBUTTONUP : WM_MBUTTONUP;
}

UINT DoubleClickMessage(TMouseButton button) {
  return button == mbLeft    ? WM_LBUTTONDBLCLK
         : button == mbRight ? WM_RBUTTONDBLCLK
                             : WM_MBUTTONDBLCLK;
}

// A unit of the window's, as its first device pixel.
LPARAM At(HWND window, int x, int y) {
  const Scale scale = ScaleOf(window);
  return MAKELPARAM(static_cast<WORD>(scale.Device(x)), static_cast<WORD>(scale.Device(y)));
}

WPARAM VirtualKey(Key key) {
  switch (key) {
    case Key::Tab:
      return VK_TAB;
    case Key::Return:
    case Key::Enter:
      return VK_RETURN;
    case Key::Space:
      return VK_SPACE;
    case Key::Left:
      return VK_LEFT;
    case Key::Right:
      return VK_RIGHT;
    case Key::Up:
      return VK_UP;
    case Key::Down:
      return VK_DOWN;
    case Key::Home:
      return VK_HOME;
    case Key::End:
      return VK_END;
    case Key::PageUp:
      return VK_PRIOR;
    case Key::PageDown:
      return VK_NEXT;
  }
  return 0;
}

// Handles what waits in the queue as the program's loop does.
void HandlePending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    HandleMessage(message);
  }
}

// A window of no program of the game's, which takes the activation from it.
HWND otherProgram = nullptr;

// The window's client units, read from its surface.
Pixels SeenIn(HWND window) {
  const SIZE size = ClientSize(window);
  const Scale scale = ScaleOf(window);
  const TRect units = scale.Units(RECT{0, 0, size.cx, size.cy});
  Pixels pixels{units.Width(), units.Height(), {}};
  const HDC source = GetDC(window);
  const HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* shown = static_cast<const std::uint32_t*>(bits);
  pixels.Colors.reserve(static_cast<size_t>(pixels.Width) * pixels.Height);
  for (int y = 0; y < pixels.Height; ++y) {
    for (int x = 0; x < pixels.Width; ++x) {
      const std::uint32_t pixel = shown[scale.Device(y) * size.cx + scale.Device(x)];
      pixels.Colors.push_back(RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF));
    }
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, source);
  return pixels;
}

}  // namespace

bool WaitFor(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    HandlePending();
    Sleep(5);
  }
  return true;
}

void HandleEvents() {
  HandlePending();
}

// Shown and active, and a moment more for the first paints.
bool WaitUntilShown(const TForm* form) {
  const HWND window = Hwnd(form);
  const bool shown = WaitFor([window] { return GetForegroundWindow() == window; });
  PumpFor(std::chrono::milliseconds(100));
  return shown;
}

void Press(const TControl* control, TMouseButton button, int x, int y, TShiftState keys) {
  held.insert(button);
  SendMessageW(Hwnd(control), DownMessage(button), MouseKeys(keys), At(Hwnd(control), x, y));
  HandlePending();
}

void Release(const TControl* control, TMouseButton button, int x, int y, TShiftState keys) {
  held.erase(button);
  SendMessageW(Hwnd(control), UpMessage(button), MouseKeys(keys), At(Hwnd(control), x, y));
  HandlePending();
}

void DoublePress(const TControl* control, TMouseButton button, int x, int y) {
  held.insert(button);
  SendMessageW(Hwnd(control), DoubleClickMessage(button), MouseKeys(0), At(Hwnd(control), x, y));
  HandlePending();
}

// Through the queue, as the dialog keys work only there; Shift and Ctrl held in the keyboard's
// state meanwhile.
void Type(const TControl* control, Key key, TShiftState keys) {
  BYTE before[256] = {};
  GetKeyboardState(before);
  BYTE during[256];
  std::copy(std::begin(before), std::end(before), during);
  during[VK_SHIFT] = keys & ssShift ? 0x80 : 0;
  during[VK_CONTROL] = keys & ssCtrl ? 0x80 : 0;
  SetKeyboardState(during);
  const HWND window = Hwnd(control);
  PostMessageW(window, WM_KEYDOWN, VirtualKey(key), 1);
  PostMessageW(window, WM_KEYUP, VirtualKey(key), 0xC0000001);
  HandlePending();
  SetKeyboardState(before);
  HandlePending();
}

bool HasFocus(const TControl* control) {
  return GetFocus() == Hwnd(control);
}

void Focus(const TControl* control) {
  SetFocus(Hwnd(control));
  HandlePending();
}

bool IsActive(const TForm* form) {
  return GetForegroundWindow() == Hwnd(form);
}

// The form is active once its control has had the focus back for a while: under Wine the window
// manager's word of the focus comes later than the activation, and as the other program's
// window goes it may hand the activation to the desktop and back to the form meanwhile.
void Activate(const TForm* form) {
  if (otherProgram) {
    DestroyWindow(std::exchange(otherProgram, nullptr));
  }
  const HWND window = Hwnd(form);
  SetForegroundWindow(window);
  auto activeSince = std::chrono::steady_clock::now();
  WaitFor([&] {
    const auto now = std::chrono::steady_clock::now();
    if (GetForegroundWindow() != window || !IsChild(window, GetFocus())) {
      activeSince = now;
    }
    return now - activeSince >= std::chrono::milliseconds(100);
  });
}

void DeactivateProgram() {
  if (!otherProgram) {
    otherProgram = CreateWindowExW(0, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 0, 0,
                                   50, 50, nullptr, nullptr, nullptr, nullptr);
  }
  SetForegroundWindow(otherProgram);
  WaitFor([] { return GetForegroundWindow() == otherProgram; });
  HandlePending();
}

void CloseByItsBox(const TForm* form) {
  SendMessageW(Hwnd(form), WM_SYSCOMMAND, SC_CLOSE, 0);
  HandlePending();
}

Pixels Seen(const TForm* form) {
  HandlePending();
  return SeenIn(Hwnd(form));
}

String Title(const TForm* form) {
  return WindowText(Hwnd(form));
}

Place PlaceOf(const TForm* form) {
  const HWND window = Hwnd(form);
  const Scale scale = ScaleOf(window);
  const RECT outer = ScreenRect(window);
  const SIZE client = ClientSize(window);
  const TRect units = scale.Units(RECT{0, 0, client.cx, client.cy});
  return {scale.Units(outer.left), scale.Units(outer.top), units.Width(), units.Height()};
}

TRect BoundsOf(const TControl* control) {
  const HWND window = Hwnd(control);
  RECT bounds = ScreenRect(window);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
  return ScaleOf(window).Units(bounds);
}

// Polls for the program's message box from a timer of the thread's, which the box's own loop
// runs as it runs the program's.
struct BoxCatcher::Watch {
  std::function<void()> whileOpen;
  std::vector<SeenBox> seen;
  UINT_PTR timer = 0;
  bool busy = false;
  // The box told to close, until its loop has closed it.
  HWND closing = nullptr;

  static inline std::map<UINT_PTR, Watch*> running;

  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) { running.at(id)->Poll(); }

  static BOOL CALLBACK IsBox(HWND window, LPARAM found) {
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && std::wstring(className) == L"#32770" &&
        IsWindowVisible(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }

  static MessageIcon IconOf(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        return icon == LoadIconW(nullptr, IDI_ERROR)         ? MessageIcon::Error
               : icon == LoadIconW(nullptr, IDI_INFORMATION) ? MessageIcon::Information
                                                             : MessageIcon::None;
      }
    }
    return MessageIcon::None;
  }

  static bool OkOnly(HWND box) {
    int buttons = 0;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t className[16] = {};
      GetClassNameW(child, className, 16);
      buttons += std::wstring(className) == L"Button";
    }
    return buttons == 1 && GetDlgItem(box, IDOK);
  }

  void Poll() {
    HWND box = nullptr;
    if (busy) {
      return;
    }
    EnumWindows(IsBox, reinterpret_cast<LPARAM>(&box));
    if (!box || (box == closing && IsWindow(box))) {
      return;
    }
    busy = true;
    const TForm* main = Application ? Application->MainForm() : nullptr;
    // A message box shows its text as written.
    seen.push_back({WindowText(box), WindowText(GetDlgItem(box, 0xFFFF)), IconOf(box), OkOnly(box),
                    main && GetWindow(box, GW_OWNER) == Hwnd(main), true});
    if (whileOpen) {
      whileOpen();
    }
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    closing = box;
    busy = false;
  }
};

BoxCatcher::BoxCatcher(std::function<void()> whileOpen) : watch_(std::make_unique<Watch>()) {
  watch_->whileOpen = std::move(whileOpen);
  watch_->timer = SetTimer(nullptr, 0, 5, &Watch::Tick);
  Watch::running[watch_->timer] = watch_.get();
}

BoxCatcher::~BoxCatcher() {
  KillTimer(nullptr, watch_->timer);
  Watch::running.erase(watch_->timer);
}

const std::vector<SeenBox>& BoxCatcher::Seen() const {
  return watch_->seen;
}

}  // namespace test
