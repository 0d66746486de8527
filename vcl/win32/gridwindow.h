// The window behind a draw grid, a class of the library's own: the system's presses, drags,
// keys and paints handed to the grid, and the cells' focus and names told to assistive
// technology.
#pragma once

#include "vcl/backend/grid_window.h"
#include "vcl/win32/childwindow.h"

struct IAccessible;

class Win32Grid : public ChildWindow<GridWindow> {
 public:
  explicit Win32Grid(GridContent& content);
  ~Win32Grid() override;

  GridContent& Content() const { return content_; }
  bool HasFocus() const { return GetFocus() == Hwnd(); }
  // The system's proxy names a window by its text, which this window does not show.
  void SetAccessibleName(const String& name) override { SetWindowTextW(Hwnd(), Wide(name)); }

  void CurrentMoved() override { AnnounceFocusedCell(); }
  // The pressed cell's new name is told once the press is handled, after its focus.
  void CellRenamed(int col, int row) override;

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();
  void Press(TMouseButton button, WPARAM keys, LPARAM at, bool isDouble);
  bool Key(WPARAM key);
  void FocusChanged(HWND other);
  LRESULT AccessibleObject(WPARAM flags, LPARAM id);
  // Tells assistive technology that the current cell has the focus, while the grid has it and
  // no press is being handled.
  void AnnounceFocusedCell();
  // Tells assistive technology what a press did to the current cell: moved the focus to it, or
  // renamed it by a pick or a swap.
  void AnnouncePressedCell();
  int CurrentIndex() const { return content_.Row() * content_.ColCount() + content_.Col(); }

  GridContent& content_;
  IAccessible* accessible_ = nullptr;
  bool pressing_ = false;
  // The cell whose focus was told of last, and its name then.
  int announcedIndex_ = -1;
  String announcedName_;
};
