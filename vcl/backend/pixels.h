// A picture's pixels as the class library keeps them, for a window system to draw.
#pragma once

#include <cstdint>
#include <vector>

// 0xFFRRGGBB a pixel, rows top down, Stride pixels from one row's start to the next. The
// pixels belong to the library and stay where they are while the view is in use.
struct PixelView {
  const std::uint32_t* First = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
};

// A decoded picture: its pixels as a view shows them, with no gap between the rows.
struct DecodedPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
};
