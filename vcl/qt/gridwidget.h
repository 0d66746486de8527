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

  bool HasFocus() const override { return hasFocus(); }
  void TellFocused(int col, int row) override;
  void TellRenamed(int col, int row) override;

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
  int IndexOf(int col, int row) const { return row * content_.ColCount() + col; }

  GridContent& content_;
};
