// The yardsticks on Windows: a bare Win32 window with the main window's frame and client size at
// the system's scale, and nothing else; with the argument "caption", the same window with one
// system button with a caption; with "renaming", the same bare window renaming itself every
// 180 ms, as the marquee renames the game's, and otherwise waiting.
#include <windows.h>

#include <cwchar>

namespace {

constexpr UINT_PTR kRenameTimer = 1;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static bool shortName = false;
  switch (message) {
    case WM_TIMER:
      shortName = !shortName;
      SetWindowTextW(window, shortName ? L"bare" : L"bare window");
      return 0;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"bare";
  RegisterClassW(&windowClass);
  // Scaled as the game scales its windows.
  SetProcessDPIAware();
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  const auto scaled = [dpi](int units) { return MulDiv(units, dpi, 96); };
  const DWORD style = WS_CAPTION | WS_SYSMENU;
  RECT outer{0, 0, scaled(535), scaled(446)};
  AdjustWindowRectEx(&outer, style, FALSE, WS_EX_DLGMODALFRAME);
  const HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, L"bare", L"bare", style, scaled(192),
                                      scaled(132), outer.right - outer.left,
                                      outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  if (std::wcscmp(arguments, L"caption") == 0) {
    CreateWindowExW(0, L"BUTTON", L"Просмотреть", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, scaled(8),
                    scaled(136), scaled(97), scaled(65), window, nullptr, instance, nullptr);
  }
  if (std::wcscmp(arguments, L"renaming") == 0) {
    SetTimer(window, kRenameTimer, 180, nullptr);
  }
  ShowWindow(window, SW_SHOW);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  return 0;
}
