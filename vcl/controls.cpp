// Controls over Qt widgets.
#include "controls.h"

#include <QHBoxLayout>
#include <QWidget>

#include "forms.h"
#include "vcl/qt/convert.h"
#include "vcl/qt/formwindow.h"
#include "vcl/qt/library_access.h"

TControl::TControl(TForm* AOwner, QWidget* widget) : TComponent(AOwner), widget_(widget) {
  widget_->setParent(LibraryAccess::Window(*AOwner));
}

TControl::~TControl() {
  delete widget_;
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  // From the top left of the client area, below a title bar that the window draws itself.
  widget_->setGeometry(Left, Top + widget_->parentWidget()->contentsRect().top(), Width, Height);
}

void TControl::SetAlign(TAlign Align) {
  QWidget* form = widget_->parentWidget();
  delete form->layout();
  if (Align == alClient) {
    auto* layout = new QHBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget_);
    // The layout acts once the form shows; the control has its size from now on.
    widget_->setGeometry(form->contentsRect());
  }
}

int TControl::Width() const {
  return widget_->width();
}
int TControl::Height() const {
  return widget_->height();
}

void TControl::SetAccessibleName(const String& Name) {
  widget_->setAccessibleName(ToQString(Name));
}
