// The grid's rules, and the draw grid that paints them over its widget and calls the program's
// handlers through the guard.
#include "grids.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include "vcl/qt/accessible_grid.h"
#include "vcl/qt/convert.h"
#include "vcl/qt/gridwidget.h"
#include "vcl/qt/guard.h"
#include "vcl/qt/library_access.h"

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

void TGridRules::ChangeLayout(int& measure, int value) {
  view_.InvalidateRect(GridRect());
  measure = value;
  view_.InvalidateRect(GridRect());
}

TRect TGridRules::CellRect(int ACol, int ARow) const {
  const int left = ACol * ColPitch();
  const int top = ARow * RowPitch();
  return {left, top, left + colWidth_, top + rowHeight_};
}

TRect TGridRules::GridRect() const {
  return {0, 0, colCount_ * ColPitch(), rowCount_ * RowPitch()};
}

bool TGridRules::CellAt(int X, int Y, int& ACol, int& ARow) const {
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

TGridDrawState TGridRules::DrawState(int ACol, int ARow) const {
  const bool focused = ACol == col_ && ARow == row_ && view_.ShowsFocus();
  return (IsSelected(ACol, ARow) ? gdSelected : 0) | (focused ? gdFocused : 0);
}

void TGridRules::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  int col = 0;
  int row = 0;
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
  MoveAnchor(std::clamp(X / ColPitch(), 0, colCount_ - 1),
             std::clamp(Y / RowPitch(), 0, rowCount_ - 1));
}

void TGridRules::MouseUp(TMouseButton Button) {
  if (Button == mbLeft) {
    dragging_ = false;
  }
}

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
  if (ACol == col_ && ARow == row_ && (extend || (ACol == anchorCol_ && ARow == anchorRow_))) {
    return;
  }
  // From one focused cell to another only the focus mark moves: the cells' backgrounds stay.
  const bool onlyTheMarkMoves =
      !extend && col_ == anchorCol_ && row_ == anchorRow_ && view_.ShowsFocus();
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
  view_.CurrentMoved();
}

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

// The dotted mark of the focused cell, as the platform draws a focus rectangle: a checkered
// brush inverting every other pixel of the outline, those whose coordinates add up to an even
// number, along its four edges. The checks are logical pixels, whole at any scale.
void DrawFocusRect(QPainter& painter, const QRect& rect) {
  static const QBrush dots = [] {
    QImage checks(2, 2, QImage::Format_ARGB32);
    checks.fill(Qt::transparent);
    checks.setPixel(0, 0, qRgb(255, 255, 255));
    checks.setPixel(1, 1, qRgb(255, 255, 255));
    return QBrush(checks);
  }();
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.fillRect(rect.left(), rect.top(), rect.width(), 1, dots);
  painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, dots);
  painter.fillRect(rect.left(), rect.top() + 1, 1, rect.height() - 2, dots);
  painter.fillRect(rect.right(), rect.top() + 1, 1, rect.height() - 2, dots);
  painter.restore();
}

}  // namespace

struct TDrawGrid::Bridge : GridCells, TGridRules::TView {
  explicit Bridge(TDrawGrid& grid) : grid(grid), rules(*this) {}

  GridWidget& Widget() const { return *static_cast<GridWidget*>(LibraryAccess::Widget(grid)); }

  int ColCount() const override { return rules.ColCount(); }
  int RowCount() const override { return rules.RowCount(); }
  int CurrentCol() const override { return rules.Col(); }
  int CurrentRow() const override { return rules.Row(); }
  QRect CellRect(int col, int row) const override { return ToQRect(rules.CellRect(col, row)); }
  QString CellName(int col, int row) const override;
  void PaintClient(QPainter& painter, const QRegion& dirty) override;
  void ButtonPressed(TMouseButton button, TShiftState shift, int x, int y) override;
  void PointerMoved(TShiftState shift, int x, int y) override { rules.MouseMove(shift, x, y); }
  void ButtonReleased(TMouseButton button) override { rules.MouseUp(button); }
  bool KeyPressed(Word key, TShiftState shift) override { return rules.KeyDown(key, shift); }

  void InvalidateRect(const TRect& rect) override { Widget().InvalidateClient(ToQRect(rect)); }
  bool ShowsFocus() const override { return Widget().IsActiveControl(); }
  void CurrentMoved() override { Widget().AnnounceFocusedCell(); }

  void DrawLines(QPainter& painter, const QColor& color) const;
  void DrawCell(QPainter& painter, int col, int row);

  TDrawGrid& grid;
  TGridRules rules;
};

QString TDrawGrid::Bridge::CellName(int col, int row) const {
  String name;
  if (grid.OnGetCellName) {
    RunHandler([&] { name = grid.OnGetCellName(&grid, col, row); });
  }
  return ToQString(name);
}

void TDrawGrid::Bridge::PaintClient(QPainter& painter, const QRegion& dirty) {
  const QPalette& palette = Widget().palette();
  const QColor background = ToQColor(kGridColor, palette);
  for (const QRect& part : dirty) {
    painter.fillRect(part, background);
  }
  // Lines that would vanish into a silver grid turn grey.
  const QColor silver = ToQColor(clSilver, palette);
  DrawLines(painter, background == silver ? ToQColor(clGray, palette) : silver);
  for (int row = 0; row < rules.RowCount(); ++row) {
    for (int col = 0; col < rules.ColCount(); ++col) {
      if (dirty.intersects(CellRect(col, row))) {
        DrawCell(painter, col, row);
      }
    }
  }
}

void TDrawGrid::Bridge::DrawLines(QPainter& painter, const QColor& color) const {
  const TRect grid = rules.GridRect();
  constexpr int line = TGridRules::LineWidth;
  for (int col = 1; col <= rules.ColCount(); ++col) {
    painter.fillRect(col * rules.ColPitch() - line, 0, line, grid.Bottom, color);
  }
  for (int row = 1; row <= rules.RowCount(); ++row) {
    painter.fillRect(0, row * rules.RowPitch() - line, grid.Right, line, color);
  }
}

void TDrawGrid::Bridge::DrawCell(QPainter& painter, int col, int row) {
  const TRect rect = rules.CellRect(col, row);
  const TGridDrawState state = rules.DrawState(col, row);
  const bool highlighted = state & gdSelected && !(state & gdFocused);
  painter.fillRect(ToQRect(rect),
                   ToQColor(highlighted ? clHighlight : kGridColor, Widget().palette()));
  if (grid.OnDrawCell) {
    painter.save();
    const CanvasPainting painting(grid.canvas_, painter);
    RunHandler([&] { grid.OnDrawCell(&grid, col, row, rect, state); });
    painter.restore();
  }
  if (state & gdFocused) {
    DrawFocusRect(painter, ToQRect(rect));
  }
}

void TDrawGrid::Bridge::ButtonPressed(TMouseButton button, TShiftState shift, int x, int y) {
  rules.MouseDown(button, shift, x, y);
  if (grid.OnMouseDown) {
    RunHandler([&] { grid.OnMouseDown(&grid, button, shift, x, y); });
  }
}

TDrawGrid::TDrawGrid(TForm* AOwner) : TControl(AOwner), bridge_(std::make_unique<Bridge>(*this)) {
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleGrid), true);
  SetNative(std::make_unique<NativeControl>(new GridWidget(*bridge_)));
}

TDrawGrid::~TDrawGrid() = default;

void TDrawGrid::SetColCount(int ColCount) {
  bridge_->rules.SetColCount(ColCount);
}

void TDrawGrid::SetRowCount(int RowCount) {
  bridge_->rules.SetRowCount(RowCount);
}

void TDrawGrid::SetDefaultColWidth(int DefaultColWidth) {
  bridge_->rules.SetColWidth(DefaultColWidth);
}

void TDrawGrid::SetDefaultRowHeight(int DefaultRowHeight) {
  bridge_->rules.SetRowHeight(DefaultRowHeight);
}

int TDrawGrid::Col() const {
  return bridge_->rules.Col();
}

int TDrawGrid::Row() const {
  return bridge_->rules.Row();
}

void TDrawGrid::InvalidateCell(int ACol, int ARow) {
  bridge_->Widget().InvalidateCell(ACol, ARow);
}
