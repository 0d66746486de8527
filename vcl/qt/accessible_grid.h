// What assistive technology sees of a grid of cells: a plain container of items named by the
// program, the current one focused while the grid has the focus. Not a table: a screen reader reads
// a table's whole row whenever the row changes, and takes a table cell's new name for noise.
#pragma once

#include <QAccessibleInterface>
#include <QWidget>

#include "vcl/backend/grid_window.h"

// A container for the widget that shows the grid's content, which it outlives not.
QAccessibleInterface* MakeAccessibleGrid(QWidget* widget, const GridContent& content);
