// The title bar that a window draws itself where the compositor leaves the frame to the client:
// the window's title and a close box, and nothing that would minimise or maximise a window of
// fixed size.
#pragma once

#include <QWidget>

class TitleBar : public QWidget {
 public:
  // Across the top of window, which it tells to close; small for a tool window.
  TitleBar(QWidget* window, bool small);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QRect CloseBox() const;

  bool small_;
  bool closePressed_ = false;
};
