// The windows of the tests' own back-end that a suite looks into: a control's keeps its size,
// and the grid's hands the test its content and notes what assistive technology would hear.
#pragma once

#include <string>
#include <vector>

#include "vcl/backend/grid_window.h"

template <class Window>
class NoControl : public Window {
 public:
  void PlaceIn(FormWindow&) override {}
  void SetBounds(int, int, int width, int height) override {
    width_ = width;
    height_ = height;
  }
  void FillClient(bool) override {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetAccessibleName(const String&) override {}
  void InvalidateRect(const TRect&) override {}
  bool IsActiveControl() const override { return false; }

 private:
  int width_ = 0;
  int height_ = 0;
};

class NoGrid : public NoControl<GridWindow> {
 public:
  explicit NoGrid(GridContent& content) : content(content) {}

  bool HasFocus() const override { return focused; }
  void TellFocused(int col, int row) override { Note("focus", col, row); }
  void TellRenamed(int col, int row) override { Note("name", col, row); }

  GridContent& content;
  // Whether the window has the focus, as the test says.
  bool focused = false;
  // What was told, in order: "focus 2,3", "name 2,3".
  std::vector<std::string> told;

 private:
  void Note(const char* what, int col, int row) {
    told.push_back(std::string(what) + " " + std::to_string(col) + "," + std::to_string(row));
  }
};
