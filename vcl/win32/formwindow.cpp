// The form's window: its frame, its place, its activation and the focus within it, its closing.
#include "vcl/win32/formwindow.h"

#include "vcl/win32/applicationwindow.h"

#include <string>
#include <utility>

namespace {

// Windows 8.1's and 10's, which older headers may not name.
constexpr UINT kDpiChanged = 0x02E0;
constexpr UINT kGetDpiScaledSize = 0x02E4;

constexpr DWORD kStyles = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
// Controls get the focus by the dialog keys, as in a dialog.
constexpr DWORD kExStyles = WS_EX_CONTROLPARENT;

// A control character shows as nothing in a title bar of the original platform; Wine's title
// bars and a window manager would show a box.
String WithoutControlCharacters(String text) {
  std::erase_if(text, [](char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit < 0xA0); });
  return text;
}

// The rectangle moved just enough to lie on the work area of the monitor it is nearest.
RECT OnTheWorkArea(const RECT& outer) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return outer;
  }
  const RECT& work = monitor.rcWork;
  const TRect fitted = TRect{outer.left, outer.top, outer.right, outer.bottom}.MovedInto(
      {work.left, work.top, work.right, work.bottom});
  return ToRECT(fitted);
}

BOOL CALLBACK RescaleChild(HWND child, LPARAM) {
  if (NativeWindow* window = NativeWindow::Of(child)) {
    window->Rescaled();
  }
  return TRUE;
}

// The first control that the Tab key would reach.
HWND FirstTabStop(HWND form) {
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
    if ((style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE)) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace

void HandleMessage(MSG& message) {
  const HWND form = GetAncestor(message.hwnd, GA_ROOT);
  if (form && dynamic_cast<Win32Form*>(NativeWindow::Of(form)) &&
      IsDialogMessageW(form, &message)) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

std::unique_ptr<FormWindow> MakeFormWindow(FormEvents& events) {
  return std::make_unique<Win32Form>(events);
}

Win32Form::Win32Form(FormEvents& events) : events_(events) {}

// Made at the system's scale; a monitor of another scale under it has its place made again
// before the controls are made on it.
HWND Win32Form::Window() {
  if (!Hwnd()) {
    Create(OwnClass(L"TForm"), exStyle_ | kExStyles, style_ | kStyles, OwnerWindow(),
           OuterRect(dpi_), Wide(title_));
    const UINT dpi = DpiOf(Hwnd());
    if (dpi != dpi_) {
      dpi_ = dpi;
      ApplyPlacement();
    }
    for (FormControl* control : std::exchange(unmade_, {})) {
      control->MakeOn(*this);
    }
  }
  return Hwnd();
}

void Win32Form::Adopt(FormControl& control) {
  if (Hwnd()) {
    control.MakeOn(*this);
  } else {
    unmade_.push_back(&control);
  }
}

void Win32Form::Forget(FormControl& control) {
  std::erase(unmade_, &control);
}

void Win32Form::SetCaption(const String& caption) {
  title_ = WithoutControlCharacters(caption);
  if (Hwnd()) {
    SetWindowTextW(Hwnd(), Wide(title_));
  }
}

void Win32Form::SetPosition(int left, int top) {
  left_ = left;
  top_ = top;
  ApplyPlacement();
}

void Win32Form::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  ApplyPlacement();
  FillClient();
}

void Win32Form::SetFrame(FrameKind kind, FormWindow* owner) {
  style_ = WS_OVERLAPPEDWINDOW;
  exStyle_ = 0;
  owner_ = nullptr;
  switch (kind) {
    case FrameKind::Sizeable:
      break;
    case FrameKind::Dialog:
      style_ = WS_CAPTION | WS_SYSMENU;
      exStyle_ = WS_EX_DLGMODALFRAME;
      break;
    case FrameKind::Tool:
      style_ = WS_CAPTION | WS_SYSMENU;
      exStyle_ = WS_EX_TOOLWINDOW;
      owner_ = static_cast<Win32Form*>(owner);
      break;
  }
  if (!Hwnd()) {
    return;
  }
  const auto shown = static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_STYLE)) & WS_VISIBLE;
  SetWindowLongPtrW(Hwnd(), GWL_STYLE, style_ | kStyles | shown);
  SetWindowLongPtrW(Hwnd(), GWL_EXSTYLE, exStyle_ | kExStyles);
  SetWindowLongPtrW(Hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(OwnerWindow()));
  ApplyPlacement();
}

// A tool window belongs to its form, any other to the application's window.
HWND Win32Form::OwnerWindow() const {
  return owner_ ? owner_->Window() : ApplicationWindow();
}

RECT Win32Form::OuterRect(UINT dpi) const {
  const Scale scale(dpi);
  RECT outer = OuterForDpi({0, 0, scale.Device(clientWidth_), scale.Device(clientHeight_)},
                           style_ | kStyles, exStyle_ | kExStyles, dpi);
  OffsetRect(&outer, scale.Device(left_) - outer.left, scale.Device(top_) - outer.top);
  return OnTheWorkArea(outer);
}

void Win32Form::ApplyPlacement() {
  if (!Hwnd()) {
    return;
  }
  const RECT outer = OuterRect(dpi_);
  SetWindowPos(Hwnd(), nullptr, outer.left, outer.top, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Win32Form::Show() {
  Window();
  if (!shownBefore_) {
    shownBefore_ = true;
    focus_ = FirstTabStop(Hwnd());
  }
  ShowWindow(Hwnd(), SW_SHOW);
  SetForegroundWindow(Hwnd());
}

void Win32Form::Close() {
  if (Hwnd()) {
    SendMessageW(Hwnd(), WM_CLOSE, 0, 0);
  }
}

void Win32Form::SetFilling(ControlWindow* control, bool fill) {
  if (fill) {
    filling_ = control;
  } else if (filling_ == control) {
    filling_ = nullptr;
  }
  FillClient();
}

// Until the form's window is made, its client area is the size asked for.
void Win32Form::FillClient() {
  if (!filling_) {
    return;
  }
  RECT client;
  const TRect units = Hwnd() && GetClientRect(Hwnd(), &client)
                          ? Scaling().Units(client)
                          : TRect{0, 0, clientWidth_, clientHeight_};
  filling_->SetBounds(0, 0, units.Width(), units.Height());
}

void Win32Form::DpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(Hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  EnumChildWindows(Hwnd(), RescaleChild, 0);
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

HWND Win32Form::ActiveControl() const {
  if (!Hwnd() || !active_) {
    return focus_;
  }
  const HWND focus = GetFocus();
  return IsChild(Hwnd(), focus) ? focus : nullptr;
}

HWND Win32Form::FocusedButton() const {
  const HWND focus = GetFocus();
  const auto code = IsChild(Hwnd(), focus) ? SendMessageW(focus, WM_GETDLGCODE, 0, 0) : 0;
  return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON) ? focus : nullptr;
}

// The focus goes back to the control that had it, as in a dialog, rather than to the window.
void Win32Form::Activate(WPARAM state) {
  if (LOWORD(state) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    if (IsChild(Hwnd(), focus)) {
      focus_ = focus;
    }
    active_ = false;
    return;
  }
  active_ = true;
  if (!HIWORD(state)) {
    SetFocus(IsChild(Hwnd(), focus_) ? focus_ : FirstTabStop(Hwnd()));
  }
  events_.Activated();
}

LRESULT Win32Form::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      Activate(wParam);
      return 0;
    case WM_CLOSE:
      // Closing hides; the form decides what else it means.
      ShowWindow(Hwnd(), SW_HIDE);
      events_.Closed();
      return 0;
    case WM_COMMAND:
      if (NativeWindow* control = Of(reinterpret_cast<HWND>(lParam))) {
        control->Notified(HIWORD(wParam));
      }
      return 0;
    // Return clicks the focused button, as Space does.
    case DM_GETDEFID:
      if (const HWND button = FocusedButton()) {
        return MAKELONG(GetDlgCtrlID(button), DC_HASDEFID);
      }
      return 0;
    case WM_SIZE:
      FillClient();
      return 0;
    case kDpiChanged:
      DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    // The outer size at the new scale, for the system to place the window by.
    case kGetDpiScaledSize: {
      const RECT outer = OuterRect(static_cast<UINT>(wParam));
      *reinterpret_cast<SIZE*>(lParam) = {outer.right - outer.left, outer.bottom - outer.top};
      return TRUE;
    }
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(Hwnd(), &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, BrushOf(color_));
      return 1;
    }
    // The background of the controls on the form.
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(BrushOf(color_));
    default:
      return NativeWindow::Handle(message, wParam, lParam);
  }
}
