// What every control's window is on Win32: a child window of its form, placed in the form's
// 96-dpi units at the form's scale. A control's window derives from ChildWindow of the window it
// gives the control.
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
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  }
  void SetBounds(int left, int top, int width, int height) override {
    bounds_ = {left, top, left + width, top + height};
    Place();
  }
  void FillClient(bool fill) override { Form().SetFilling(this, fill); }
  int Width() const override { return bounds_.Width(); }
  int Height() const override { return bounds_.Height(); }
  void InvalidateRect(const TRect& rect) override {
    const RECT part = Scaling().Device(rect);
    ::InvalidateRect(Hwnd(), &part, FALSE);
  }
  bool IsActiveControl() const override { return Form().ActiveControl() == Hwnd(); }

  void Rescaled() override {
    Place();
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
  }
  Scale Scaling() const { return Form().Scaling(); }

 protected:
  // The window's class and its own styles, for when it is placed.
  ChildWindow(const wchar_t* className, DWORD style) : className_(className), style_(style) {}

  Win32Form& Form() const { return static_cast<Win32Form&>(*Of(GetParent(Hwnd()))); }
  // The font the window shows its text in at its form's scale.
  virtual HFONT Font() const { return Form().Font(); }

 private:
  void Place() {
    const RECT place = Scaling().Device(bounds_);
    MoveWindow(Hwnd(), place.left, place.top, place.right - place.left, place.bottom - place.top,
               TRUE);
  }

  const wchar_t* className_;
  DWORD style_;
  // In the form's units.
  TRect bounds_;
};
