// The grid as assistive technology sees it: a plain container of cells named by the program, the
// current one focused while the grid has the focus.
#include "vcl/qt/accessible_grid.h"

#include <QPointer>
#include <QWidget>

#include <map>

#include "vcl/qt/accessible_form.h"
#include "vcl/qt/convert.h"

namespace {

class CellAccessible : public QAccessibleInterface {
 public:
  CellAccessible(QWidget* widget, const GridContent& grid, int col, int row)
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
    return type == QAccessible::Name ? ToQString(grid_.CellName(col_, row_)) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QRect cell = ToQRect(grid_.CellBounds(col_, row_));
    return QRect(widget_->mapToGlobal(cell.topLeft()), cell.size());
  }
  // A piece of the picture. Not a list item or a table cell: a screen reader takes their new
  // names for noise.
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.focused = widget_->hasFocus() && grid_.Col() == col_ && grid_.Row() == row_;
    return state;
  }

 private:
  QPointer<QWidget> widget_;
  // Valid while the widget is.
  const GridContent& grid_;
  int col_;
  int row_;
};

class GridAccessible : public ControlAccessible {
 public:
  GridAccessible(QWidget* widget, const GridContent& grid)
      : ControlAccessible(widget, QAccessible::Client), grid_(grid) {}
  ~GridAccessible() override {
    for (const auto& [index, id] : cells_) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }

  int childCount() const override { return grid_.RowCount() * grid_.ColCount(); }
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < childCount() ? Cell(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [index, id] : cells_) {
      if (QAccessible::accessibleInterface(id) == child) {
        return index;
      }
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
    for (int index = 0; index < childCount(); ++index) {
      if (ToQRect(grid_.CellBounds(index % grid_.ColCount(), index / grid_.ColCount()))
              .contains(point)) {
        return Cell(index);
      }
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return widget()->hasFocus() ? Cell(grid_.Row() * grid_.ColCount() + grid_.Col()) : nullptr;
  }
  // The current cell has the focus, not the container around it.
  QAccessible::State state() const override {
    QAccessible::State state = ControlAccessible::state();
    state.focused = false;
    return state;
  }

 private:
  // Each cell keeps one interface, registered with Qt, for as long as the grid's.
  QAccessibleInterface* Cell(int index) const {
    auto found = cells_.find(index);
    if (found == cells_.end()) {
      auto* cell =
          new CellAccessible(widget(), grid_, index % grid_.ColCount(), index / grid_.ColCount());
      found = cells_.emplace(index, QAccessible::registerAccessibleInterface(cell)).first;
    }
    return QAccessible::accessibleInterface(found->second);
  }

  // Valid while the widget is, which the interface does not outlive.
  const GridContent& grid_;
  mutable std::map<int, QAccessible::Id> cells_;
};

}  // namespace

QAccessibleInterface* MakeAccessibleGrid(QWidget* widget, const GridContent& content) {
  return new GridAccessible(widget, content);
}
