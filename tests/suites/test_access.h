// The one way tests look beneath the class library: the Qt widgets that the Qt back-end gives
// forms and controls, a form's own title bar, and the pixels of a bitmap's canvas.
#pragma once

#include <QImage>
#include <QWidget>

#include "tests/suites/bmp_writer.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/qt/titlebar.h"

namespace test {

inline QWidget* Widget(const TForm* form) {
  return dynamic_cast<QWidget*>(&form->Handle());
}
inline QWidget* Widget(const TControl* control) {
  return dynamic_cast<QWidget*>(&control->Handle());
}
// The title bar that the form's window draws itself, if it does.
inline QWidget* TitleBar(const TForm* form) {
  return Widget(form)->findChild<::TitleBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// The tests' colours from and to the library's and Qt's, which are both 32-bit numbers.
inline Rgb ToRgb(TColor colour) {
  return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>(colour >> 8 & 0xFF),
          static_cast<std::uint8_t>(colour >> 16 & 0xFF)};
}
inline Rgb FromQRgb(QRgb colour) {
  return {static_cast<std::uint8_t>(qRed(colour)), static_cast<std::uint8_t>(qGreen(colour)),
          static_cast<std::uint8_t>(qBlue(colour))};
}
inline TColor ToTColor(const Rgb& colour) {
  return RGB(colour.r, colour.g, colour.b);
}
inline QRgb ToQRgb(const Rgb& colour) {
  return qRgb(colour.r, colour.g, colour.b);
}

// The colour of a bitmap canvas's pixel; white outside the bitmap.
inline TColor Pixel(const TCanvas& canvas, int x, int y) {
  return canvas.Pixels(x, y);
}

}  // namespace test
