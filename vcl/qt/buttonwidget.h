// The widget behind the push button: Qt's push button, with a caption that may wrap and a
// click on Return.
#pragma once

#include <QPushButton>

#include "vcl/qt/widgetcontrol.h"

class ButtonWidget : public QPushButton, public WidgetControl<ButtonWindow> {
 public:
  explicit ButtonWidget(ButtonEvents& events);

  void SetCaption(const String& caption) override { setText(ToQString(caption)); }
  void SetWordWrap(bool wordWrap) override;
  void SetFont(const TFont& font) override { setFont(ToQFont(font)); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool wordWrap_ = false;
};
