// The draw grid over a QWidget that paints and handles input itself.
#include "grids.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

#include "qtglue.h"

namespace {

// The sunken border around the client area.
constexpr int kBorder = 2;
constexpr int kLineWidth = 1;

// The dotted mark of the focused cell: every other pixel of its outline, inverted.
void DrawFocusRect(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  auto dot = [&](int x, int y) {
    if ((x + y) % 2 == 0) {
      painter.fillRect(x, y, 1, 1, Qt::white);
    }
  };
  for (int x = rect.left(); x <= rect.right(); ++x) {
    dot(x, rect.top());
    dot(x, rect.bottom());
  }
  for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
    dot(rect.left(), y);
    dot(rect.right(), y);
  }
  painter.restore();
}

TMouseButton ToMouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    default:
      return mbLeft;
  }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState shift = 0;
  shift |= modifiers & Qt::ShiftModifier ? ssShift : 0;
  shift |= modifiers & Qt::ControlModifier ? ssCtrl : 0;
  shift |= modifiers & Qt::AltModifier ? ssAlt : 0;
  shift |= buttons & Qt::LeftButton ? ssLeft : 0;
  shift |= buttons & Qt::RightButton ? ssRight : 0;
  shift |= buttons & Qt::MiddleButton ? ssMiddle : 0;
  return shift;
}

}  // namespace

class GridWidget : public QWidget {
 public:
  explicit GridWidget(TDrawGrid& grid) : grid_(grid) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // The client area in client pixels: the widget less its border.
  QRect ClientArea() const { return QRect(0, 0, width() - 2 * kBorder, height() - 2 * kBorder); }

  TDrawGrid& Grid() const { return grid_; }
  // A cell's rectangle in the widget's pixels.
  QRect CellInWidget(int col, int row) const {
    return ToQRect(grid_.CellRect(col, row)).translated(kBorder, kBorder);
  }
  QString CellName(int col, int row) const {
    String name;
    if (grid_.OnGetCellName) {
      RunHandler([&] { name = grid_.OnGetCellName(&grid_, col, row); });
    }
    return ToQString(name);
  }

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
  QPoint ClientPoint(const QMouseEvent& event) const {
    const QPointF position = event.position();
    return QPoint(static_cast<int>(std::floor(position.x())) - kBorder,
                  static_cast<int>(std::floor(position.y())) - kBorder);
  }
  void Press(const QMouseEvent& event, bool isDouble);
  // The focus mark follows the window's active control, not the window's activation.
  void FocusChanged(const QFocusEvent& event) {
    if (event.reason() != Qt::ActiveWindowFocusReason) {
      grid_.InvalidateCell(grid_.col_, grid_.row_);
    }
    if (event.gotFocus()) {
      grid_.AnnounceFocusedCell();
    }
  }
  void DrawLines(QPainter& painter, const QColor& color) const;
  void DrawCell(QPainter& painter, int col, int row);

  TDrawGrid& grid_;
  bool selecting_ = false;
};

void GridWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  qDrawWinPanel(&painter, rect(), palette(), true);
  painter.translate(kBorder, kBorder);
  const QRegion dirty = event->region().translated(-kBorder, -kBorder) & ClientArea();
  painter.setClipRegion(dirty);
  const QColor background = ToQColor(grid_.color_, palette());
  for (const QRect& part : dirty) {
    painter.fillRect(part, background);
  }
  // Lines that would vanish into a silver grid turn grey.
  DrawLines(painter,
            background == QColor(192, 192, 192) ? QColor(128, 128, 128) : QColor(192, 192, 192));
  grid_.SetPainter(&painter);
  for (int row = 0; row < grid_.rowCount_; ++row) {
    for (int col = 0; col < grid_.colCount_; ++col) {
      if (dirty.intersects(ToQRect(grid_.CellRect(col, row)))) {
        DrawCell(painter, col, row);
      }
    }
  }
  grid_.SetPainter(nullptr);
}

void GridWidget::DrawLines(QPainter& painter, const QColor& color) const {
  const int right = grid_.colCount_ * (grid_.colWidth_ + kLineWidth);
  const int bottom = grid_.rowCount_ * (grid_.rowHeight_ + kLineWidth);
  for (int col = 1; col <= grid_.colCount_; ++col) {
    painter.fillRect(col * (grid_.colWidth_ + kLineWidth) - kLineWidth, 0, kLineWidth, bottom,
                     color);
  }
  for (int row = 1; row <= grid_.rowCount_; ++row) {
    painter.fillRect(0, row * (grid_.rowHeight_ + kLineWidth) - kLineWidth, right, kLineWidth,
                     color);
  }
}

void GridWidget::DrawCell(QPainter& painter, int col, int row) {
  const TRect cell = grid_.CellRect(col, row);
  const bool selected = col >= std::min(grid_.col_, grid_.anchorCol_) &&
                        col <= std::max(grid_.col_, grid_.anchorCol_) &&
                        row >= std::min(grid_.row_, grid_.anchorRow_) &&
                        row <= std::max(grid_.row_, grid_.anchorRow_);
  const bool focused = col == grid_.col_ && row == grid_.row_ && grid_.IsActiveControl();
  const TGridDrawState state = (selected ? gdSelected : 0) | (focused ? gdFocused : 0);
  painter.fillRect(ToQRect(cell),
                   ToQColor(selected && !focused ? clHighlight : grid_.color_, palette()));
  if (grid_.OnDrawCell) {
    painter.save();
    RunHandler([&] { grid_.OnDrawCell(&grid_, col, row, cell, state); });
    painter.restore();
  }
  if (focused) {
    DrawFocusRect(painter, ToQRect(cell));
  }
}

void GridWidget::Press(const QMouseEvent& event, bool isDouble) {
  const Qt::MouseButton button = event.button();
  if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) {
    return;
  }
  const QPoint point = ClientPoint(event);
  // Outside the client area (on the border, or elsewhere while the mouse is held by the grid)
  // only a press made while the left button pressed in the grid is still down counts.
  const bool leftHeld = event.buttons() & ~button & Qt::LeftButton;
  if (!ClientArea().contains(point) && !leftHeld) {
    return;
  }
  TShiftState shift = ToShiftState(event.modifiers(), event.buttons());
  int col = 0;
  int row = 0;
  if (button == Qt::LeftButton && !isDouble && grid_.CellAt(point.x(), point.y(), col, row)) {
    if (shift & ssShift) {
      grid_.MoveAnchor(col, row);
    } else {
      grid_.MoveCurrent(col, row, false);
    }
    selecting_ = true;
  }
  if (isDouble) {
    shift |= ssDouble;
  }
  if (grid_.OnMouseDown) {
    RunHandler(
        [&] { grid_.OnMouseDown(&grid_, ToMouseButton(button), shift, point.x(), point.y()); });
  }
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
    return;
  }
  const QPoint point = ClientPoint(*event);
  const int col = std::clamp(point.x() / (grid_.colWidth_ + kLineWidth), 0, grid_.colCount_ - 1);
  const int row = std::clamp(point.y() / (grid_.rowHeight_ + kLineWidth), 0, grid_.rowCount_ - 1);
  grid_.MoveAnchor(col, row);
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    selecting_ = false;
  }
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int lastCol = grid_.colCount_ - 1;
  const int lastRow = grid_.rowCount_ - 1;
  int col = grid_.col_;
  int row = grid_.row_;
  // Every cell is always in view, so a page is the whole grid.
  switch (event->key()) {
    case Qt::Key_Left:
      col = ctrl ? 0 : col - 1;
      break;
    case Qt::Key_Right:
      col = ctrl ? lastCol : col + 1;
      break;
    case Qt::Key_Up:
      row -= 1;
      break;
    case Qt::Key_Down:
      row += 1;
      break;
    case Qt::Key_Home:
      col = 0;
      row = ctrl ? 0 : row;
      break;
    case Qt::Key_End:
      col = lastCol;
      row = ctrl ? lastRow : row;
      break;
    case Qt::Key_PageUp:
      row = 0;
      break;
    case Qt::Key_PageDown:
      row = lastRow;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  grid_.MoveCurrent(std::clamp(col, 0, lastCol), std::clamp(row, 0, lastRow),
                    event->modifiers() & Qt::ShiftModifier);
}

TDrawGrid::TDrawGrid(TForm* AOwner) : TControl(AOwner, new GridWidget(*this)) {}

void TDrawGrid::SetColCount(int ColCount) {
  colCount_ = ColCount;
  Handle()->update();
}

void TDrawGrid::SetRowCount(int RowCount) {
  rowCount_ = RowCount;
  Handle()->update();
}

void TDrawGrid::SetDefaultColWidth(int DefaultColWidth) {
  colWidth_ = DefaultColWidth;
  Handle()->update();
}

void TDrawGrid::SetDefaultRowHeight(int DefaultRowHeight) {
  rowHeight_ = DefaultRowHeight;
  Handle()->update();
}

void TDrawGrid::SetColor(TColor Color) {
  color_ = Color;
  Handle()->update();
}

TRect TDrawGrid::CellRect(int ACol, int ARow) const {
  const int left = ACol * (colWidth_ + kLineWidth);
  const int top = ARow * (rowHeight_ + kLineWidth);
  return {left, top, left + colWidth_, top + rowHeight_};
}

void TDrawGrid::InvalidateCell(int ACol, int ARow) {
  Handle()->update(ToQRect(CellRect(ACol, ARow)).translated(kBorder, kBorder));
  Announce(Handle(), QAccessible::NameChanged, ARow * colCount_ + ACol);
}

bool TDrawGrid::CellAt(int X, int Y, int& ACol, int& ARow) const {
  if (X < 0 || Y < 0) {
    return false;
  }
  ACol = X / (colWidth_ + kLineWidth);
  ARow = Y / (rowHeight_ + kLineWidth);
  return ACol < colCount_ && ARow < rowCount_;
}

void TDrawGrid::MoveCurrent(int ACol, int ARow, bool Extend) {
  if (ACol == col_ && ARow == row_ && (Extend || (ACol == anchorCol_ && ARow == anchorRow_))) {
    return;
  }
  // From one focused cell to another only the focus mark moves: the cells' backgrounds stay.
  const bool onlyTheMarkMoves =
      !Extend && col_ == anchorCol_ && row_ == anchorRow_ && IsActiveControl();
  const auto invalidate =
      onlyTheMarkMoves ? &TDrawGrid::InvalidateFocusMark : &TDrawGrid::InvalidateSelection;
  (this->*invalidate)();
  col_ = ACol;
  row_ = ARow;
  if (!Extend) {
    anchorCol_ = ACol;
    anchorRow_ = ARow;
  }
  (this->*invalidate)();
  AnnounceFocusedCell();
}

void TDrawGrid::AnnounceFocusedCell() {
  if (Handle()->hasFocus()) {
    Announce(Handle(), QAccessible::Focus, row_ * colCount_ + col_);
  }
}

void TDrawGrid::InvalidateFocusMark() {
  const QRect cell = ToQRect(CellRect(col_, row_)).translated(kBorder, kBorder);
  QWidget* widget = Handle();
  widget->update(cell.left(), cell.top(), cell.width(), 1);
  widget->update(cell.left(), cell.bottom(), cell.width(), 1);
  widget->update(cell.left(), cell.top(), 1, cell.height());
  widget->update(cell.right(), cell.top(), 1, cell.height());
}

void TDrawGrid::MoveAnchor(int ACol, int ARow) {
  if (ACol == anchorCol_ && ARow == anchorRow_) {
    return;
  }
  InvalidateSelection();
  anchorCol_ = ACol;
  anchorRow_ = ARow;
  InvalidateSelection();
}

void TDrawGrid::InvalidateSelection() {
  const TRect first = CellRect(std::min(col_, anchorCol_), std::min(row_, anchorRow_));
  const TRect last = CellRect(std::max(col_, anchorCol_), std::max(row_, anchorRow_));
  Handle()->update(QRect(QPoint(first.Left, first.Top), QPoint(last.Right - 1, last.Bottom - 1))
                       .translated(kBorder, kBorder));
}

bool TDrawGrid::IsActiveControl() const {
  return Handle()->window()->focusWidget() == Handle();
}

// The grid as assistive technology sees it: a table of cells named by the program, without
// headers; the current cell has the focus while the grid has it.
namespace {

class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(GridWidget* widget, int col, int row) : widget_(widget), col_(col), row_(row) {}

  bool isValid() const override { return widget_; }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(widget_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text type) const override {
    return type == QAccessible::Name ? widget_->CellName(col_, row_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QRect cell = widget_->CellInWidget(col_, row_);
    return QRect(widget_->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    const TDrawGrid& grid = widget_->Grid();
    state.focused = widget_->hasFocus() && grid.Col() == col_ && grid.Row() == row_;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<GridWidget> widget_;
  int col_;
  int row_;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(GridWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {}
  ~GridAccessible() override {
    for (const auto& [index, id] : cells_) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }

  int childCount() const override { return rowCount() * columnCount(); }
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? Cell(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = Widget()->mapFromGlobal(QPoint(x, y));
    for (int index = 0; index < childCount(); ++index) {
      if (Widget()->CellInWidget(index % columnCount(), index / columnCount()).contains(point)) {
        return Cell(index);
      }
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const TDrawGrid& grid = Widget()->Grid();
    return Widget()->hasFocus() ? cellAt(grid.Row(), grid.Col()) : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                               : QAccessibleWidget::interface_cast(type);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
      return nullptr;
    }
    return Cell(row * columnCount() + column);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Widget()->Grid().ColCount(); }
  int rowCount() const override { return Widget()->Grid().RowCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // Assistive technology neither selects nor plays: the board changes by presses only.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  GridWidget* Widget() const { return static_cast<GridWidget*>(widget()); }

  // Each cell keeps one interface, registered with Qt, for as long as the grid's.
  QAccessibleInterface* Cell(int index) const {
    auto found = cells_.find(index);
    if (found == cells_.end()) {
      auto* cell = new CellAccessible(Widget(), index % columnCount(), index / columnCount());
      found = cells_.emplace(index, QAccessible::registerAccessibleInterface(cell)).first;
    }
    return QAccessible::accessibleInterface(found->second);
  }

  mutable std::map<int, QAccessible::Id> cells_;
};

}  // namespace

QAccessibleInterface* AccessibleGrid(QObject* object) {
  auto* widget = dynamic_cast<GridWidget*>(object);
  return widget ? new GridAccessible(widget) : nullptr;
}
