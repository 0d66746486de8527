// What every window of the Win32 back-end shares: its handle, the window procedure that hands
// its messages to the object behind it, and the few conversions between the library's values
// and the system's.
#pragma once

// The library's names come first: windows.h defines some of them again as macros.
#include "vcl/sysutils.h"
#include "vcl/types.h"

#include <windows.h>

class NativeWindow {
 public:
  NativeWindow() = default;
  virtual ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  HWND Hwnd() const { return hwnd_; }

  // The object behind one of the back-end's windows; null for any other window.
  static NativeWindow* Of(HWND hwnd);

  // A notification that a control of the system's class sent its parent about itself.
  virtual void Notified(WORD) {}
  // The window's form moved to a monitor of another scale: a control takes its place and font
  // at the new one.
  virtual void Rescaled() {}

 protected:
  // Makes the window, of an own class, or of a system class, which keeps its procedure; a child
  // window goes last in its parent's tab order.
  void Create(const wchar_t* className, DWORD exStyle, DWORD style, HWND parent,
              const RECT& bounds = {}, const wchar_t* text = L"", int id = 0);
  // Registers a class of the back-end's own, once, whose windows' messages come to Handle; a
  // double click comes as one.
  static const wchar_t* OwnClass(const wchar_t* name, HICON icon = nullptr);
  // What the window does with a message of its class's; by default what any window does.
  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

inline const wchar_t* Wide(const String& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline RECT ToRECT(const TRect& rect) {
  return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

// A colour as GDI draws it, a colour of the desktop's scheme as the system shows it now.
COLORREF ToCOLORREF(TColor color);

// A brush of that colour, a colour of the desktop's scheme the system's own brush, which
// follows the scheme. Each is made once and kept.
HBRUSH BrushOf(TColor color);

// The font at its pixel height scaled to dpi, in its character set: a bitmap face where the
// system has one of that name at that height, and where it has not, the face that the system
// itself puts in place of its dialogs' face, rather than a bitmap stretched. Each font of the
// same name, height, set and scale is made once and kept.
HFONT FontOf(const TFont& font, UINT dpi);
