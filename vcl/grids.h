// A grid of cells that the program paints itself, with the grid's own current cell and range
// selection, drawn the classic way: a sunken border, 1-pixel lines after every cell.
#pragma once

#include <functional>
#include <memory>

#include "controls.h"
#include "graphics.h"
#include "uitypes.h"
#include "vcl/backend/grid_window.h"

using TGridDrawState = unsigned;
constexpr TGridDrawState gdSelected = 1 << 0;
constexpr TGridDrawState gdFocused = 1 << 1;

// What a grid of equally sized cells does, apart from any window: where each cell lies in the
// client area, which cell is current, the range selected between it and an anchor, and how
// presses, drags and the navigation keys move them. Columns and rows count from 0.
class TGridRules {
 public:
  // The width of the line after each column and below each row.
  static constexpr int LineWidth = 1;

  // What the rules ask of the window that shows the grid.
  class TView {
   public:
    // Part of the client area shows something else now.
    virtual void InvalidateRect(const TRect& Rect) = 0;
    // The current cell shows the focus mark: the grid is its window's active control.
    virtual bool ShowsFocus() const = 0;
    // The current cell moved.
    virtual void CurrentMoved() = 0;

   protected:
    ~TView() = default;
  };

  explicit TGridRules(TView& View) : view_(View) {}

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  void SetColCount(int ColCount);
  void SetRowCount(int RowCount);
  void SetColWidth(int ColWidth);
  void SetRowHeight(int RowHeight);
  // From a column's left edge to the next one's: the column and the line after it.
  int ColPitch() const { return colWidth_ + LineWidth; }
  int RowPitch() const { return rowHeight_ + LineWidth; }

  int Col() const { return col_; }
  int Row() const { return row_; }
  // The cell's rectangle in the client area, without its lines.
  TRect CellRect(int ACol, int ARow) const;
  // The cells with their lines.
  TRect GridRect() const;
  // The cell under a client pixel; false when the pixel lies past the first or last cell.
  bool CellAt(int X, int Y, int& ACol, int& ARow) const;
  bool IsSelected(int ACol, int ARow) const;
  // How the cell is drawn: selected, and focused while the view shows the focus.
  TGridDrawState DrawState(int ACol, int ARow) const;

  // A press at a client pixel: a single press of the left button on a cell makes it current, or
  // with Shift moves the selection's other corner to it, and starts a drag.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  // While a drag holds the left button, the selection's other corner follows the pointer, kept
  // to the cells.
  void MouseMove(TShiftState Shift, int X, int Y);
  void MouseUp(TMouseButton Button);
  // The arrows move by one cell, Ctrl with Left or Right to the row's end; Home and End to the
  // row's ends, with Ctrl to the grid's corners; Page Up and Page Down to the first and last
  // row, every cell being always in view. Shift extends the selection. False for any other key.
  bool KeyDown(Word Key, TShiftState Shift);

 private:
  // The cells move: where they were and where they are now is painted again.
  void ChangeLayout(int& measure, int value);
  // Moves the current cell; extend keeps the selection's other corner where it was.
  void MoveCurrent(int ACol, int ARow, bool extend);
  void MoveAnchor(int ACol, int ARow);
  void InvalidateSelection();
  // The outline of the current cell, where the focus mark is drawn.
  void InvalidateFocusMark();

  TView& view_;
  int colCount_ = 5;
  int rowCount_ = 5;
  int colWidth_ = 64;
  int rowHeight_ = 24;
  int col_ = 0;
  int row_ = 0;
  int anchorCol_ = 0;
  int anchorRow_ = 0;
  bool dragging_ = false;
};

// The grid's window shows the grid inside a sunken border; the client area, where the cells lie
// and X and Y count from, is the window less the border.
class TDrawGrid : private GridContent, private TGridRules::TView, public TControl {
 public:
  static constexpr int LineWidth = TGridRules::LineWidth;
  static constexpr int BorderWidth = 2;

  explicit TDrawGrid(TForm* AOwner);
  ~TDrawGrid() override;

  void SetColCount(int ColCount);
  void SetRowCount(int RowCount);
  void SetDefaultColWidth(int DefaultColWidth);
  void SetDefaultRowHeight(int DefaultRowHeight);

  // The current cell, 0-based.
  int Col() const override { return rules_.Col(); }
  int Row() const override { return rules_.Row(); }

  // Has the cell painted again as soon as events are handled, and tells assistive technology
  // that its name may have changed.
  void InvalidateCell(int ACol, int ARow);
  // Where OnDrawCell paints, in client pixels; it draws nothing outside a paint.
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
  // What the window asks of the grid.
  int ColCount() const override { return rules_.ColCount(); }
  int RowCount() const override { return rules_.RowCount(); }
  TRect CellBounds(int ACol, int ARow) const override;
  String CellName(int ACol, int ARow) const override;
  void Paint(Painter& painter, const std::vector<TRect>& dirty) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button) override { rules_.MouseUp(Button); }
  bool KeyDown(Word Key, TShiftState Shift) override { return rules_.KeyDown(Key, Shift); }
  void FocusChanged(bool withTheForm) override;
  void AfterFocusGained() override { TellFocusedCell(); }

  // What the rules ask of the window, in client pixels.
  void InvalidateRect(const TRect& Rect) override;
  bool ShowsFocus() const override { return window_.IsActiveControl(); }
  void CurrentMoved() override { TellFocusedCell(); }

  // Tells assistive technology that the current cell has the focus, while the grid has it and
  // no press is being handled.
  void TellFocusedCell();
  // Tells assistive technology what a press did to the current cell: moved the focus to it, or
  // renamed it by a pick or a swap. A screen reader may take the cell under the pointer for the
  // focused one before it hears of the focus, and then stays silent about it: the cell's new
  // name is what it speaks then.
  void TellPressedCell();

  // The client area in the window's pixels.
  TRect ClientRect() const;
  void DrawLines();
  void DrawCell(int ACol, int ARow);

  GridWindow& window_;
  TGridRules rules_;
  TCanvas canvas_;
  // A press tells of the current cell once, when it has been handled.
  bool pressing_ = false;
  // The cell whose focus was told of last, and its name then.
  int toldCol_ = -1;
  int toldRow_ = -1;
  String toldName_;
};
