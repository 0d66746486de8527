// Tells assistive technology of a change to a widget, or to its child at that index, while some
// is listening, so that it costs nothing otherwise.
#pragma once

#include <QAccessible>

inline void Announce(QObject* widget, QAccessible::Event type, int child = -1) {
  if (QAccessible::isActive()) {
    QAccessibleEvent event(widget, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
  }
}
