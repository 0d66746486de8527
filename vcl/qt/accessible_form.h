// What assistive technology sees of a form's window.
#pragma once

#include <QAccessibleInterface>

// A frame for a form's window; null for any other object. A factory for QAccessible.
QAccessibleInterface* AccessibleForm(const QString& className, QObject* object);
