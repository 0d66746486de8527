// The grid's rules, and the draw grid that paints them in its window, takes the window's input
// and calls the program's handlers through the guard.
#include "grids.h"

#include <algorithm>

#include "vcl/backend/application.h"
#include "vcl/guard.h"

void TGridRules::SetColCount(int ColCount) {
  ChangeLayout(colCount_, ColCount);
}

void TGridRules::SetRowCount(int RowCount) {
  ChangeLayout(rowCount_, RowCount);
}

void TGridRules::SetColWidth(int ColWidth) {
  ChangeLayout(colWidth_, ColWidth);
}

void TGridRules::SetRowHeight(int RowHeight) {
  ChangeLayout(rowHeight_, RowHeight);
}

// The measure is a reference to one of the four layout fields, and GridRect() is computed from
// those fields, so the two calls cover different areas. Going from 5 columns to 3 at the default
// width, the first covers 5 * 65 = 325 pixels and the second 195; without the first, the vacated
// strip would keep its old cells.
void TGridRules::ChangeLayout(int& measure, int value) {
  view_.InvalidateRect(GridRect());
  measure = value;
  view_.InvalidateRect(GridRect());
}

// Right and Bottom are exclusive. With the default sizes, cell (2, 1) is {130, 25, 194, 49}, and
// its lines lie at x = 194 and y = 49.
TRect TGridRules::CellRect(int ACol, int ARow) const {
  const int left = ACol * ColPitch();
  const int top = ARow * RowPitch();
  return {left, top, left + colWidth_, top + rowHeight_};
}

TRect TGridRules::GridRect() const {
  return {0, 0, colCount_ * ColPitch(), rowCount_ * RowPitch()};
}

bool TGridRules::CellAt(int X, int Y, int& ACol, int& ARow) const {
  // Division rounds toward zero, so without this test x = -1 would land in column 0. A pixel on a
  // line counts for the cell before it: 64 / 65 is 0.
  if (X < 0 || Y < 0) {
    return false;
  }
  ACol = X / ColPitch();
  ARow = Y / RowPitch();
  return ACol < colCount_ && ARow < rowCount_;
}

bool TGridRules::IsSelected(int ACol, int ARow) const {
  return ACol >= std::min(col_, anchorCol_) && ACol <= std::max(col_, anchorCol_) &&
         ARow >= std::min(row_, anchorRow_) && ARow <= std::max(row_, anchorRow_);
}

// The current cell is one corner of the selection, so a focused cell carries both flags.
TGridDrawState TGridRules::DrawState(int ACol, int ARow) const {
  const bool focused = ACol == col_ && ARow == row_ && view_.ShowsFocus();
  return (IsSelected(ACol, ARow) ? gdSelected : 0) | (focused ? gdFocused : 0);
}

void TGridRules::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  int col = 0;
  int row = 0;
  // CellAt comes last because it fills col and row. The second press of a double click stops here
  // and neither moves anything nor starts a drag.
  if (Button != mbLeft || Shift & ssDouble || !CellAt(X, Y, col, row)) {
    return;
  }
  if (Shift & ssShift) {
    MoveAnchor(col, row);
  } else {
    MoveCurrent(col, row, false);
  }
  dragging_ = true;
}

void TGridRules::MouseMove(TShiftState Shift, int X, int Y) {
  if (!dragging_ || !(Shift & ssLeft)) {
    return;
  }
  // A pointer outside the grid picks the nearest edge cell: with 5 columns, x = 1000 gives 15,
  // clamped to 4. std::clamp needs its bounds in order, so there must be at least one column and
  // one row.
  MoveAnchor(std::clamp(X / ColPitch(), 0, colCount_ - 1),
             std::clamp(Y / RowPitch(), 0, rowCount_ - 1));
}

void TGridRules::MouseUp(TMouseButton Button) {
  if (Button == mbLeft) {
    dragging_ = false;
  }
}

// The cases may step outside the grid, and the clamp at the end brings them back. A navigation key
// counts as handled even where the current cell can't go further.
bool TGridRules::KeyDown(Word Key, TShiftState Shift) {
  const bool ctrl = Shift & ssCtrl;
  const int lastCol = colCount_ - 1;
  const int lastRow = rowCount_ - 1;
  int col = col_;
  int row = row_;
  switch (Key) {
    case vkLeft:
      col = ctrl ? 0 : col - 1;
      break;
    case vkRight:
      col = ctrl ? lastCol : col + 1;
      break;
    case vkUp:
      row -= 1;
      break;
    case vkDown:
      row += 1;
      break;
    case vkHome:
      col = 0;
      row = ctrl ? 0 : row;
      break;
    case vkEnd:
      col = lastCol;
      row = ctrl ? lastRow : row;
      break;
    case vkPrior:
      row = 0;
      break;
    case vkNext:
      row = lastRow;
      break;
    default:
      return false;
  }
  MoveCurrent(std::clamp(col, 0, lastCol), std::clamp(row, 0, lastRow), Shift & ssShift);
  return true;
}

void TGridRules::MoveCurrent(int ACol, int ARow, bool extend) {
  // With a range selected, a plain move to the cell that is already current still goes on, because
  // it must shrink the range to that cell.
  if (ACol == col_ && ARow == row_ && (extend || (ACol == anchorCol_ && ARow == anchorRow_))) {
    return;
  }
  // From one focused cell to another only the focus mark moves: the cells' backgrounds stay.
  const bool onlyTheMarkMoves =
      !extend && col_ == anchorCol_ && row_ == anchorRow_ && view_.ShowsFocus();
  // Chosen once from the old state, then run before and after the fields change, since both
  // functions read them. The outline is enough only while a single focused cell moves: DrawCell
  // gives it the plain background, whereas an unfocused current cell is highlighted and needs
  // repainting whole.
  const auto invalidate =
      onlyTheMarkMoves ? &TGridRules::InvalidateFocusMark : &TGridRules::InvalidateSelection;
  (this->*invalidate)();
  col_ = ACol;
  row_ = ARow;
  if (!extend) {
    anchorCol_ = ACol;
    anchorRow_ = ARow;
  }
  (this->*invalidate)();
  // Comes after the fields are set, because the view reads the new cell back through Col() and
  // Row().
  view_.CurrentMoved();
}

// The current cell stays put, so the view gets no CurrentMoved. Both the old and the new range are
// invalidated, as the selection may shrink as well as grow.
void TGridRules::MoveAnchor(int ACol, int ARow) {
  if (ACol == anchorCol_ && ARow == anchorRow_) {
    return;
  }
  InvalidateSelection();
  anchorCol_ = ACol;
  anchorRow_ = ARow;
  InvalidateSelection();
}

void TGridRules::InvalidateSelection() {
  const TRect first = CellRect(std::min(col_, anchorCol_), std::min(row_, anchorRow_));
  const TRect last = CellRect(std::max(col_, anchorCol_), std::max(row_, anchorRow_));
  view_.InvalidateRect({first.Left, first.Top, last.Right, last.Bottom});
}

// Four strips one pixel thick, leaving the cell's inside alone. For cell (0, 0) at the default
// sizes they lie at y = 0, y = 23, x = 0 and x = 63.
void TGridRules::InvalidateFocusMark() {
  const TRect cell = CellRect(col_, row_);
  view_.InvalidateRect({cell.Left, cell.Top, cell.Right, cell.Top + 1});
  view_.InvalidateRect({cell.Left, cell.Bottom - 1, cell.Right, cell.Bottom});
  view_.InvalidateRect({cell.Left, cell.Top, cell.Left + 1, cell.Bottom});
  view_.InvalidateRect({cell.Right - 1, cell.Top, cell.Right, cell.Bottom});
}

namespace {

// The grid's own colour, the system window colour.
constexpr TColor kGridColor = clWindow;

}  // namespace

TDrawGrid::TDrawGrid(TForm* AOwner)
    : TControl(AOwner, MakeGridWindow(*this)),
      window_(static_cast<GridWindow&>(Handle())),
      rules_(*this) {}

TDrawGrid::~TDrawGrid() = default;

void TDrawGrid::SetColCount(int ColCount) {
  rules_.SetColCount(ColCount);
}

void TDrawGrid::SetRowCount(int RowCount) {
  rules_.SetRowCount(RowCount);
}

void TDrawGrid::SetDefaultColWidth(int DefaultColWidth) {
  rules_.SetColWidth(DefaultColWidth);
}

void TDrawGrid::SetDefaultRowHeight(int DefaultRowHeight) {
  rules_.SetRowHeight(DefaultRowHeight);
}

// The pressed cell's new name is told once the press is handled, after its focus.
void TDrawGrid::InvalidateCell(int ACol, int ARow) {
  InvalidateRect(rules_.CellRect(ACol, ARow));
  // During a press only the current cell's renaming waits, for TellPressedCell; other cells are
  // told at once.
  if (!pressing_ || ACol != Col() || ARow != Row()) {
    window_.TellRenamed(ACol, ARow);
  }
}

void TDrawGrid::TellFocusedCell() {
  if (!window_.HasFocus() || pressing_) {
    return;
  }
  // Remembered so that TellPressedCell can tell a moved focus from a mere change of name.
  toldCol_ = Col();
  toldRow_ = Row();
  toldName_ = CellName(Col(), Row());
  window_.TellFocused(Col(), Row());
}

void TDrawGrid::TellPressedCell() {
  if (!window_.HasFocus()) {
    return;
  }
  // The told cell starts at (-1, -1), so the first press with the focus counts as a move if
  // nothing was told before.
  const bool moved = Col() != toldCol_ || Row() != toldRow_;
  const String name = CellName(Col(), Row());
  if (moved) {
    window_.TellFocused(Col(), Row());
  }
  if (moved || name != toldName_) {
    window_.TellRenamed(Col(), Row());
  }
  toldCol_ = Col();
  toldRow_ = Row();
  toldName_ = name;
}

TRect TDrawGrid::ClientRect() const {
  return {BorderWidth, BorderWidth, Width() - BorderWidth, Height() - BorderWidth};
}

TRect TDrawGrid::CellBounds(int ACol, int ARow) const {
  return rules_.CellRect(ACol, ARow).Moved(BorderWidth, BorderWidth);
}

String TDrawGrid::CellName(int ACol, int ARow) const {
  String name;
  if (OnGetCellName) {
    // The window asks through a const method, but handlers take a plain Sender, hence the cast.
    // Without a handler the name stays empty.
    RunHandler([&] { name = OnGetCellName(const_cast<TDrawGrid*>(this), ACol, ARow); });
  }
  return name;
}

void TDrawGrid::InvalidateRect(const TRect& Rect) {
  window_.InvalidateRect(Rect.Moved(BorderWidth, BorderWidth));
}

// The border is drawn in window pixels before EnterClient; everything after it uses client pixels,
// which is why the dirty parts are shifted. Background, lines and cells follow in that order, and
// a cell touched by any dirty part is drawn whole. The canvas holds the painter only for the
// length of this call.
void TDrawGrid::Paint(Painter& painter, const std::vector<TRect>& dirty) {
  canvas_.SetHandle(&painter);
  canvas_.DrawSunkenEdge({0, 0, Width(), Height()});
  const TRect client = ClientRect();
  painter.EnterClient(client);
  std::vector<TRect> inClient;
  canvas_.Brush.Color = kGridColor;
  for (const TRect& part : dirty) {
    inClient.push_back(part.Moved(-client.Left, -client.Top));
    canvas_.FillRect(inClient.back());
  }
  DrawLines();
  for (int row = 0; row < rules_.RowCount(); ++row) {
    for (int col = 0; col < rules_.ColCount(); ++col) {
      const TRect cell = rules_.CellRect(col, row);
      if (std::any_of(inClient.begin(), inClient.end(),
                      [&](const TRect& part) { return part.IntersectsWith(cell); })) {
        DrawCell(col, row);
      }
    }
  }
  canvas_.SetHandle(nullptr);
}

// Lines that would vanish into a silver grid turn grey.
void TDrawGrid::DrawLines() {
  canvas_.Brush.Color = SchemeColor(kGridColor) == clSilver ? clGray : clSilver;
  const TRect grid = rules_.GridRect();
  constexpr int line = LineWidth;
  for (int col = 1; col <= rules_.ColCount(); ++col) {
    // Each line is the last pixel of its pitch: for column 1 at the default width, right is 65 and
    // the strip covers x = 64.
    const int right = col * rules_.ColPitch();
    canvas_.FillRect({right - line, 0, right, grid.Bottom});
  }
  for (int row = 1; row <= rules_.RowCount(); ++row) {
    const int bottom = row * rules_.RowPitch();
    canvas_.FillRect({0, bottom - line, grid.Right, bottom});
  }
}

void TDrawGrid::DrawCell(int ACol, int ARow) {
  const TRect rect = rules_.CellRect(ACol, ARow);
  const TGridDrawState state = rules_.DrawState(ACol, ARow);
  const bool highlighted = state & gdSelected && !(state & gdFocused);
  canvas_.Brush.Color = highlighted ? clHighlight : kGridColor;
  canvas_.FillRect(rect);
  if (OnDrawCell) {
    RunHandler([&] { OnDrawCell(this, ACol, ARow, rect, state); });
  }
  // Drawn after the handler, because the mark inverts the pixels it finds and the handler's
  // painting would otherwise cover it.
  if (state & gdFocused) {
    canvas_.DrawFocusRect(rect);
  }
}

// Outside the client area (on the border, or elsewhere while the window holds the mouse) only
// a press made while the left button pressed in the grid is still down counts.
void TDrawGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TRect client = ClientRect();
  const bool inside = X >= client.Left && X < client.Right && Y >= client.Top && Y < client.Bottom;
  const bool leftHeld = Shift & ssLeft && Button != mbLeft;
  if (!inside && !leftHeld) {
    return;
  }
  const int x = X - client.Left;
  const int y = Y - client.Top;
  // Set across both the rules and the handler, so that whatever they do to the current cell is
  // told once, by TellPressedCell.
  pressing_ = true;
  rules_.MouseDown(Button, Shift, x, y);
  if (OnMouseDown) {
    RunHandler([&] { OnMouseDown(this, Button, Shift, x, y); });
  }
  pressing_ = false;
  TellPressedCell();
}

void TDrawGrid::MouseMove(TShiftState Shift, int X, int Y) {
  // No bounds check is needed here: the rules ignore moves without a drag and clamp the others to
  // the cells.
  rules_.MouseMove(Shift, X - BorderWidth, Y - BorderWidth);
}

// The focus mark follows the form's active control, not the form's activation.
void TDrawGrid::FocusChanged(bool withTheForm) {
  if (!withTheForm) {
    // The whole cell is repainted, not just its outline, since its background also switches
    // between highlighted and plain.
    InvalidateCell(Col(), Row());
  }
}
