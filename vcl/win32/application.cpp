// The window system on Win32: the application's window, the message loop with the dialog keys,
// the system's message boxes, and what the system knows of the program and the desktop.
#include "vcl/backend/application.h"

#include "vcl/win32/applicationwindow.h"
#include "vcl/win32/formwindow.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

UINT IconFlag(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return MB_ICONERROR;
    case MessageIcon::Information:
      return MB_ICONINFORMATION;
    default:
      return 0;
  }
}

// The program's visible windows that take input, disabled while a modal box shows.
BOOL CALLBACK DisableWindow(HWND window, LPARAM disabled) {
  if (IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    reinterpret_cast<std::vector<HWND>*>(disabled)->push_back(window);
  }
  return TRUE;
}

}  // namespace

// Windows knows a program by its file and its windows' titles.
bool StartWindowSystem(const ProgramName&) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ShowWindow(ApplicationWindow(), SW_SHOWNOACTIVATE);
  return true;
}

void StopWindowSystem() {
  ShowWindow(ApplicationWindow(), SW_HIDE);
}

void SetApplicationTitle(const String& title) {
  SetWindowTextW(ApplicationWindow(), Wide(title));
}

void RunEventLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    HandleMessage(message);
  }
}

void QuitEventLoop() {
  PostQuitMessage(0);
}

void ShowMessageBox(FormWindow* owner, const String& text, const String& caption,
                    MessageIcon icon) {
  const HWND active = GetActiveWindow();
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
  // A box over a form that does not show yet, as the set-up's error, belongs to the
  // application's window, which the task bar shows, as on the original platform.
  const HWND ownerWindow =
      owner && owner->Visible() ? static_cast<Win32Form*>(owner)->Hwnd() : ApplicationWindow();
  MessageBoxW(ownerWindow, Wide(text), Wide(caption), MB_OK | IconFlag(icon));
  for (const HWND window : disabled) {
    EnableWindow(window, TRUE);
  }
  if (active && IsWindowVisible(active)) {
    SetActiveWindow(active);
  }
}

String ExecutablePath() {
  std::u16string path(MAX_PATH, u'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()),
                                            static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

TColor SchemeColor(TColor color) {
  return ToCOLORREF(color);
}
