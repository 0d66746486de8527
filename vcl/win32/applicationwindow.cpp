// The application's window, as the original platform's: the task bar's entry, the owner of the
// main form and the window the timers tick on.
#include "vcl/win32/applicationwindow.h"

namespace {

// Posted to itself when the application's window was activated, as from the task bar.
constexpr UINT kActivateLastForm = WM_APP;

// As the original platform's: a popup of no size in the middle of the screen, shown so that the
// task bar has an entry for it, titled with the application's title; its forms are what the
// player sees.
class Win32Application : public NativeWindow {
 public:
  Win32Application() {
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    // The program's icon, from its resources, is the task bar's; the forms' frames show none.
    Create(OwnClass(L"TApplication", LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))), 0,
           WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, nullptr,
           {x, y, x, y});
  }

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
          PostMessageW(Hwnd(), kActivateLastForm, 0, 0);
        }
        return 0;
      case kActivateLastForm: {
        const HWND last = GetLastActivePopup(Hwnd());
        if (last != Hwnd() && IsWindowVisible(last) && IsWindowEnabled(last)) {
          SetForegroundWindow(last);
        }
        return 0;
      }
      // Closing the task bar's entry closes the forms, and so the program.
      case WM_CLOSE:
        EnumThreadWindows(GetCurrentThreadId(), CloseOwnedWindow, reinterpret_cast<LPARAM>(Hwnd()));
        return 0;
      default:
        return NativeWindow::Handle(message, wParam, lParam);
    }
  }

  static BOOL CALLBACK CloseOwnedWindow(HWND window, LPARAM application) {
    if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(application) &&
        IsWindowVisible(window)) {
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
  }
};

}  // namespace

HWND ApplicationWindow() {
  static Win32Application application;
  return application.Hwnd();
}
