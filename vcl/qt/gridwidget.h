// The widget behind the draw grid: its cells, current cell and range selection, how it paints
// them and how it takes the mouse and the keys.
#pragma once

#include <QWidget>

#include <functional>

#include "vcl/grids.h"
#include "vcl/qt/accessible_grid.h"

class GridWidget : public QWidget, public AccessibleGridSource {
 public:
  GridWidget();

  void SetColCount(int colCount);
  void SetRowCount(int rowCount);
  void SetColWidth(int colWidth);
  void SetRowHeight(int rowHeight);

  int ColCount() const override { return colCount_; }
  int RowCount() const override { return rowCount_; }
  int CurrentCol() const override { return col_; }
  int CurrentRow() const override { return row_; }
  QRect CellInWidget(int col, int row) const override;
  QString CellName(int col, int row) const override;

  // The cell's rectangle in client pixels, without the grid lines.
  QRect CellRect(int col, int row) const;
  // Has the cell painted again as soon as events are handled, and tells assistive technology
  // that its name may have changed.
  void InvalidateCell(int col, int row);

  // After the grid has filled the cell's background; the grid draws its focus mark afterwards.
  std::function<void(QPainter& painter, int col, int row, const QRect& cell, TGridDrawState state)>
      OnDrawCell;
  // A button went down at a client pixel.
  std::function<void(TMouseButton button, TShiftState shift, int x, int y)> OnMouseDown;
  std::function<QString(int col, int row)> OnCellName;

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
  void DrawLines(QPainter& painter, const QColor& color) const;
  void DrawCell(QPainter& painter, int col, int row);

  // The cell under a client pixel, or false when the pixel is past the last cell.
  bool CellAt(int x, int y, int& col, int& row) const;
  bool IsSelected(int col, int row) const;
  // Moves the current cell; extend keeps the selection's other corner where it was.
  void MoveCurrent(int col, int row, bool extend);
  void MoveAnchor(int col, int row);
  void InvalidateSelection();
  // The outline of the current cell, where the focus mark is drawn.
  void InvalidateFocusMark();
  bool IsActiveControl() const;
  // Tells assistive technology that the current cell has the focus, while the grid has it and
  // no press is being handled.
  void AnnounceFocusedCell();
  // Tells assistive technology what a press did to the current cell: moved the focus to it, or
  // renamed it by a pick or a swap.
  void AnnouncePressedCell();

  int colCount_ = 5;
  int rowCount_ = 5;
  int colWidth_ = 64;
  int rowHeight_ = 24;
  int col_ = 0;
  int row_ = 0;
  int anchorCol_ = 0;
  int anchorRow_ = 0;
  bool selecting_ = false;
  // A press tells of the current cell once, when it has been handled.
  bool pressing_ = false;
  // The cell whose focus was told of last, and its name then.
  int announcedIndex_ = -1;
  QString announcedName_;
};
