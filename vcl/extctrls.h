// The image control, which shows a bitmap of its own that the program draws on.
#pragma once

#include <memory>

#include "controls.h"
#include "graphics.h"

class TImage : public TControl {
 public:
  explicit TImage(TForm* AOwner);
  ~TImage() override;

  // The first use makes the image a blank white bitmap of the control's size; later uses give
  // the same canvas. What is drawn on it shows when events are next handled.
  TCanvas& Canvas();

 private:
  std::unique_ptr<TBitmap> bitmap_;
};
