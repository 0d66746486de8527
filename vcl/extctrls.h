// The image control, which shows a bitmap of its own that the program draws on, and the timer.
#pragma once

#include <functional>
#include <memory>

#include "controls.h"
#include "graphics.h"
#include "vcl/backend/timer.h"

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

// Calls OnTimer every Interval milliseconds on the user-interface thread, from whichever event
// loop runs: the main one, or a message box's. Enabled from the start.
class TTimer : private TimerEvents, public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  void SetInterval(int Interval);

  std::function<void(TObject* Sender)> OnTimer;

 private:
  void Tick() override;

  std::unique_ptr<Timer> clock_;
};
