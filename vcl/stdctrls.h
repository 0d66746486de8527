// The push button.
#pragma once

#include <functional>

#include "controls.h"
#include "graphics.h"

class TButton : private ButtonEvents, public TControl {
 public:
  explicit TButton(TForm* AOwner);

  void SetCaption(const String& Caption);
  // A long caption breaks into lines at spaces to fit the button.
  void SetWordWrap(bool WordWrap);
  // The font's colour is not drawn: a push button writes in the desktop's button-text colour.
  void SetFont(const TFont& Font);

  std::function<void(TObject* Sender)> OnClick;

 private:
  void Clicked() override;

  ButtonWindow& window_;
};
