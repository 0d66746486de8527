// Canvases, bitmaps and pictures: a bitmap's pixels are the library's own, drawn on here; a
// control's canvas draws through the window system's painter while the control paints.
#include "graphics.h"

#include <algorithm>
#include <cassert>

#include "vcl/backend/application.h"
#include "vcl/bmpfile.h"

namespace {

// As the pixels hold a colour of the library's.
std::uint32_t ToPixel(TColor color) {
  // The byte order turns round here: a TColor has red in its lowest byte, a pixel has blue there.
  // Pure blue, 0xFF0000 as a TColor, becomes 0xFF0000FF. System colours are resolved first, since
  // they hold no red, green and blue of their own.
  const TColor rgb = SchemeColor(color);
  return OpaquePixel(rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF);
}

TColor FromPixel(std::uint32_t pixel) {
  return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

// The part of pixels inside rect, which must lie within them.
PixelView Part(const PixelView& pixels, const TRect& rect) {
  // The part keeps the whole picture's stride, so stepping down a row still lands in the right
  // column.
  return {pixels.First + rect.Top * pixels.Stride + rect.Left, rect.Width(), rect.Height(),
          pixels.Stride};
}

// Draws on a bitmap's own pixels, as a window system's painter draws on a window.
class BitmapPainter : public Painter {
 public:
  // The clip starts as the whole bitmap, which keeps drawing calls from writing outside the store.
  explicit BitmapPainter(TBitmap& bitmap)
      : bitmap_(bitmap), clip_{0, 0, bitmap.Width(), bitmap.Height()} {}

  void FillRect(const TRect& rect, TColor color) override {
    const std::uint32_t pixel = ToPixel(color);
    ForEachRow(rect,
               [&](std::uint32_t* row, int count, int, int) { std::fill_n(row, count, pixel); });
  }

  void DrawSunkenEdge(const TRect& rect) override { FillSunkenEdge(*this, rect); }

  void DrawFocusRect(const TRect& rect) override {
    const auto invertDots = [&](const TRect& line) {
      ForEachPixel(line, [](std::uint32_t& pixel, int x, int y) {
        // The test uses the painter's coordinates, so the dots fall on the same pixels however the
        // line is clipped. The exclusive or leaves the top byte alone and undoes itself when
        // repeated.
        if ((x + y) % 2 == 0) {
          pixel ^= 0x00FFFFFF;
        }
      });
    };
    const int x = rect.Left;
    const int y = rect.Top;
    invertDots({x, y, rect.Right, y + 1});
    invertDots({x, rect.Bottom - 1, rect.Right, rect.Bottom});
    // The sides leave out the corners, which the top and bottom lines have already inverted; a
    // second pass would restore them.
    invertDots({x, y + 1, x + 1, rect.Bottom - 1});
    invertDots({rect.Right - 1, y + 1, rect.Right, rect.Bottom - 1});
  }

  void DrawPixels(int x, int y, const PixelView& pixels) override {
    const TRect target{x, y, x + pixels.Width, y + pixels.Height};
    ForEachRow(target, [&](std::uint32_t* row, int count, int left, int top) {
      // left and top tell where the clipped row begins, so the source skips what was cut off. A
      // picture drawn at x = -3 with the origin at 0 has left = 0 and is read from its column 3.
      std::copy_n(pixels.First + (top - y) * pixels.Stride + (left - x), count, row);
    });
  }

  void EnterClient(const TRect& client) override {
    // client is given in the coordinates in force before the call, so the clip must be worked out
    // before the origin moves.
    clip_ = clip_.Intersected(client.Moved(originX_, originY_));
    originX_ += client.Left;
    originY_ += client.Top;
  }

 private:
  // Calls draw(row, count, left, top) for each row of rect inside the clip, in bitmap pixels.
  template <class Draw>
  void ForEachRow(const TRect& rect, Draw draw) {
    const TRect inside = rect.Moved(originX_, originY_).Intersected(clip_);
    for (int y = inside.Top; y < inside.Bottom; ++y) {
      // ScanLine gives the bitmap pixels of its own before the first write, so copies that shared
      // them stay unchanged. Subtracting the origin turns bitmap pixels back into the painter's
      // coordinates.
      draw(bitmap_.ScanLine(y) + inside.Left, inside.Width(), inside.Left - originX_, y - originY_);
    }
  }

  // Calls draw(pixel, x, y) for each pixel of rect inside the clip, x and y in the painter's
  // coordinates.
  template <class Draw>
  void ForEachPixel(const TRect& rect, Draw draw) {
    ForEachRow(rect, [&](std::uint32_t* row, int count, int left, int top) {
      for (int i = 0; i < count; ++i) {
        draw(row[i], left + i, top);
      }
    });
  }

  TBitmap& bitmap_;
  // Held in bitmap pixels, unlike the rectangles passed to the drawing methods, which are relative
  // to the origin.
  TRect clip_;
  int originX_ = 0;
  int originY_ = 0;
};

}  // namespace

template <class Paint>
void TCanvas::WithPainter(Paint paint) {
  // A control's painter comes first. With neither a painter nor a bitmap that has an area, the
  // call draws nothing. A bitmap gets a new painter each time, so no clip or origin carries over.
  if (handle_) {
    paint(*handle_);
  } else if (bitmap_ && !bitmap_->Empty()) {
    BitmapPainter painter(*bitmap_);
    paint(painter);
  }
}

void TCanvas::FillRect(const TRect& Rect) {
  WithPainter([&](Painter& painter) { painter.FillRect(Rect, Brush.Color); });
}

void TCanvas::DrawSunkenEdge(const TRect& Rect) {
  WithPainter([&](Painter& painter) { painter.DrawSunkenEdge(Rect); });
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  WithPainter([&](Painter& painter) { painter.DrawFocusRect(Rect); });
}

void TCanvas::CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect) {
  assert(Source.bitmap_ && Dest.Width() == SourceRect.Width() &&
         Dest.Height() == SourceRect.Height());
  const TBitmap& source = *Source.bitmap_;
  // Only this part of SourceRect has pixels to read; the rest counts as white.
  const TRect inside = SourceRect.Intersected({0, 0, source.Width(), source.Height()});
  // A whole bitmap filled from inside the source, as the tiles are, shares the source's pixels.
  if (!handle_ && bitmap_ && !inside.IsEmpty() && inside == SourceRect &&
      Dest == TRect{0, 0, bitmap_->Width(), bitmap_->Height()}) {
    bitmap_->AssignPart(source, SourceRect);
    return;
  }
  WithPainter([&](Painter& painter) {
    if (inside != SourceRect) {
      // White goes down first, and the pixels that exist are then drawn over it.
      painter.FillRect(Dest, clWhite);
    }
    if (!inside.IsEmpty()) {
      // The target shifts by as much as was cut from SourceRect. With Dest.Left 10 and
      // SourceRect.Left -2, inside starts at 0 and is drawn at 12, leaving two white columns.
      painter.DrawPixels(Dest.Left + inside.Left - SourceRect.Left,
                         Dest.Top + inside.Top - SourceRect.Top, Part(source.Pixels(), inside));
    }
  });
}

void TCanvas::Draw(int X, int Y, const TBitmap& Graphic) {
  if (!Graphic.Empty()) {
    WithPainter([&](Painter& painter) { painter.DrawPixels(X, Y, Graphic.Pixels()); });
  }
}

TColor TCanvas::Pixels(int X, int Y) const {
  if (!bitmap_ || X < 0 || Y < 0 || X >= bitmap_->Width() || Y >= bitmap_->Height()) {
    return clWhite;
  }
  // Reading goes through Pixels, not ScanLine, so it does not end the sharing with other bitmaps.
  const PixelView pixels = bitmap_->Pixels();
  return FromPixel(pixels.First[Y * pixels.Stride + X]);
}

TBitmap::TBitmap() : canvas_(*this) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int Width) {
  Resize(Width, height_);
}
void TBitmap::SetHeight(int Height) {
  Resize(width_, Height);
}

void TBitmap::Resize(int width, int height) {
  // The old view has to be taken before the size changes, because Pixels reads width_ and height_.
  const PixelView old = pixels_ ? Pixels() : PixelView{};
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Without pixels only the size is recorded, and MakePixels fills them in when needed. Shrinking
  // to nothing drops the pixels, so a bitmap that grows again starts white.
  if (Empty() || !pixels_) {
    pixels_.reset();
    return;
  }
  // What was drawn stays at the top left, the rest is white.
  auto resized = std::make_shared<Store>(static_cast<size_t>(width_) * height_, ToPixel(clWhite));
  // Only the overlap is copied: going from 4 by 4 to 6 by 3 keeps 4 columns of 3 rows.
  const int keptWidth = std::min(old.Width, width_);
  for (int y = 0; y < std::min(old.Height, height_); ++y) {
    std::copy_n(old.First + static_cast<size_t>(y) * old.Stride, keptWidth,
                resized->data() + static_cast<size_t>(y) * width_);
  }
  // The old store is let go only now, since the view copied from points into it.
  pixels_ = std::move(resized);
  first_ = 0;
  stride_ = width_;
}

void TBitmap::MakePixels() const {
  if (!pixels_) {
    pixels_ = std::make_shared<Store>(static_cast<size_t>(width_) * height_, ToPixel(clWhite));
    first_ = 0;
    stride_ = width_;
  }
}

void TBitmap::OwnPixels() {
  MakePixels();
  // A sole owner may still have a stride wider than its rows, when it is a part of a bitmap that
  // has since let go. It is copied too, which leaves the rows without gaps.
  if (pixels_.use_count() == 1 && stride_ == width_) {
    return;
  }
  const PixelView shared = Pixels();
  auto own = std::make_shared<Store>(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    std::copy_n(shared.First + static_cast<size_t>(y) * shared.Stride, width_,
                own->data() + static_cast<size_t>(y) * width_);
  }
  pixels_ = std::move(own);
  first_ = 0;
  stride_ = width_;
}

std::uint32_t* TBitmap::ScanLine(int Row) {
  // This must come before the address is taken, as it may replace the store. Row is not checked
  // and must lie from 0 to Height() - 1.
  OwnPixels();
  return pixels_->data() + first_ + static_cast<size_t>(Row) * stride_;
}

PixelView TBitmap::Pixels() const {
  if (Empty()) {
    return {};
  }
  MakePixels();
  // The view does not own the pixels: it is good only until this bitmap's store is replaced.
  return {pixels_->data() + first_, width_, height_, stride_};
}

void TBitmap::LoadFromFile(const String& FileName) {
  // The file is decoded before any member changes, so an error raised here leaves the bitmap as it
  // was.
  DecodedPicture picture = ReadBmpFile(FileName);
  width_ = picture.Width;
  height_ = picture.Height;
  pixels_ = Empty() ? nullptr : std::make_shared<Store>(std::move(picture.Pixels));
  first_ = 0;
  stride_ = width_;
}

void TBitmap::Assign(const TBitmap& Source) {
  width_ = Source.width_;
  height_ = Source.height_;
  // This may be null when Source has only a size; each bitmap then makes its own white pixels
  // later.
  pixels_ = Source.pixels_;
  first_ = Source.first_;
  stride_ = Source.stride_;
}

void TBitmap::AssignPart(const TBitmap& Source, const TRect& Part) {
  // Unlike Assign, this needs the store to exist, because the offset below is counted in it with
  // Source's stride.
  Source.MakePixels();
  pixels_ = Source.pixels_;
  stride_ = Source.stride_;
  // With a stride of 100 and a Source that starts at 0, a Part at Left 30 and Top 2 begins at
  // pixel 230.
  first_ = Source.first_ + static_cast<size_t>(Part.Top) * stride_ + Part.Left;
  width_ = Part.Width();
  height_ = Part.Height();
}

// The bitmap exists from the start and is never replaced, so Graphic can always return a
// reference.
TPicture::TPicture() : bitmap_(std::make_unique<TBitmap>()) {}

TPicture::~TPicture() = default;

void TPicture::SetBitmap(const TBitmap& Source) {
  bitmap_->Assign(Source);
}
