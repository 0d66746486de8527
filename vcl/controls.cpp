// Controls over Qt widgets.
#include "controls.h"

#include <QWidget>

#include "forms.h"

TControl::TControl(TForm* AOwner, QWidget* widget) : TComponent(AOwner), widget_(widget) {
  widget_->setParent(AOwner->Handle());
}

TControl::~TControl() {
  delete widget_;
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  widget_->setGeometry(Left, Top, Width, Height);
}

int TControl::Left() const {
  return widget_->x();
}
int TControl::Top() const {
  return widget_->y();
}
int TControl::Width() const {
  return widget_->width();
}
int TControl::Height() const {
  return widget_->height();
}
