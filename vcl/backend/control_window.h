// What a control asks of the window beneath it, whichever window system gives it: a back-end
// makes one for each control and the control owns it.
#pragma once

#include <string>

class TForm;

class ControlWindow {
 public:
  virtual ~ControlWindow() = default;

  // Puts the window in the form's client area, which shows it from now on, in the tab order
  // after those put there before it.
  virtual void PlaceIn(const TForm& form) = 0;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  // Fills the client area it lies in, now and when that is resized; or no longer.
  virtual void FillClient(bool fill) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // What assistive technology calls it.
  virtual void SetAccessibleName(const std::u16string& name) = 0;
};
