// The dots an inch a window is shown at, and the library's 96-dpi units scaled to them: each edge
// to its nearest device pixel, so that a length keeps its share of the whole at every scale.
// The per-monitor calls that Windows 7 lacks are found at run time; the system's dots an inch
// stand in where they are missing.
#pragma once

#include "vcl/win32/window.h"

class Scale {
 public:
  explicit Scale(UINT dpi) : dpi_(dpi) {}

  UINT Dpi() const { return dpi_; }
  // An edge or a length in units, in device pixels.
  int Device(int units) const { return MulDiv(units, static_cast<int>(dpi_), 96); }
  RECT Device(const TRect& rect) const {
    return {Device(rect.Left), Device(rect.Top), Device(rect.Right), Device(rect.Bottom)};
  }
  // The unit that a device pixel belongs to: the one whose scaled edges hold it.
  int Units(int device) const;
  // The units that hold the device rectangle whole.
  TRect Units(const RECT& rect) const;

 private:
  UINT dpi_;
};

// The system's dots an inch, which a window has until it lies on a monitor of its own.
UINT SystemDpi();
// The window's own: its monitor's.
UINT DpiOf(HWND window);
// The outer rectangle of a window of these styles whose client area is client, at dpi.
RECT OuterForDpi(const RECT& client, DWORD style, DWORD exStyle, UINT dpi);
