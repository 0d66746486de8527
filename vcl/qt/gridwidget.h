// The widget behind a draw grid: Qt's presses, drags, keys and paints handed to the grid, and the
// cells' focus and names told to assistive technology.
#pragma once

#include <QWidget>

#include "vcl/backend/grid_window.h"
#include "vcl/qt/widgetcontrol.h"

class GridWidget : public QWidget, public WidgetControl<GridWindow> {
 public:
  explicit GridWidget(GridContent& content);

  GridContent& Content() const { return content_; }

  void CurrentMoved() override { AnnounceFocusedCell(); }
  // The pressed cell's new name is told once the press is handled, after its focus.
  void CellRenamed(int col, int row) override;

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
  void Press(const QMouseEvent& event, bool isDouble);
  void FocusChanged(const QFocusEvent& event);
  // Tells assistive technology that the current cell has the focus, while the grid has it and
  // no press is being handled.
  void AnnounceFocusedCell();
  // Tells assistive technology what a press did to the current cell: moved the focus to it, or
  // renamed it by a pick or a swap.
  void AnnouncePressedCell();
  int CurrentIndex() const { return content_.Row() * content_.ColCount() + content_.Col(); }

  GridContent& content_;
  // A press tells of the current cell once, when it has been handled.
  bool pressing_ = false;
  // The cell whose focus was told of last, and its name then.
  int announcedIndex_ = -1;
  QString announcedName_;
};
