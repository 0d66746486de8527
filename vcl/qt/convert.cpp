// Colours and fonts as Qt draws them.
#include "vcl/qt/convert.h"

#include "vcl/qt/windowsystem.h"

// Scheme constants become roles of the given palette, while other values are split into bytes, and
// a font's name and height become a QFont sized in pixels.
QColor ToQColor(TColor color, const QPalette& palette) {
  switch (color) {
    case clBtnFace:
      return palette.color(QPalette::Button);
    case clWindow:
      return palette.color(QPalette::Base);
    case clHighlight:
      return palette.color(QPalette::Highlight);
    case clBtnShadow:
      return palette.color(QPalette::Dark);
    case cl3DDkShadow:
      return palette.color(QPalette::Shadow);
    case clBtnHighlight:
      return palette.color(QPalette::Light);
    case cl3DLight:
      return palette.color(QPalette::Midlight);
    default:
      // Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
      return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
  }
}

QFont ToQFont(const TFont& font) {
  QFont result = font.Name == DesktopFontName ? DesktopFont() : QFont(ToQString(font.Name));
  // The sign is dropped: -11 and 11 both give 11 pixels.
  result.setPixelSize(font.Height < 0 ? -font.Height : font.Height);
  return result;
}
