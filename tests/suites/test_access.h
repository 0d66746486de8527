// The one way tests look beneath the class library apart from its windows: the pixels of a
// bitmap's canvas, and the tests' colours as the library's.
#pragma once

#include "tests/suites/bmp_writer.h"
#include "vcl/graphics.h"

namespace test {

// The tests' colours from and to the library's.
inline Rgb ToRgb(TColor colour) {
  return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>(colour >> 8 & 0xFF),
          static_cast<std::uint8_t>(colour >> 16 & 0xFF)};
}
inline TColor ToTColor(const Rgb& colour) {
  return RGB(colour.r, colour.g, colour.b);
}

// The colour of a bitmap canvas's pixel; white outside the bitmap.
inline TColor Pixel(const TCanvas& canvas, int x, int y) {
  return canvas.Pixels(x, y);
}

}  // namespace test
