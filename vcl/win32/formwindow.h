// The top-level window behind a form: made by CreateWindowEx at its outer place with the client
// size asked for, as the original platform's forms are, and the dialog keys handled in it. The
// window and its controls' windows are made when the form first shows, as the original
// platform makes a form's handle when it is needed: a form that is never shown costs the start
// nothing, and under Wine each change of a window's frame or place before that would cost a
// round trip to the display. Its place, its size and all within it are in 96-dpi units, scaled
// to the window's monitor.
#pragma once

#include <optional>
#include <vector>

#include "vcl/backend/control_window.h"
#include "vcl/backend/form_window.h"
#include "vcl/win32/dpi.h"
#include "vcl/win32/window.h"

class Win32Form;

// A control's window, which its form makes on its own window once that is made.
class FormControl {
 public:
  virtual void MakeOn(Win32Form& form) = 0;

 protected:
  ~FormControl() = default;
};

class Win32Form : public NativeWindow, public FormWindow {
 public:
  explicit Win32Form(FormEvents& events);

  void SetCaption(const String& caption) override;
  // The system names a window by its text, which the marquee moves: that stays as on the
  // original platform.
  void KeepAccessibleName() override {}
  void SetPosition(int left, int top) override;
  void SetClientSize(int width, int height) override;
  void SetFrame(FrameKind kind, FormWindow* owner) override;
  void SetColor(TColor color) override { color_ = color; }
  void SetFont(const TFont& font) override { font_ = font; }
  bool Visible() const override { return Hwnd() && IsWindowVisible(Hwnd()); }
  void Show() override;
  void Close() override;

  // The form's window, made now if it is not yet.
  HWND Window();
  // Has the control's window made on the form's, last in the tab order: now, if the form's
  // window is made, or when it is; or no longer, if it is not made yet.
  void Adopt(FormControl& control);
  void Forget(FormControl& control);
  // What a control placed on the form is made with: the next identifier, which the dialog keys
  // find it by, and the form's font.
  int NewControlId() { return kFirstControlId + controls_++; }
  // None until the form has a font: the system's then.
  HFONT Font() const { return font_ ? FontOf(*font_, dpi_) : nullptr; }
  Scale Scaling() const { return Scale(dpi_); }
  // Has control fill the client area from now on, or no longer.
  void SetFilling(ControlWindow* control, bool fill);
  // The control with the focus while the form is active, or the one that had it when the form
  // was last active.
  HWND ActiveControl() const;

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Activate(WPARAM state);
  // The outer rectangle for the place and client size asked for at dpi, in the frame the styles
  // give, moved onto the screen's work area as far as it must.
  RECT OuterRect(UINT dpi) const;
  // The monitor's scale changed: the system suggests the outer rectangle.
  void DpiChanged(UINT dpi, const RECT& suggested);
  void ApplyPlacement();
  HWND OwnerWindow() const;
  void FillClient();
  HWND FocusedButton() const;

  static constexpr int kFirstControlId = 100;

  FormEvents& events_;
  DWORD style_ = WS_OVERLAPPEDWINDOW;
  DWORD exStyle_ = 0;
  Win32Form* owner_ = nullptr;
  String title_;
  int left_ = 0;
  int top_ = 0;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  TColor color_ = clBtnFace;
  std::optional<TFont> font_;
  UINT dpi_ = SystemDpi();
  bool active_ = false;
  bool shownBefore_ = false;
  HWND focus_ = nullptr;
  ControlWindow* filling_ = nullptr;
  int controls_ = 0;
  std::vector<FormControl*> unmade_;
};

// Hands a message from the queue to its window as the event loop does, the dialog keys of a
// form to the form, as in a dialog.
void HandleMessage(MSG& message);
