// The program as the Qt suites start it, with the ways beneath the driver that only Qt has:
// the widgets and QTest's events in Qt's own terms.
#pragma once

#include <QTest>
#include <QWidget>

#include "tests/behaviour/program.h"
#include "tests/platform/qt/qt_access.h"

namespace test {

constexpr int kPatienceMs = static_cast<int>(kPatience.count());

inline QPoint ToQPoint(Point point) {
  return {point.X, point.Y};
}
inline QRgb ToQRgb(TColor color) {
  return qRgb(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

class QtProgram : public Program {
 protected:
  using Program::Click;

  static QWidget* GridWidget() { return Widget(Form1->DrawGrid1); }

  static void Click(Qt::MouseButton button, Point at, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(GridWidget(), button, modifiers, ToQPoint(at));
    QTest::mouseRelease(GridWidget(), button, modifiers, ToQPoint(at));
  }
};

}  // namespace test
