// The one way tests look beneath the class library's windows on Win32: the windows' handles,
// rectangles and texts, their pixels, and the program's messages handled as its loop does.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/behaviour/driver.h"
#include "vcl/win32/applicationwindow.h"
#include "vcl/win32/dpi.h"
#include "vcl/win32/formwindow.h"

namespace test {

// The form's window, made now if it was not yet.
inline HWND Hwnd(const TForm* form) {
  return dynamic_cast<Win32Form&>(form->Handle()).Window();
}
inline HWND Hwnd(const TControl* control) {
  return dynamic_cast<NativeWindow&>(control->Handle()).Hwnd();
}

inline std::u16string WindowText(HWND window) {
  wchar_t text[512] = {};
  const int length = GetWindowTextW(window, text, 512);
  return std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(length));
}

inline RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

inline SIZE ClientSize(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.right, rect.bottom};
}

// The window's scale, which a form's controls share.
inline Scale ScaleOf(HWND window) {
  return Scale(DpiOf(window));
}

// The metrics of the font that the window shows its text in.
inline TEXTMETRICW TextOf(HWND window, std::wstring* face = nullptr) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  const HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  wchar_t name[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, name);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  if (face) {
    *face = name;
  }
  return metrics;
}

// Handles the program's messages for this long.
inline void PumpFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  WaitFor([&] { return std::chrono::steady_clock::now() >= end; });
}

}  // namespace test
