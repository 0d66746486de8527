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
  bool HasFocus() const override { return Hwnd() && GetFocus() == Hwnd(); }
  // The system's proxy names a window by its text, which this window does not show.
  void SetAccessibleName(const String& name) override { SetText(name); }

  void TellFocused(int col, int row) override { Tell(EVENT_OBJECT_FOCUS, col, row); }
  void TellRenamed(int col, int row) override { Tell(EVENT_OBJECT_NAMECHANGE, col, row); }

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();
  void Press(TMouseButton button, WPARAM keys, LPARAM at, bool isDouble);
  bool Key(WPARAM key);
  void FocusChanged(HWND other);
  LRESULT AccessibleObject(WPARAM flags, LPARAM id);
  // The cell's child id is its index from 1. A grid not made yet has nothing to tell.
  void Tell(DWORD event, int col, int row) {
    if (Hwnd()) {
      NotifyWinEvent(event, Hwnd(), OBJID_CLIENT, row * content_.ColCount() + col + 1);
    }
  }

  GridContent& content_;
  IAccessible* accessible_ = nullptr;
};
