// An image control as assistive technology sees it: a graphic.
#include "vcl/qt/accessible_image.h"

#include "vcl/qt/accessible_form.h"
#include "vcl/qt/imagewidget.h"

QAccessibleInterface* AccessibleImage(const QString&, QObject* object) {
  auto* widget = dynamic_cast<ImageWidget*>(object);
  return widget ? new ControlAccessible(widget, QAccessible::Graphic) : nullptr;
}
