// A control's widget, as the control asks of it.
#include <QHBoxLayout>
#include <QWidget>

#include "vcl/controls.h"
#include "vcl/qt/convert.h"
#include "vcl/qt/formwindow.h"
#include "vcl/qt/library_access.h"

// The Qt back-end makes every control's window, so each is a NativeControl.
QWidget* LibraryAccess::Widget(const TControl& control) {
  return static_cast<const NativeControl&>(*control.native_).Widget();
}

void NativeControl::PlaceIn(const TForm& form) {
  widget_->setParent(LibraryAccess::Window(form)->Client());
}

void NativeControl::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void NativeControl::FillClient(bool fill) {
  QWidget* client = widget_->parentWidget();
  delete client->layout();
  if (fill) {
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget_.get());
    // The layout acts once the form shows; the control has its size from now on.
    widget_->setGeometry(client->rect());
  }
}

int NativeControl::Width() const {
  return widget_->width();
}
int NativeControl::Height() const {
  return widget_->height();
}

void NativeControl::SetAccessibleName(const std::u16string& name) {
  widget_->setAccessibleName(ToQString(name));
}
