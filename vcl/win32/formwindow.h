// The top-level window behind a form: made by CreateWindowEx at its outer place with the client
// size asked for, as the original platform's forms are, and the dialog keys handled in it.
#pragma once

#include "vcl/backend/form_window.h"
#include "vcl/win32/window.h"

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
  void SetFont(const TFont& font) override { font_ = FontOf(font); }
  bool Visible() const override { return IsWindowVisible(Hwnd()); }
  void Show() override;
  void Close() override { SendMessageW(Hwnd(), WM_CLOSE, 0, 0); }

  // Puts a control's window in the client area, last in the tab order, in the form's font.
  void Place(HWND control);
  // Has control fill the client area from now on, or no longer.
  void SetFilling(HWND control, bool fill);
  // The control with the focus while the form is active, or the one that had it when the form
  // was last active.
  HWND ActiveControl() const;

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Activate(WPARAM state);
  // The outer rectangle for the place and client size asked for, in the frame the styles give.
  void ApplyPlacement();
  void FillClient();
  HWND FocusedButton() const;

  FormEvents& events_;
  int left_ = 0;
  int top_ = 0;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  TColor color_ = clBtnFace;
  HFONT font_ = nullptr;
  bool active_ = false;
  bool shownBefore_ = false;
  HWND focus_ = nullptr;
  HWND filling_ = nullptr;
  int controls_ = 0;
};
