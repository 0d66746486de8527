// A grid of cells that the program paints itself, with the grid's own current cell and range
// selection, drawn the classic way: a sunken border, 1-pixel lines after every cell.
#pragma once

#include <functional>

#include "controls.h"
#include "graphics.h"

class GridWidget;

using TGridDrawState = unsigned;
constexpr TGridDrawState gdSelected = 1 << 0;
constexpr TGridDrawState gdFocused = 1 << 1;

class TDrawGrid : public TControl {
 public:
  // The width of the line after each column and below each row.
  static constexpr int LineWidth = 1;

  explicit TDrawGrid(TForm* AOwner);

  void SetColCount(int ColCount);
  void SetRowCount(int RowCount);
  void SetDefaultColWidth(int DefaultColWidth);
  void SetDefaultRowHeight(int DefaultRowHeight);

  // The current cell, 0-based.
  int Col() const;
  int Row() const;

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
  GridWidget& Widget() const;

  TCanvas canvas_;
};
