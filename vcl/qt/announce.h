// Tells assistive technology of changes, while some is listening, so that it costs nothing
// otherwise.
#pragma once

#include <QAccessible>
#include <QString>

// A change to a widget, or to its child at that index.
inline void Announce(QObject* widget, QAccessible::Event type, int child = -1) {
  if (QAccessible::isActive()) {
    QAccessibleEvent event(widget, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
  }
}

// The new name of a widget's child. On Linux, Qt's own event for it hands the desktop's
// accessibility bus the object where the name belongs, so a screen reader has nothing to say;
// this one carries the name.
void AnnounceNewName(QObject* widget, int child, const QString& name);
