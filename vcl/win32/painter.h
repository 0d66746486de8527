// Drawing with GDI on a device context, its origin moved by the painter itself.
#pragma once

#include "vcl/backend/painter.h"
#include "vcl/win32/window.h"

class GdiPainter : public Painter {
 public:
  explicit GdiPainter(HDC dc) : dc_(dc) {}

  void FillRect(const TRect& rect, TColor color) override;
  void DrawSunkenEdge(const TRect& rect) override;
  void DrawFocusRect(const TRect& rect) override;
  void DrawPixels(int x, int y, const PixelView& pixels) override;
  void EnterClient(const TRect& client) override;

 private:
  RECT OnDevice(const TRect& rect) const { return ToRECT(rect.Moved(left_, top_)); }

  HDC dc_;
  int left_ = 0;
  int top_ = 0;
};

// The pixels unscaled with their top left corner at (x, y).
void DrawPixelsOn(HDC dc, int x, int y, const PixelView& pixels);
