// A grid of cells that the class library draws itself: the one interface between the grid
// component and the window that shows it. The window hands the grid its input and asks it to
// paint; assistive technology reads the cells through the same calls. All pixels are the
// window's own, its border included.
#pragma once

#include <memory>
#include <vector>

#include "vcl/backend/control_window.h"
#include "vcl/backend/painter.h"
#include "vcl/uitypes.h"

// What the grid component gives its window.
class GridContent {
 public:
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  // The current cell, where the focus mark is.
  virtual int Col() const = 0;
  virtual int Row() const = 0;
  // A cell's rectangle in the window.
  virtual TRect CellBounds(int col, int row) const = 0;
  virtual String CellName(int col, int row) const = 0;

  // Paints what lies in the dirty rectangles, the painter drawing on the whole window.
  virtual void Paint(Painter& painter, const std::vector<TRect>& dirty) = 0;
  // Every press of a mouse button in the window, and anywhere while the window holds the
  // mouse: ssDouble marks a double click's second press.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
  virtual void MouseMove(TShiftState shift, int x, int y) = 0;
  virtual void MouseUp(TMouseButton button) = 0;
  // False for a key that the grid leaves to its form, such as Tab.
  virtual bool KeyDown(Word key, TShiftState shift) = 0;
  // The window gained or lost the focus: within its form, or with the form's activation.
  virtual void FocusChanged(bool withTheForm) = 0;
  // The window gained the focus a moment ago, and the system has told assistive technology of
  // it: what the grid tells of its cell comes after that.
  virtual void AfterFocusGained() = 0;

 protected:
  ~GridContent() = default;
};

class GridWindow : public ControlWindow {
 public:
  // The window has the keyboard focus: its form is active and the window is its focused one.
  virtual bool HasFocus() const = 0;
  // Assistive technology hears that the cell has the focus.
  virtual void TellFocused(int col, int row) = 0;
  // Assistive technology hears the cell's name anew.
  virtual void TellRenamed(int col, int row) = 0;
};

std::unique_ptr<GridWindow> MakeGridWindow(GridContent& content);
