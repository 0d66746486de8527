// A form's window as assistive technology sees it: a frame, named as the form keeps it.
#include "vcl/qt/accessible_form.h"

#include <QAccessibleWidget>

#include "vcl/qt/formwindow.h"

QAccessibleInterface* AccessibleForm(const QString&, QObject* object) {
  auto* window = dynamic_cast<FormWindow*>(object);
  return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}
