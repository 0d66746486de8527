// Canvases, bitmaps and pictures over QImage and QPainter.
#include "graphics.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "vcl/qt/bmpfile.h"
#include "vcl/qt/convert.h"
#include "vcl/qt/library_access.h"

struct TBitmap::Pixels {
  QImage image;
};

namespace {

// The part of image inside rect as an image that reads image's pixels where they are: nothing is
// copied until one of the two is drawn on, and the pixels live as long as the part does.
QImage SharedPart(const QImage& image, const QRect& rect) {
  auto* owner = new QImage(image);
  const uchar* first =
      owner->constBits() + rect.y() * owner->bytesPerLine() + rect.x() * owner->depth() / 8;
  return QImage(
      first, rect.width(), rect.height(), owner->bytesPerLine(), owner->format(),
      [](void* shared) { delete static_cast<QImage*>(shared); }, owner);
}

}  // namespace

CanvasPainting::CanvasPainting(TCanvas& canvas, QPainter& painter)
    : canvas_(canvas), painter_(painter) {
  canvas_.painting_ = this;
}

CanvasPainting::~CanvasPainting() {
  canvas_.painting_ = nullptr;
}

template <class Paint>
void TCanvas::WithPainter(Paint paint) {
  if (painting_) {
    paint(painting_->Painter());
  } else if (bitmap_ && !bitmap_->Empty()) {
    QPainter painter(&LibraryAccess::Pixels(*bitmap_));
    paint(painter);
  }
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect) {
  Q_ASSERT(Source.bitmap_ && Dest.Width() == SourceRect.Width() &&
           Dest.Height() == SourceRect.Height());
  const QImage& source = LibraryAccess::Pixels(*Source.bitmap_);
  const QRect from = ToQRect(SourceRect);
  const QRect inside = from & source.rect();
  // A whole bitmap filled from inside the source, as the tiles are: it shares the source's
  // pixels, with no painter to set up and no copy made.
  if (!painting_ && !from.isEmpty() && inside == from && bitmap_ &&
      Dest == TRect{0, 0, bitmap_->Width(), bitmap_->Height()}) {
    LibraryAccess::SetPixels(*bitmap_, SharedPart(source, from));
    return;
  }
  WithPainter([&](QPainter& painter) {
    painter.fillRect(ToQRect(Dest), Qt::white);
    if (!inside.isEmpty()) {
      painter.drawImage(inside.topLeft() - from.topLeft() + QPoint(Dest.Left, Dest.Top), source,
                        inside);
    }
  });
}

void TCanvas::Draw(int X, int Y, const TBitmap& Graphic) {
  if (!Graphic.Empty()) {
    WithPainter(
        [&](QPainter& painter) { painter.drawImage(X, Y, LibraryAccess::Pixels(Graphic)); });
  }
}

TBitmap::TBitmap() : pixels_(std::make_unique<Pixels>()), canvas_(this) {}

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
  return width_ == 0 || height_ == 0;
}

void TBitmap::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  QImage& image = pixels_->image;
  if (Empty() || image.isNull()) {
    image = QImage();
    return;
  }
  QImage resized(width_, height_, QImage::Format_RGB32);
  resized.fill(Qt::white);
  QPainter(&resized).drawImage(0, 0, image);
  image = std::move(resized);
}

void TBitmap::LoadFromFile(const String& FileName) {
  LibraryAccess::SetPixels(*this, ReadBmpFile(FileName));
}

void TBitmap::Assign(const TBitmap& Source) {
  LibraryAccess::SetPixels(*this, LibraryAccess::Pixels(Source));
}

const TBitmap* LibraryAccess::Bitmap(const TCanvas& canvas) {
  return canvas.bitmap_;
}

QImage& LibraryAccess::Pixels(const TBitmap& bitmap) {
  QImage& image = bitmap.pixels_->image;
  if (image.isNull() && !bitmap.Empty()) {
    image = QImage(bitmap.width_, bitmap.height_, QImage::Format_RGB32);
    image.fill(Qt::white);
  }
  return image;
}

void LibraryAccess::SetPixels(TBitmap& bitmap, const QImage& image) {
  bitmap.pixels_->image = image;
  bitmap.width_ = image.width();
  bitmap.height_ = image.height();
}

TPicture::TPicture() : bitmap_(std::make_unique<TBitmap>()) {}

TPicture::~TPicture() = default;

void TPicture::SetBitmap(const TBitmap& Source) {
  bitmap_->Assign(Source);
}
