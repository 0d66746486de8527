// Drawing with GDI, the system's own edge and focus rectangle included.
#include "vcl/win32/painter.h"

void GdiPainter::FillRect(const TRect& rect, TColor color) {
  const RECT area = OnDevice(rect);
  ::FillRect(dc_, &area, BrushOf(color));
}

void GdiPainter::DrawSunkenEdge(const TRect& rect) {
  RECT edge = OnDevice(rect);
  DrawEdge(dc_, &edge, EDGE_SUNKEN, BF_RECT);
}

void GdiPainter::DrawFocusRect(const TRect& rect) {
  const RECT outline = OnDevice(rect);
  ::DrawFocusRect(dc_, &outline);
}

void GdiPainter::DrawPixels(int x, int y, const PixelView& pixels) {
  DrawPixelsOn(dc_, x + left_, y + top_, pixels);
}

void GdiPainter::EnterClient(const TRect& client) {
  const RECT area = OnDevice(client);
  IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
  left_ += client.Left;
  top_ += client.Top;
}

// The library's pixels are a top-down 32-bit bitmap as they stand: 0xFFRRGGBB is blue, green,
// red and an unused byte in memory.
void DrawPixelsOn(HDC dc, int x, int y, const PixelView& pixels) {
  if (pixels.Width <= 0 || pixels.Height <= 0) {
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.Stride;
  info.bmiHeader.biHeight = -pixels.Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, x, y, pixels.Width, pixels.Height, 0, 0, pixels.Width, pixels.Height,
                pixels.First, &info, DIB_RGB_COLORS, SRCCOPY);
}
