// Controls over Qt widgets.
#include "controls.h"

#include <QHBoxLayout>
#include <QWidget>

#include "forms.h"
#include "vcl/qt/convert.h"
#include "vcl/qt/formwindow.h"
#include "vcl/qt/library_access.h"

QWidget* LibraryAccess::Widget(const TControl& control) {
  return control.native_->Widget();
}

TControl::TControl(TForm* AOwner) : TComponent(AOwner), owner_(AOwner) {}

TControl::~TControl() = default;

void TControl::SetNative(std::unique_ptr<NativeControl> Native) {
  native_ = std::move(Native);
  native_->Widget()->setParent(LibraryAccess::Window(*owner_)->Client());
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  native_->Widget()->setGeometry(Left, Top, Width, Height);
}

void TControl::SetAlign(TAlign Align) {
  QWidget* widget = native_->Widget();
  QWidget* client = widget->parentWidget();
  delete client->layout();
  if (Align == alClient) {
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    // The layout acts once the form shows; the control has its size from now on.
    widget->setGeometry(client->rect());
  }
}

int TControl::Width() const {
  return native_->Widget()->width();
}
int TControl::Height() const {
  return native_->Widget()->height();
}

void TControl::SetAccessibleName(const String& Name) {
  native_->Widget()->setAccessibleName(ToQString(Name));
}
