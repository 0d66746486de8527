// What every control's window is on Qt: a widget in its form's client area. A control's widget
// derives from its Qt class and from WidgetControl of the window it gives the control.
#pragma once

#include <QWidget>

#include "vcl/backend/control_window.h"
#include "vcl/qt/convert.h"

// Puts widget in the form window's client area, as the last in its tab order.
void PlaceWidget(QWidget& widget, FormWindow& form);
// Makes widget fill the client area it lies in, now and when that is resized; or no longer.
void FillClientWith(QWidget& widget, bool fill);

template <class Window>
class WidgetControl : public Window {
 public:
  void PlaceIn(FormWindow& form) override { PlaceWidget(widget_, form); }
  void SetBounds(int left, int top, int width, int height) override {
    widget_.setGeometry(left, top, width, height);
  }
  void FillClient(bool fill) override { FillClientWith(widget_, fill); }
  int Width() const override { return widget_.width(); }
  int Height() const override { return widget_.height(); }
  void SetAccessibleName(const String& name) override {
    widget_.setAccessibleName(ToQString(name));
  }
  void InvalidateRect(const TRect& rect) override { widget_.update(ToQRect(rect)); }
  bool IsActiveControl() const override { return widget_.window()->focusWidget() == &widget_; }

 protected:
  // The widget is the one that derives from this, as the QWidget it is.
  explicit WidgetControl(QWidget& widget) : widget_(widget) {}

 private:
  QWidget& widget_;
};
