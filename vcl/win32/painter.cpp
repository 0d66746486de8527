// Drawing with GDI at the window's scale: fills, an edge, a focus mark and pixels that cover each
// unit's device pixels whole.
#include "vcl/win32/painter.h"

#include <cstdint>
#include <vector>

void GdiPainter::FillRect(const TRect& rect, TColor color) {
  const RECT area = OnDevice(rect);
  ::FillRect(dc_, &area, BrushOf(color));
}

// Of fills, as the system's own edge is a device pixel wide at every scale.
void GdiPainter::DrawSunkenEdge(const TRect& rect) {
  FillSunkenEdge(*this, rect);
}

// Every other unit along the outline inverted, those whose coordinates in the window add up to
// an even number.
void GdiPainter::DrawFocusRect(const TRect& rect) {
  const auto invert = [&](int x, int y) {
    if ((x + left_ + y + top_) % 2 == 0) {
      const RECT unit = OnDevice({x, y, x + 1, y + 1});
      PatBlt(dc_, unit.left, unit.top, unit.right - unit.left, unit.bottom - unit.top, DSTINVERT);
    }
  };
  for (int x = rect.Left; x < rect.Right; ++x) {
    invert(x, rect.Top);
    invert(x, rect.Bottom - 1);
  }
  for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
    invert(rect.Left, y);
    invert(rect.Right - 1, y);
  }
}

void GdiPainter::DrawPixels(int x, int y, const PixelView& pixels) {
  DrawPixelsOn(dc_, scale_, x + left_, y + top_, pixels);
}

void GdiPainter::EnterClient(const TRect& client) {
  const RECT area = OnDevice(client);
  IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
  left_ += client.Left;
  top_ += client.Top;
}

// Each device pixel takes the colour of the pixel whose unit holds it, so that a pixel covers
// its unit's device pixels whole, as a fill does; only the part within the clipping is made.
// The library's pixels are a top-down 32-bit bitmap as they stand: 0xFFRRGGBB is blue, green,
// red and an unused byte in memory.
void DrawPixelsOn(HDC dc, const Scale& scale, int x, int y, const PixelView& pixels) {
  RECT area = scale.Device({x, y, x + pixels.Width, y + pixels.Height});
  RECT visible;
  if (GetClipBox(dc, &visible) == ERROR || !IntersectRect(&area, &area, &visible)) {
    return;
  }
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  std::vector<int> columns(static_cast<size_t>(width));
  for (int column = 0; column < width; ++column) {
    columns[column] = scale.Units(area.left + column) - x;
  }
  std::vector<std::uint32_t> shown(static_cast<size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* source =
        pixels.First + static_cast<size_t>(scale.Units(area.top + row) - y) * pixels.Stride;
    std::uint32_t* target = shown.data() + static_cast<size_t>(row) * width;
    for (int column = 0; column < width; ++column) {
      target[column] = source[columns[column]];
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, area.left, area.top, width, height, 0, 0, width, height, shown.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}
