// The window's scale, from the per-monitor calls where the system has them.
#include "vcl/win32/dpi.h"

namespace {

template <class Function>
Function* User32(const char* name) {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

// Device pixel d lies in unit u where Device(u) <= d < Device(u + 1). Device rounds half up, so
// that is the largest u below (d + 1/2) / scale: in whole numbers, the floor of
// ((2d + 1) * 96 - 1) / (2 * dpi).
int Scale::Units(int device) const {
  const long long numerator = (2LL * device + 1) * 96 - 1;
  const long long denominator = 2LL * dpi_;
  return static_cast<int>(numerator >= 0 ? numerator / denominator
                                         : -((-numerator + denominator - 1) / denominator));
}

TRect Scale::Units(const RECT& rect) const {
  return {Units(rect.left), Units(rect.top), Units(rect.right - 1) + 1, Units(rect.bottom - 1) + 1};
}

UINT SystemDpi() {
  static const UINT dpi = [] {
    const HDC screen = GetDC(nullptr);
    const int found = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return found > 0 ? static_cast<UINT>(found) : 96u;
  }();
  return dpi;
}

UINT DpiOf(HWND window) {
  static const auto getDpiForWindow = User32<UINT WINAPI(HWND)>("GetDpiForWindow");
  const UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
  return dpi ? dpi : SystemDpi();
}

RECT OuterForDpi(const RECT& client, DWORD style, DWORD exStyle, UINT dpi) {
  static const auto adjustForDpi =
      User32<BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  RECT outer = client;
  if (!adjustForDpi || !adjustForDpi(&outer, style, FALSE, exStyle, dpi)) {
    outer = client;
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  }
  return outer;
}
