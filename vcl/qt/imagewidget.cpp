// The image control's widget.
#include "vcl/qt/imagewidget.h"

#include <QPainter>

// Takes the focus when its window opens, so that a screen reader reads the picture's name then.
ImageWidget::ImageWidget() {
  setFocusPolicy(Qt::TabFocus);
}

ImageWidget::~ImageWidget() = default;

void ImageWidget::SetImage(const QImage* image) {
  image_ = image;
  update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (image_) {
    QPainter(this).drawImage(0, 0, *image_);
  }
}
