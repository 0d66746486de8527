// Drawing with GDI on a device context in the library's 96-dpi units at a window's scale, the
// origin moved by the painter itself.
#pragma once

#include "vcl/backend/painter.h"
#include "vcl/win32/dpi.h"
#include "vcl/win32/window.h"

class GdiPainter : public Painter {
 public:
  GdiPainter(HDC dc, Scale scale) : dc_(dc), scale_(scale) {}

  void FillRect(const TRect& rect, TColor color) override;
  void DrawSunkenEdge(const TRect& rect) override;
  void DrawFocusRect(const TRect& rect) override;
  void DrawPixels(int x, int y, const PixelView& pixels) override;
  void EnterClient(const TRect& client) override;

 private:
  RECT OnDevice(const TRect& rect) const { return scale_.Device(rect.Moved(left_, top_)); }

  HDC dc_;
  Scale scale_;
  int left_ = 0;
  int top_ = 0;
};

// Each of the pixels a unit at the scale, with their top left corner at (x, y): at a whole scale
// a block of device pixels, at another the device pixels of its unit.
void DrawPixelsOn(HDC dc, const Scale& scale, int x, int y, const PixelView& pixels);
