// Canvases, bitmaps and pictures over QImage and QPainter.
#include "graphics.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "vcl/qt/bmpfile.h"
#include "vcl/qt/convert.h"

template <class Paint>
void TCanvas::WithPainter(Paint paint) {
  if (painter_) {
    paint(*painter_);
  } else if (image_ && !image_->isNull()) {
    QPainter painter(image_);
    paint(painter);
  }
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
