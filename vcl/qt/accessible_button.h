// What assistive technology sees of a push button.
#pragma once

#include <QAccessibleInterface>

// A push button for a button control's widget, which presses it; null for any other object. A
// factory for QAccessible.
QAccessibleInterface* AccessibleButton(const QString& className, QObject* object);
