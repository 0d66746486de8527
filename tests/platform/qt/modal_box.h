// Meets the application's modal message boxes in GUI tests: records each one and presses OK.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <vector>

namespace test {

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  // The window the box belongs to.
  QWidget* owner;
  // Whether the text shows as written, tags and entities included.
  bool plainText;
};

class BoxCatcher {
 public:
  // whileOpen runs inside the box's own event loop, before the box is closed.
  explicit BoxCatcher(std::function<void()> whileOpen = {}) : whileOpen_(std::move(whileOpen)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(1);
  }

  const std::vector<SeenBox>& Seen() const { return seen_; }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (busy_ || !box || !box->isVisible()) {
      return;
    }
    busy_ = true;
    seen_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                     box->parentWidget(), box->textFormat() == Qt::PlainText});
    if (whileOpen_) {
      whileOpen_();
    }
    box->button(QMessageBox::Ok)->click();
    busy_ = false;
  }

  std::function<void()> whileOpen_;
  std::vector<SeenBox> seen_;
  QTimer timer_;
  bool busy_ = false;
};

}  // namespace test
