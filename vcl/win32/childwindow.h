// What every control's window is on Win32: a child window of its form, placed in the form's
// 96-dpi units at the form's scale. A control's window derives from ChildWindow of the window it
// gives the control.
#pragma once

#include "vcl/backend/control_window.h"
#include "vcl/win32/formwindow.h"

template <class Window>
class ChildWindow : public NativeWindow, public Window, private FormControl {
 public:
  ~ChildWindow() override {
    if (form_ && !Hwnd()) {
      form_->Forget(*this);
    }
  }

  // The window is made with its form's, last in the form's tab order, in the form's font; until
  // then what it is given waits for it.
  void PlaceIn(FormWindow& form) override {
    form_ = &static_cast<Win32Form&>(form);
    form_->Adopt(*this);
  }
  void SetBounds(int left, int top, int width, int height) override {
    bounds_ = {left, top, left + width, top + height};
    Place();
  }
  void FillClient(bool fill) override { form_->SetFilling(this, fill); }
  int Width() const override { return bounds_.Width(); }
  int Height() const override { return bounds_.Height(); }
  void InvalidateRect(const TRect& rect) override {
    if (Hwnd()) {
      const RECT part = Scaling().Device(rect);
      ::InvalidateRect(Hwnd(), &part, FALSE);
    }
  }
  bool IsActiveControl() const override { return Hwnd() && form_->ActiveControl() == Hwnd(); }

  void Rescaled() override {
    Place();
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
  }
  Scale Scaling() const { return form_->Scaling(); }

 protected:
  // The window's class and its own styles, for when it is made.
  ChildWindow(const wchar_t* className, DWORD style) : className_(className), style_(style) {}

  // The window's text, which a system class shows and the system's proxy names the window by.
  void SetText(const String& text) {
    text_ = text;
    if (Hwnd()) {
      SetWindowTextW(Hwnd(), Wide(text_));
    }
  }
  // Turns one of the window's own styles on or off.
  void SetStyle(DWORD style, bool on) {
    style_ = on ? style_ | style : style_ & ~style;
    if (Hwnd()) {
      const auto now = static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_STYLE));
      SetWindowLongPtrW(Hwnd(), GWL_STYLE, on ? now | style : now & ~style);
      ::InvalidateRect(Hwnd(), nullptr, TRUE);
    }
  }
  // The font the window shows its text in at its form's scale.
  virtual HFONT Font() const { return form_->Font(); }

 private:
  void MakeOn(Win32Form& form) override {
    const RECT place = Scaling().Device(bounds_);
    Create(className_, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style_, form.Hwnd(), place,
           Wide(text_), form.NewControlId());
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  }
  void Place() {
    if (Hwnd()) {
      const RECT place = Scaling().Device(bounds_);
      MoveWindow(Hwnd(), place.left, place.top, place.right - place.left, place.bottom - place.top,
                 TRUE);
    }
  }

  const wchar_t* className_;
  DWORD style_;
  String text_;
  Win32Form* form_ = nullptr;
  // In the form's units.
  TRect bounds_;
};
