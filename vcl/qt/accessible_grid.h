// What assistive technology sees of a grid of cells: a plain container of items named by the
// program, the current one focused while the grid has the focus. Not a table: a screen reader reads
// a table's whole row whenever the row changes, and takes a table cell's new name for noise.
#pragma once

#include <QAccessibleInterface>
#include <QRect>
#include <QString>

// What a grid widget tells of itself to assistive technology.
class AccessibleGridSource {
 public:
  virtual ~AccessibleGridSource();

  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  // The grid's current cell, where its focus mark is.
  virtual int CurrentCol() const = 0;
  virtual int CurrentRow() const = 0;
  // A cell's rectangle in the widget's pixels.
  virtual QRect CellInWidget(int col, int row) const = 0;
  virtual QString CellName(int col, int row) const = 0;
};

// A container for a widget that is a AccessibleGridSource; null for any other object. A factory for
// QAccessible.
QAccessibleInterface* AccessibleGrid(const QString& className, QObject* object);
