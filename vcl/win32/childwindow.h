// What every control's window is on Win32: a child window of its form. A control's window
// derives from ChildWindow of the window it gives the control.
#pragma once

#include "vcl/backend/control_window.h"
#include "vcl/win32/formwindow.h"

template <class Window>
class ChildWindow : public NativeWindow, public Window {
 public:
  // The window is made here, on its form, last in the form's tab order, in the form's font.
  void PlaceIn(FormWindow& form) override {
    auto& parent = static_cast<Win32Form&>(form);
    Create(className_, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style_, parent.Window(), {}, L"",
           parent.NewControlId());
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(parent.Font()), FALSE);
  }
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
  // The window's class and its own styles, for when it is placed.
  ChildWindow(const wchar_t* className, DWORD style) : className_(className), style_(style) {}

  Win32Form& Form() const { return static_cast<Win32Form&>(*Of(GetParent(Hwnd()))); }

 private:
  const wchar_t* className_;
  DWORD style_;

  RECT Bounds() const {
    RECT bounds{};
    GetWindowRect(Hwnd(), &bounds);
    return bounds;
  }
};
