// The draw grid over its widget: the program's handlers, called through the guard.
#include "grids.h"

#include <QAccessible>
#include <QPainter>

#include "vcl/qt/accessible_grid.h"
#include "vcl/qt/convert.h"
#include "vcl/qt/gridwidget.h"
#include "vcl/qt/guard.h"
#include "vcl/qt/library_access.h"

TDrawGrid::TDrawGrid(TForm* AOwner) : TControl(AOwner, new GridWidget) {
  [[maybe_unused]] static const bool accessible =
      (QAccessible::installFactory(&AccessibleGrid), true);
  GridWidget& widget = Widget();
  widget.OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& cell,
                             TGridDrawState state) {
    if (!OnDrawCell) {
      return;
    }
    const CanvasPainting painting(canvas_, painter);
    const TRect rect{cell.left(), cell.top(), cell.left() + cell.width(),
                     cell.top() + cell.height()};
    RunHandler([&] { OnDrawCell(this, col, row, rect, state); });
  };
  widget.OnMouseDown = [this](TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) {
      RunHandler([&] { OnMouseDown(this, button, shift, x, y); });
    }
  };
  widget.OnCellName = [this](int col, int row) {
    String name;
    if (OnGetCellName) {
      RunHandler([&] { name = OnGetCellName(this, col, row); });
    }
    return ToQString(name);
  };
}

GridWidget& TDrawGrid::Widget() const {
  return *static_cast<GridWidget*>(Handle());
}

void TDrawGrid::SetColCount(int ColCount) {
  Widget().SetColCount(ColCount);
}

void TDrawGrid::SetRowCount(int RowCount) {
  Widget().SetRowCount(RowCount);
}

void TDrawGrid::SetDefaultColWidth(int DefaultColWidth) {
  Widget().SetColWidth(DefaultColWidth);
}

void TDrawGrid::SetDefaultRowHeight(int DefaultRowHeight) {
  Widget().SetRowHeight(DefaultRowHeight);
}

int TDrawGrid::Col() const {
  return Widget().CurrentCol();
}

int TDrawGrid::Row() const {
  return Widget().CurrentRow();
}

void TDrawGrid::InvalidateCell(int ACol, int ARow) {
  Widget().InvalidateCell(ACol, ARow);
}
