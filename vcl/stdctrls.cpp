// The push button over its window.
#include "stdctrls.h"

#include "vcl/guard.h"

// Passes each setting on to the window that MakeButtonWindow makes for this button, and brings its
// click back through Clicked, guarded by RunHandler, to OnClick.
TButton::TButton(TForm* AOwner)
    : TControl(AOwner, MakeButtonWindow(*this)), window_(static_cast<ButtonWindow&>(Handle())) {}

void TButton::Clicked() {
  if (OnClick) {
    RunHandler([&] { OnClick(this); });
  }
}

void TButton::SetCaption(const String& Caption) {
  window_.SetCaption(Caption);
}

void TButton::SetWordWrap(bool WordWrap) {
  window_.SetWordWrap(WordWrap);
}

void TButton::SetFont(const TFont& Font) {
  window_.SetFont(Font);
}
