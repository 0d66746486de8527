// The widget behind the push button: Qt's push button, with a caption that may wrap and a
// click on Return.
#pragma once

#include <QPushButton>

class ButtonWidget : public QPushButton {
 public:
  ButtonWidget();

  void SetWordWrap(bool wordWrap);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool wordWrap_ = false;
};
