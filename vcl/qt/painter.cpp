// Drawing through QPainter. Each line is a filled logical pixel, so that at any scale the edges
// are whole: Qt's own lines are one device pixel wide, which leaves the rest of each line
// unpainted at scales above 1.
#include "vcl/qt/painter.h"

#include "vcl/qt/convert.h"

QImage ImageOf(const PixelView& pixels) {
  return QImage(reinterpret_cast<const uchar*>(pixels.First), pixels.Width, pixels.Height,
                static_cast<qsizetype>(pixels.Stride) * 4, QImage::Format_RGB32);
}

void QtPainter::FillRect(const TRect& rect, TColor color) {
  painter_.fillRect(ToQRect(rect), ToQColor(color, palette_));
}

// A checkered brush inverting every other pixel of the outline along its four edges. The
// checks are logical pixels, whole at any scale.
void QtPainter::DrawFocusRect(const TRect& rect) {
  static const QBrush dots = [] {
    QImage checks(2, 2, QImage::Format_ARGB32);
    checks.fill(Qt::transparent);
    checks.setPixel(0, 0, qRgb(255, 255, 255));
    checks.setPixel(1, 1, qRgb(255, 255, 255));
    return QBrush(checks);
  }();
  const QRect outline = ToQRect(rect);
  painter_.save();
  painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter_.fillRect(outline.left(), outline.top(), outline.width(), 1, dots);
  painter_.fillRect(outline.left(), outline.bottom(), outline.width(), 1, dots);
  painter_.fillRect(outline.left(), outline.top() + 1, 1, outline.height() - 2, dots);
  painter_.fillRect(outline.right(), outline.top() + 1, 1, outline.height() - 2, dots);
  painter_.restore();
}

void QtPainter::DrawPixels(int x, int y, const PixelView& pixels) {
  painter_.drawImage(x, y, ImageOf(pixels));
}

void QtPainter::EnterClient(const TRect& client) {
  painter_.setClipRect(ToQRect(client), Qt::IntersectClip);
  painter_.translate(client.Left, client.Top);
}
