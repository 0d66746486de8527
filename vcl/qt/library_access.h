// The one door through which the class library's own code reaches the Qt parts that its public
// classes hide: a form's window, a bitmap's pixels, and the painter a canvas draws with while a
// control paints.
#pragma once

#include <QImage>
#include <QPainter>

#include "vcl/forms.h"
#include "vcl/graphics.h"

class FormWindow;

struct LibraryAccess {
  static FormWindow* Window(const TForm& form) { return form.window_; }

  // The bitmap's pixels. A bitmap that was only given a size gets them, white, when they are
  // first needed: most are loaded from a file before anything is drawn on them.
  static QImage& Pixels(const TBitmap& bitmap);
  // Makes image the bitmap's pixels, and its size the bitmap's.
  static void SetPixels(TBitmap& bitmap, const QImage& image);
};

// While it lives, the canvas draws with the painter: a control's canvas has no surface of its
// own otherwise.
class CanvasPainting {
 public:
  CanvasPainting(TCanvas& canvas, QPainter& painter) : canvas_(canvas), painter_(painter) {
    canvas_.painting_ = this;
  }
  ~CanvasPainting() { canvas_.painting_ = nullptr; }
  CanvasPainting(const CanvasPainting&) = delete;
  CanvasPainting& operator=(const CanvasPainting&) = delete;

  QPainter& Painter() const { return painter_; }

 private:
  TCanvas& canvas_;
  QPainter& painter_;
};
