// Counts a widget's pixels that paint events cover, to see how much an event repaints.
#pragma once

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

#include <utility>

namespace test {

class RepaintedPixels : public QObject {
 public:
  explicit RepaintedPixels(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~RepaintedPixels() override { widget_->removeEventFilter(this); }

  // The pixels painted since the last call, once pending paints are done.
  int Take() {
    QCoreApplication::processEvents();
    return std::exchange(pixels_, 0);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      for (const QRect& part : static_cast<QPaintEvent*>(event)->region()) {
        pixels_ += part.width() * part.height();
      }
    }
    return false;
  }

 private:
  QWidget* widget_;
  int pixels_ = 0;
};

}  // namespace test
