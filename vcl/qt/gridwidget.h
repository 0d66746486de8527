// The widget behind a draw grid: its sunken border, the mouse and the keys turned into the grid's
// raw input, painting that the grid does, and what assistive technology hears of the cells.
#pragma once

#include <QWidget>

#include "vcl/qt/accessible_grid.h"
#include "vcl/uitypes.h"

// The grid that a GridWidget shows, which keeps the grid's rules; all pixels are client pixels,
// inside the border.
class GridCells {
 public:
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  virtual int CurrentCol() const = 0;
  virtual int CurrentRow() const = 0;
  // The cell's rectangle, without its lines.
  virtual QRect CellRect(int col, int row) const = 0;
  virtual QString CellName(int col, int row) const = 0;

  // Paints what lies in dirty, with painter's origin at the client area's top left.
  virtual void PaintClient(QPainter& painter, const QRegion& dirty) = 0;
  virtual void ButtonPressed(TMouseButton button, TShiftState shift, int x, int y) = 0;
  virtual void PointerMoved(TShiftState shift, int x, int y) = 0;
  virtual void ButtonReleased(TMouseButton button) = 0;
  // False for a key that the grid leaves to the window, such as Tab.
  virtual bool KeyPressed(Word key, TShiftState shift) = 0;

 protected:
  ~GridCells() = default;
};

class GridWidget : public QWidget, public AccessibleGridSource {
 public:
  explicit GridWidget(GridCells& cells);

  int ColCount() const override { return cells_.ColCount(); }
  int RowCount() const override { return cells_.RowCount(); }
  int CurrentCol() const override { return cells_.CurrentCol(); }
  int CurrentRow() const override { return cells_.CurrentRow(); }
  QRect CellInWidget(int col, int row) const override;
  QString CellName(int col, int row) const override { return cells_.CellName(col, row); }

  // Has part of the client area painted again as soon as events are handled.
  void InvalidateClient(const QRect& rect);
  // Has the cell painted again, and tells assistive technology that its name may have changed.
  void InvalidateCell(int col, int row);
  // The grid is its window's active control, whose current cell shows the focus mark.
  bool IsActiveControl() const;
  // Tells assistive technology that the current cell has the focus, while the grid has it and
  // no press is being handled.
  void AnnounceFocusedCell();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override { Press(*event, false); }
  // The second press of a double click comes as this event instead of a press.
  void mouseDoubleClickEvent(QMouseEvent* event) override { Press(*event, true); }
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override { FocusChanged(*event); }
  void focusOutEvent(QFocusEvent* event) override { FocusChanged(*event); }

 private:
  // The client area in client pixels: the widget less its border.
  QRect ClientArea() const;
  QPoint ClientPoint(const QMouseEvent& event) const;
  void Press(const QMouseEvent& event, bool isDouble);
  void FocusChanged(const QFocusEvent& event);
  // Tells assistive technology what a press did to the current cell: moved the focus to it, or
  // renamed it by a pick or a swap.
  void AnnouncePressedCell();

  GridCells& cells_;
  // A press tells of the current cell once, when it has been handled.
  bool pressing_ = false;
  // The cell whose focus was told of last, and its name then.
  int announcedIndex_ = -1;
  QString announcedName_;
};
