// The title bar a window draws itself: a caption on the colours of an active or inactive window,
// a close box that closes on release inside it, and a press elsewhere that lets the compositor
// move the window.
#include "vcl/qt/titlebar.h"

#include <qdrawutil.h>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr int kHeight = 22;
constexpr int kSmallHeight = 18;

}  // namespace

TitleBar::TitleBar(QWidget* window, bool small) : QWidget(window), small_(small) {
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, window->width(), small ? kSmallHeight : kHeight);
}

QRect TitleBar::CloseBox() const {
  const int side = height() - 6;
  return {width() - side - 5, 3, side + 2, side};
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool active = window()->isActiveWindow();
  QLinearGradient fill(0, 0, width(), 0);
  fill.setColorAt(0, active ? QColor(0, 0, 128) : QColor(128, 128, 128));
  fill.setColorAt(1, active ? QColor(16, 132, 208) : QColor(192, 192, 192));
  painter.fillRect(rect(), fill);

  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(small_ ? 11 : 12);
  painter.setFont(font);
  painter.setPen(active ? Qt::white : QColor(212, 208, 200));
  const QRect text = rect().adjusted(5, 0, -(width() - CloseBox().left()) - 4, 0);
  painter.drawText(
      text, Qt::AlignLeft | Qt::AlignVCenter,
      painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));

  const QRect box = CloseBox();
  qDrawWinButton(&painter, box, palette(), closePressed_);
  // The cross, a pixel lower and to the right while the box is held down.
  const QPoint shift = closePressed_ ? QPoint(1, 1) : QPoint();
  const QRect cross = box.adjusted(4, 3, -5, -4).translated(shift);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(cross.topLeft(), cross.bottomRight());
  painter.drawLine(cross.topRight(), cross.bottomLeft());
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  if (CloseBox().contains(event->position().toPoint())) {
    closePressed_ = true;
    update();
  } else if (window()->windowHandle()) {
    window()->windowHandle()->startSystemMove();
  }
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !closePressed_) {
    return;
  }
  closePressed_ = false;
  update();
  if (CloseBox().contains(event->position().toPoint())) {
    window()->close();
  }
}

bool TitleBar::event(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    update();
  }
  return QWidget::event(event);
}
