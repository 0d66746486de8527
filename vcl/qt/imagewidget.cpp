// The image control's widget.
#include "vcl/qt/imagewidget.h"

#include <QPainter>

ImageWidget::ImageWidget() = default;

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
