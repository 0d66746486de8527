// Colours, fonts, canvases, bitmaps and pictures.
#pragma once

#include <cstdint>
#include <memory>

#include "sysutils.h"

// 0x00BBGGRR for a colour of its own; the high bit marks a colour of the desktop's scheme.
using TColor = std::uint32_t;

constexpr TColor RGB(int red, int green, int blue) {
  return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 |
         static_cast<TColor>(blue) << 16;
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBtnFace = 0x80000001;
constexpr TColor clWindow = 0x80000002;
constexpr TColor clHighlight = 0x80000003;

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

enum TFontCharset { DEFAULT_CHARSET, RUSSIAN_CHARSET };

// The classic interface font's name stands for the desktop's own sans-serif interface font.
constexpr char16_t DesktopFontName[] = u"MS Sans Serif";

struct TFont {
  String Name = DesktopFontName;
  // Negative: the characters' height in pixels.
  int Height = -11;
  // Texts are Unicode here, so the character set only records the layout's choice.
  TFontCharset Charset = DEFAULT_CHARSET;
  TColor Color = clBlack;
};

class TBitmap;
class CanvasPainting;

// A surface to draw on: a bitmap's pixels, or a control while it paints.
class TCanvas {
 public:
  // A canvas with no surface of its own, as a control's is but while it paints.
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // Copies Source's pixels in SourceRect onto Dest, both of one size; pixels outside the
  // source bitmap count as white.
  void CopyRect(const TRect& Dest, const TCanvas& Source, const TRect& SourceRect);
  // Paints Graphic unscaled and opaque with its top left corner at (X, Y); an empty graphic
  // paints nothing.
  void Draw(int X, int Y, const TBitmap& Graphic);

 private:
  friend class TBitmap;
  friend class CanvasPainting;
  friend struct LibraryAccess;

  explicit TCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}
  // Runs paint with a painter on this canvas's surface, if it has one right now.
  template <class Paint>
  void WithPainter(Paint paint);

  TBitmap* bitmap_ = nullptr;
  // What the canvas draws with while a control paints.
  const CanvasPainting* painting_ = nullptr;
};

// An opaque picture in memory; a new one is empty, and grows white.
class TBitmap {
 public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const;
  int Height() const;
  void SetWidth(int Width);
  void SetHeight(int Height);
  bool Empty() const;

  // Replaces size and pixels by those of a BMP file; raises EFOpenError, EReadError or
  // EInvalidGraphic. An empty file gives an empty bitmap.
  void LoadFromFile(const String& FileName);
  // Makes this bitmap a copy of Source. The two share their pixels until either is drawn on.
  void Assign(const TBitmap& Source);
  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }

 private:
  friend struct LibraryAccess;

  // The pixels, with the library's own kind of picture beneath them.
  struct Pixels;

  void Resize(int width, int height);

  // Kept apart from the pixels, which stay null while either is zero or nothing needed them.
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<Pixels> pixels_;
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
