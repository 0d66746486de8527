// The class library's drawing on Qt: a painter on a widget, and the library's pixels as an image.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPalette>

#include "vcl/backend/painter.h"

// The pixels as an image that reads them where they are, for as long as they stay.
QImage ImageOf(const PixelView& pixels);

// Draws with painter, taking the scheme's colours from palette.
class QtPainter : public Painter {
 public:
  QtPainter(QPainter& painter, const QPalette& palette) : painter_(painter), palette_(palette) {}

  void FillRect(const TRect& rect, TColor color) override;
  void DrawSunkenEdge(const TRect& rect) override { FillSunkenEdge(*this, rect); }
  void DrawFocusRect(const TRect& rect) override;
  void DrawPixels(int x, int y, const PixelView& pixels) override;
  void EnterClient(const TRect& client) override;

 private:
  QPainter& painter_;
  const QPalette& palette_;
};
