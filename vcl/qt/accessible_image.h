// What assistive technology sees of an image control.
#pragma once

#include <QAccessibleInterface>

// A graphic for an image control's widget; null for any other object. A factory for
// QAccessible.
QAccessibleInterface* AccessibleImage(const QString& className, QObject* object);
