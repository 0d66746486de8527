// What every control's window is on Win32: a child window of its form. A control's window
// derives from ChildWindow of the window it gives the control.
#pragma once

#include "vcl/backend/control_window.h"
#include "vcl/win32/formwindow.h"

template <class Window>
class ChildWindow : public NativeWindow, public Window {
 public:
  void PlaceIn(FormWindow& form) override { static_cast<Win32Form&>(form).Place(Hwnd()); }
  void SetBounds(int left, int top, int width, int height) override {
    MoveWindow(Hwnd(), left, top, width, height, TRUE);
  }
  void FillClient(bool fill) override { Form().SetFilling(Hwnd(), fill); }
  int Width() const override { return Bounds().right - Bounds().left; }
  int Height() const override { return Bounds().bottom - Bounds().top; }
  void InvalidateRect(const TRect& rect) override {
    const RECT part = ToRECT(rect);
    ::InvalidateRect(Hwnd(), &part, FALSE);
  }
  bool IsActiveControl() const override { return Form().ActiveControl() == Hwnd(); }

 protected:
  // Makes the window, parked on the application's window until it is placed on its form.
  ChildWindow(const wchar_t* className, DWORD style) {
    Create(className, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, ApplicationWindow());
  }

  Win32Form& Form() const { return static_cast<Win32Form&>(*Of(GetParent(Hwnd()))); }

 private:
  RECT Bounds() const {
    RECT bounds{};
    GetWindowRect(Hwnd(), &bounds);
    return bounds;
  }
};
