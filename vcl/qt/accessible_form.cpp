// A form's window as assistive technology sees it: a frame, named as the form keeps it, with the
// client area's controls as its own children.
#include "vcl/qt/accessible_form.h"

#include "vcl/qt/formwidget.h"

namespace {

class FormAccessible : public QAccessibleWidget {
 public:
  explicit FormAccessible(FormWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    return index >= 0 && index < children.size()
               ? QAccessible::queryAccessibleInterface(children.at(index))
               : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())))
                 : -1;
  }

 private:
  // The window's child widgets in their order, with the client area's controls in its place.
  QList<QWidget*> Children() const {
    QList<QWidget*> children;
    for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (dynamic_cast<ClientArea*>(child)) {
        children.append(child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
      } else if (!child->isWindow()) {
        children.append(child);
      }
    }
    return children;
  }
};

}  // namespace

QAccessibleInterface* ControlAccessible::parent() const {
  QWidget* parent = widget()->parentWidget();
  if (dynamic_cast<ClientArea*>(parent)) {
    parent = parent->parentWidget();
  }
  return QAccessible::queryAccessibleInterface(parent);
}

QAccessibleInterface* AccessibleForm(const QString&, QObject* object) {
  auto* window = dynamic_cast<FormWidget*>(object);
  return window ? new FormAccessible(window) : nullptr;
}
