// What a control asks of the window beneath it, whichever window system gives it, and what
// that window tells the control. A back-end makes one window for each control and the control
// owns it.
#pragma once

#include <functional>
#include <memory>

#include "vcl/backend/pixels.h"
#include "vcl/sysutils.h"
#include "vcl/types.h"

class FormWindow;

class ControlWindow {
 public:
  virtual ~ControlWindow() = default;

  // Puts the window in the form window's client area, which shows it from now on, in the tab
  // order after those put there before it.
  virtual void PlaceIn(FormWindow& form) = 0;
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  // Fills the client area it lies in, now and when that is resized; or no longer.
  virtual void FillClient(bool fill) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // What assistive technology calls it.
  virtual void SetAccessibleName(const String& name) = 0;
  // Has part of the window painted again as soon as events are handled.
  virtual void InvalidateRect(const TRect& rect) = 0;
  // The window is its form's active control: the one with the focus while the form has it.
  virtual bool IsActiveControl() const = 0;
};

// A push button: Space and Return click it, as the mouse does.
class ButtonEvents {
 public:
  virtual void Clicked() = 0;

 protected:
  ~ButtonEvents() = default;
};

class ButtonWindow : public ControlWindow {
 public:
  virtual void SetCaption(const String& caption) = 0;
  // A long caption breaks into lines at spaces to fit the button.
  virtual void SetWordWrap(bool wordWrap) = 0;
  // In the desktop's button-text colour, whatever the font's.
  virtual void SetFont(const TFont& font) = 0;
};

std::unique_ptr<ButtonWindow> MakeButtonWindow(ButtonEvents& events);

// An image: shows the pixels it is given, unscaled at its top left corner, and takes the focus
// when its form opens, so that a screen reader reads the image's name then.
class ImageWindow : public ControlWindow {
 public:
  // Shows these pixels from the next paint on, the call being made each time they are painted.
  virtual void ShowPixels(std::function<PixelView()> pixels) = 0;
};

std::unique_ptr<ImageWindow> MakeImageWindow();
