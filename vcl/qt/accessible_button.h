// What assistive technology sees of a push button.
#pragma once

#include <QAccessibleInterface>
#include <QPushButton>

// A push button named by its caption where it has no name of its own, which the press action
// clicks.
QAccessibleInterface* MakeAccessibleButton(QPushButton* button);
