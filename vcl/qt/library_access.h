// The one door through which the class library's own code reaches the Qt parts that its public
// classes hide: a form's window, a control's widget, a bitmap's pixels, and the painter a canvas
// draws with while a control paints.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <string>

#include "vcl/backend/control_window.h"

class FormWindow;
class TBitmap;
class TCanvas;
class TControl;
class TForm;

// A control's widget, which the control owns.
class NativeControl : public ControlWindow {
 public:
  explicit NativeControl(QWidget* widget) : widget_(widget) {}

  QWidget* Widget() const { return widget_.get(); }

  void PlaceIn(const TForm& form) override;
  void SetBounds(int left, int top, int width, int height) override;
  void FillClient(bool fill) override;
  int Width() const override;
  int Height() const override;
  void SetAccessibleName(const std::u16string& name) override;

 private:
  std::unique_ptr<QWidget> widget_;
};

struct LibraryAccess {
  static FormWindow* Window(const TForm& form);
  static QWidget* Widget(const TControl& control);
  // The bitmap whose pixels the canvas draws on; null for a control's canvas.
  static const TBitmap* Bitmap(const TCanvas& canvas);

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
  CanvasPainting(TCanvas& canvas, QPainter& painter);
  ~CanvasPainting();
  CanvasPainting(const CanvasPainting&) = delete;
  CanvasPainting& operator=(const CanvasPainting&) = delete;

  QPainter& Painter() const { return painter_; }

 private:
  TCanvas& canvas_;
  QPainter& painter_;
};
