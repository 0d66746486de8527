// The plain values that the class library's components and the window system beneath them
// share: rectangles, colours and fonts.
#pragma once

#include <algorithm>
#include <cstdint>

#include "sysutils.h"

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
  TRect Moved(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  // What lies in both; an empty rectangle where they do not meet.
  TRect Intersected(const TRect& other) const {
    const TRect both{std::max(Left, other.Left), std::max(Top, other.Top),
                     std::min(Right, other.Right), std::min(Bottom, other.Bottom)};
    return both.IsEmpty() ? TRect{} : both;
  }
  bool IntersectsWith(const TRect& other) const { return !Intersected(other).IsEmpty(); }
  // Moved just enough to lie within area, as a window is kept on the screen's work area: where
  // it is the larger, its left and top edges lie on the area's.
  TRect MovedInto(const TRect& area) const {
    int dx = Right > area.Right ? area.Right - Right : 0;
    int dy = Bottom > area.Bottom ? area.Bottom - Bottom : 0;
    dx = Left + dx < area.Left ? area.Left - Left : dx;
    dy = Top + dy < area.Top ? area.Top - Top : dy;
    return Moved(dx, dy);
  }
  bool operator==(const TRect&) const = default;
};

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
// The four shades of a sunken edge, from the outer line above and left to the inner one below
// and right.
constexpr TColor clBtnShadow = 0x80000004;
constexpr TColor cl3DDkShadow = 0x80000005;
constexpr TColor clBtnHighlight = 0x80000006;
constexpr TColor cl3DLight = 0x80000007;

// The original platform's codes.
enum TFontCharset { DEFAULT_CHARSET = 1, RUSSIAN_CHARSET = 204 };

// The classic interface font's name stands for the desktop's own sans-serif interface font.
constexpr char16_t DesktopFontName[] = u"MS Sans Serif";

struct TFont {
  String Name = DesktopFontName;
  // Negative: the characters' height in pixels.
  int Height = -11;
  // The character set the face is asked for in, where a system has faces of one name for each.
  TFontCharset Charset = DEFAULT_CHARSET;
  TColor Color = clBlack;
};
