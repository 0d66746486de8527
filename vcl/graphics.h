// Canvases, bitmaps and pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sysutils.h"
#include "types.h"
#include "vcl/backend/painter.h"
#include "vcl/backend/pixels.h"

class TBitmap;

// What a canvas fills with.
struct TBrush {
  TColor Color = clWhite;
};

// A surface to draw on: a bitmap's pixels, or a control while it paints.
class TCanvas {
 public:
  // A canvas with no surface of its own, as a control's is but while it paints.
  TCanvas() = default;
  // Draws on the bitmap's pixels.
  explicit TCanvas(TBitmap& Bitmap) : bitmap_(&Bitmap) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBrush Brush;

  // Fills Rect with the brush's colour.
  void FillRect(const TRect& Rect);
  // The classic sunken edge two pixels wide just inside Rect.
  void DrawSunkenEdge(const TRect& Rect);
  // The dotted focus rectangle along Rect's inner edge, drawn by inverting pixels: drawn twice,
  // it is gone.
  void DrawFocusRect(const TRect& Rect);
  // Copies Source's pixels in SourceRect onto Dest, both of one size; pixels outside the
  // source bitmap count as white.
  void CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect);
  // Paints Graphic unscaled and opaque with its top left corner at (X, Y); an empty graphic
  // paints nothing.
  void Draw(int X, int Y, const TBitmap& Graphic);
  // A bitmap canvas's pixel; white outside the bitmap and on a control's canvas.
  TColor Pixels(int X, int Y) const;

  // What a control's canvas draws with while the control paints; null otherwise.
  Painter* Handle() const { return handle_; }
  void SetHandle(Painter* Handle) { handle_ = Handle; }

 private:
  // Runs paint with the painter of this canvas's surface, if it has one right now.
  template <class Paint>
  void WithPainter(Paint paint);

  TBitmap* bitmap_ = nullptr;
  Painter* handle_ = nullptr;
};

// An opaque picture in memory; a new one is empty, and grows white.
class TBitmap {
 public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int Width);
  void SetHeight(int Height);
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Replaces size and pixels by those of a BMP file; raises EFOpenError, EReadError or
  // EInvalidGraphic. An empty file gives an empty bitmap.
  void LoadFromFile(const String& FileName);
  // Makes this bitmap a copy of Source. The two share their pixels until either is drawn on.
  void Assign(const TBitmap& Source);
  // Makes this bitmap a copy of Source's pixels in Part, which lies inside Source, shared in the
  // same way: what a canvas's copy onto the whole bitmap does.
  void AssignPart(const TBitmap& Source, const TRect& Part);
  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }

  // A row's 0xFFRRGGBB pixels, to draw on: the bitmap has them to itself from now on.
  std::uint32_t* ScanLine(int Row);
  // The pixels as they are, for a canvas or a window to draw.
  PixelView Pixels() const;

 private:
  using Store = PixelStore<std::uint32_t>;

  void Resize(int width, int height);
  // Makes the pixels white where the bitmap was only given a size: most bitmaps are loaded from
  // a file before anything is drawn on them.
  void MakePixels() const;
  // The pixels in a store of their own, row after row.
  void OwnPixels();

  int width_ = 0;
  int height_ = 0;
  // Shared between copies until either is drawn on; null while nothing has needed them. The
  // bitmap's first pixel is first_ into them, and its rows stride_ apart.
  mutable std::shared_ptr<Store> pixels_;
  mutable std::size_t first_ = 0;
  mutable int stride_ = 0;
  TCanvas canvas_;
};

// Holds a graphic of its own.
class TPicture {
 public:
  TPicture();
  ~TPicture();

  // Keeps a copy of Source.
  void SetBitmap(const TBitmap& Source);
  const TBitmap& Graphic() const { return *bitmap_; }

 private:
  std::unique_ptr<TBitmap> bitmap_;
};
