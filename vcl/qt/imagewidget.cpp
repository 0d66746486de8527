// The image control's widget.
#include "vcl/qt/imagewidget.h"

#include <QAccessible>
#include <QPainter>

#include "vcl/qt/accessible_form.h"
#include "vcl/qt/painter.h"

namespace {

// A graphic, named by the control's name.
QAccessibleInterface* AccessibleOf(const QString&, QObject* object) {
  auto* image = dynamic_cast<ImageWidget*>(object);
  return image ? new ControlAccessible(image, QAccessible::Graphic) : nullptr;
}

}  // namespace

std::unique_ptr<ImageWindow> MakeImageWindow() {
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleOf), true);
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
