// A form's window as assistive technology sees it: a frame named by its caption as it stands,
// the empty one included, which Qt's window title never holds.
#include "vcl/qt/accessible_form.h"

#include <QAccessibleWidget>

#include "vcl/qt/formwindow.h"

namespace {

class FormAccessible : public QAccessibleWidget {
 public:
  explicit FormAccessible(FormWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name) {
      return static_cast<FormWindow*>(widget())->Caption();
    }
    return QAccessibleWidget::text(type);
  }
};

}  // namespace

QAccessibleInterface* AccessibleForm(const QString&, QObject* object) {
  auto* window = dynamic_cast<FormWindow*>(object);
  return window ? new FormAccessible(window) : nullptr;
}
