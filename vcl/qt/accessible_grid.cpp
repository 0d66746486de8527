// The grid as assistive technology sees it: a table of cells named by the program, without
// headers; the current cell has the focus while the grid has it.
#include "vcl/qt/accessible_grid.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <map>

GridView::~GridView() = default;

namespace {

class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(QWidget* widget, GridView* grid, int col, int row)
      : widget_(widget), grid_(grid), col_(col), row_(row) {}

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
    return type == QAccessible::Name ? grid_->CellName(col_, row_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QRect cell = grid_->CellInWidget(col_, row_);
    return QRect(widget_->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.focused =
        widget_->hasFocus() && grid_->CurrentCol() == col_ && grid_->CurrentRow() == row_;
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
  QPointer<QWidget> widget_;
  // Valid while widget_ is.
  GridView* grid_;
  int col_;
  int row_;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  GridAccessible(QWidget* widget, GridView* grid)
      : QAccessibleWidget(widget, QAccessible::Table), grid_(grid) {}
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
    const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
    for (int index = 0; index < childCount(); ++index) {
      if (grid_->CellInWidget(index % columnCount(), index / columnCount()).contains(point)) {
        return Cell(index);
      }
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return widget()->hasFocus() ? cellAt(grid_->CurrentRow(), grid_->CurrentCol()) : nullptr;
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
  int columnCount() const override { return grid_->ColCount(); }
  int rowCount() const override { return grid_->RowCount(); }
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
  // Each cell keeps one interface, registered with Qt, for as long as the grid's.
  QAccessibleInterface* Cell(int index) const {
    auto found = cells_.find(index);
    if (found == cells_.end()) {
      auto* cell =
          new CellAccessible(widget(), grid_, index % columnCount(), index / columnCount());
      found = cells_.emplace(index, QAccessible::registerAccessibleInterface(cell)).first;
    }
    return QAccessible::accessibleInterface(found->second);
  }

  GridView* grid_;
  mutable std::map<int, QAccessible::Id> cells_;
};

}  // namespace

QAccessibleInterface* AccessibleGrid(const QString&, QObject* object) {
  auto* grid = dynamic_cast<GridView*>(object);
  return grid && object->isWidgetType() ? new GridAccessible(static_cast<QWidget*>(object), grid)
                                        : nullptr;
}
