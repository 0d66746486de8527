// A grid of cells that the program paints itself, with the grid's own current cell and range
// selection, drawn the classic way: a sunken border, 1-pixel lines after every cell.
#pragma once

#include <functional>

#include "controls.h"
#include "graphics.h"

class GridWidget;
class QPainter;

using TGridDrawState = unsigned;
constexpr TGridDrawState gdSelected = 1 << 0;
constexpr TGridDrawState gdFocused = 1 << 1;

class TDrawGrid : public TControl {
 public:
  explicit TDrawGrid(TForm* AOwner);

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  void SetColCount(int ColCount);
  void SetRowCount(int RowCount);
  void SetDefaultColWidth(int DefaultColWidth);
  void SetDefaultRowHeight(int DefaultRowHeight);
  void SetColor(TColor Color);

  // The current cell, 0-based.
  int Col() const { return col_; }
  int Row() const { return row_; }

  // The cell's rectangle in client pixels, without the grid lines.
  TRect CellRect(int ACol, int ARow) const;
  // Has the cell painted again as soon as events are handled, and tells assistive technology
  // that its name may have changed.
  void InvalidateCell(int ACol, int ARow);
  // Where OnDrawCell paints; it draws nothing outside a paint.
  TCanvas& Canvas() { return canvas_; }

  // After the grid has filled the cell's background; the grid draws its focus mark afterwards.
  std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>
      OnDrawCell;
  // For every button press in the client area, the second press of a double click included,
  // and, while the left button pressed in the grid is held, for presses anywhere: X and Y are
  // client pixels and may then lie outside.
  std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>
      OnMouseDown;
  // What assistive technology reads out for a cell, the grid being a table of them.
  std::function<String(TObject* Sender, int ACol, int ARow)> OnGetCellName;

 private:
  friend class GridWidget;

  // The cell under a client pixel, or false when the pixel is past the last cell.
  bool CellAt(int X, int Y, int& ACol, int& ARow) const;
  // Moves the current cell; Extend keeps the selection's other corner where it was.
  void MoveCurrent(int ACol, int ARow, bool Extend);
  void MoveAnchor(int ACol, int ARow);
  void InvalidateSelection();
  // The outline of the current cell, where the focus mark is drawn.
  void InvalidateFocusMark();
  bool IsActiveControl() const;
  // Tells assistive technology that the current cell has the focus, while the grid has it.
  void AnnounceFocusedCell();
  // Points the canvas at the painter of a paint under way, or at nothing.
  void SetPainter(QPainter* painter) { canvas_.painter_ = painter; }

  int colCount_ = 5;
  int rowCount_ = 5;
  int colWidth_ = 64;
  int rowHeight_ = 24;
  TColor color_ = clWindow;
  int col_ = 0;
  int row_ = 0;
  int anchorCol_ = 0;
  int anchorRow_ = 0;
  TCanvas canvas_;
};
