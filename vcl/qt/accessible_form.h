// What assistive technology sees of a form's window and of the controls on it.
#pragma once

#include <QAccessibleInterface>
#include <QAccessibleWidget>

// A frame for a form's window; null for any other object. A factory for QAccessible. The frame's
// children are the title bar that the window may draw and the controls in its client area: the
// client area is no object of its own to a listener, as on the original platform.
QAccessibleInterface* AccessibleForm(const QString& className, QObject* object);

// A control, a child of its form's frame.
class ControlAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  QAccessibleInterface* parent() const override;
};
