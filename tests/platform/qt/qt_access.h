// The one way tests look beneath the class library's windows on Qt: the widgets that the Qt
// back-end gives forms and controls, a form's own title bar, and Qt's colours.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "tests/fixtures/test_access.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/qt/titlebar.h"

namespace test {

inline QWidget* Widget(const TForm* form) {
  return dynamic_cast<QWidget*>(&form->Handle());
}
inline QWidget* Widget(const TControl* control) {
  return dynamic_cast<QWidget*>(&control->Handle());
}
// What the form's window has painted, as the player sees it, once the waiting events are
// handled.
inline QImage ScreenImage(const TForm* form) {
  QCoreApplication::processEvents();
  QWidget* window = Widget(form);
  return window->screen()->grabWindow(window->winId()).toImage();
}
// The title bar that the form's window draws itself, if it does.
inline QWidget* TitleBar(const TForm* form) {
  return Widget(form)->findChild<::TitleBar*>(QString(), Qt::FindDirectChildrenOnly);
}

inline Rgb FromQRgb(QRgb colour) {
  return {static_cast<std::uint8_t>(qRed(colour)), static_cast<std::uint8_t>(qGreen(colour)),
          static_cast<std::uint8_t>(qBlue(colour))};
}
inline QRgb ToQRgb(const Rgb& colour) {
  return qRgb(colour.r, colour.g, colour.b);
}

}  // namespace test
