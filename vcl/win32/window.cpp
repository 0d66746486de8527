// A window of the system's, by its handle.
#include "vcl/win32/window.h"

#include <windows.h>

void WriteWindowText(std::uintptr_t window, const char16_t* text) {
  ::SetWindowTextW(reinterpret_cast<HWND>(window), reinterpret_cast<const wchar_t*>(text));
}
