// The image control's widget.
#include "vcl/qt/imagewidget.h"

#include <QAccessible>
#include <QPainter>

#include "vcl/qt/accessible_image.h"
#include "vcl/qt/painter.h"

std::unique_ptr<ImageWindow> MakeImageWindow() {
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleImage), true);
  return std::make_unique<ImageWidget>();
}

// Takes the focus when its window opens, so that a screen reader reads the picture's name then.
ImageWidget::ImageWidget() : WidgetControl(static_cast<QWidget&>(*this)) {
  setFocusPolicy(Qt::TabFocus);
}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (pixels_) {
    QPainter painter(this);
    painter.drawImage(0, 0, ImageOf(pixels_()));
  }
}
