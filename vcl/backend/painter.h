// What a canvas draws with on a window while it paints: the few things the class library's
// drawing is made of.
#pragma once

#include "vcl/backend/pixels.h"
#include "vcl/types.h"

class Painter {
 public:
  virtual ~Painter() = default;

  // Rect in Color, a colour of the desktop's scheme included.
  virtual void FillRect(const TRect& rect, TColor color) = 0;
  // The classic sunken edge two pixels wide just inside rect.
  virtual void DrawSunkenEdge(const TRect& rect) = 0;
  // The dotted focus rectangle along rect's inner edge: every other pixel, those whose
  // coordinates add up to an even number, inverted.
  virtual void DrawFocusRect(const TRect& rect) = 0;
  // The pixels unscaled and opaque with their top left corner at (x, y).
  virtual void DrawPixels(int x, int y, const PixelView& pixels) = 0;
  // From now on the origin lies at client's top left, and nothing is drawn outside it.
  virtual void EnterClient(const TRect& client) = 0;
};

// The sunken edge as the classic desktop draws it, out of fills in its four shades: for a
// painter whose system has no such edge of its own.
inline void FillSunkenEdge(Painter& painter, const TRect& rect) {
  const int x = rect.Left;
  const int y = rect.Top;
  const int w = rect.Width();
  const int h = rect.Height();
  const auto fill = [&](int left, int top, int width, int height, TColor color) {
    painter.FillRect({left, top, left + width, top + height}, color);
  };
  fill(x, y, 1, h - 1, clBtnShadow);
  fill(x, y, w - 1, 1, clBtnShadow);
  fill(x, y + h - 1, w, 1, clBtnHighlight);
  fill(x + w - 1, y, 1, h, clBtnHighlight);
  fill(x + 1, y + 1, 1, h - 3, cl3DDkShadow);
  fill(x + 1, y + 1, w - 3, 1, cl3DDkShadow);
  fill(x + 1, y + h - 2, w - 2, 1, cl3DLight);
  fill(x + w - 2, y + 1, 1, h - 2, cl3DLight);
}
