// What assistive technology sees of a grid of cells: a plain container of items named by the
// program, the current one focused while the grid has the focus. Not a table: a screen reader reads
// a table's whole row whenever the row changes, and takes a table cell's new name for noise.
#pragma once

#include <QAccessibleInterface>

// A container for a grid's widget; null for any other object. A factory for QAccessible.
QAccessibleInterface* AccessibleGrid(const QString& className, QObject* object);
