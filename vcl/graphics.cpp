// Canvases, bitmaps and pictures over QImage and QPainter.
#include "graphics.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "bmpfile.h"
#include "qtglue.h"

QColor ToQColor(TColor color, const QPalette& palette) {
  switch (color) {
    case clBtnFace:
      return palette.color(QPalette::Button);
    case clWindow:
      return palette.color(QPalette::Base);
    case clHighlight:
      return palette.color(QPalette::Highlight);
    default:
      return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
  }
}

QFont ToQFont(const TFont& font) {
  QFont result = font.Name == u"MS Sans Serif"
                     ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                     : QFont(ToQString(font.Name));
  result.setPixelSize(font.Height < 0 ? -font.Height : font.Height);
  return result;
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect) {
  Q_ASSERT(Source.image_ && Dest.Width() == SourceRect.Width() &&
           Dest.Height() == SourceRect.Height());
  const QRect from = ToQRect(SourceRect);
  const QRect inside = from & Source.image_->rect();
  WithPainter([&](QPainter& painter) {
    painter.fillRect(ToQRect(Dest), Qt::white);
    if (!inside.isEmpty()) {
      painter.drawImage(inside.topLeft() - from.topLeft() + QPoint(Dest.Left, Dest.Top),
                        *Source.image_, inside);
    }
  });
}

void TCanvas::Draw(int X, int Y, const TBitmap& Graphic) {
  if (!Graphic.Empty()) {
    WithPainter([&](QPainter& painter) { painter.drawImage(X, Y, *Graphic.image_); });
  }
}

TColor TCanvas::Pixels(int X, int Y) const {
  if (!image_ || !image_->valid(X, Y)) {
    return clWhite;
  }
  const QRgb pixel = image_->pixel(X, Y);
  return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

TBitmap::TBitmap() : image_(std::make_unique<QImage>()), canvas_(image_.get()) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
  return width_;
}
int TBitmap::Height() const {
  return height_;
}
void TBitmap::SetWidth(int Width) {
  Resize(Width, Height());
}
void TBitmap::SetHeight(int Height) {
  Resize(Width(), Height);
}
bool TBitmap::Empty() const {
  return image_->isNull();
}

void TBitmap::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (width_ == 0 || height_ == 0) {
    *image_ = QImage();
    return;
  }
  QImage resized(width_, height_, QImage::Format_RGB32);
  resized.fill(Qt::white);
  if (!image_->isNull()) {
    QPainter(&resized).drawImage(0, 0, *image_);
  }
  *image_ = std::move(resized);
}

void TBitmap::LoadFromFile(const String& FileName) {
  SetImage(ReadBmpFile(FileName));
}

void TBitmap::Assign(const TBitmap& Source) {
  SetImage(*Source.image_);
}

void TBitmap::SetImage(const QImage& image) {
  *image_ = image;
  width_ = image.width();
  height_ = image.height();
}

TPicture::TPicture() : bitmap_(std::make_unique<TBitmap>()) {}

TPicture::~TPicture() = default;

void TPicture::SetBitmap(const TBitmap& Source) {
  bitmap_->Assign(Source);
}
