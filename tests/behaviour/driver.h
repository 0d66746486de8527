// What the behaviour suites do to a running program and read from it, as a player would, on
// whichever window system shows it: one driver over Qt (qt_driver.cpp), one over Win32
// (win32_driver.cpp). Places and pixels are those of a window's client area, a control's border
// included; colours are the library's.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "vcl/backend/application.h"
#include "vcl/controls.h"
#include "vcl/forms.h"

namespace test {

// However busy the machine, a wait for what must come ends once it has, or fails after this
// long.
constexpr std::chrono::milliseconds kPatience(30000);

// Handles the program's events until done() holds; false when it did not within kPatience.
bool WaitFor(const std::function<bool()>& done);
// Handles the events that are waiting, the paints they bring on included.
void HandleEvents();
// Waits until the form shows on the screen.
bool WaitUntilShown(const TForm* form);

// A mouse button pressed or released at a pixel of the control's window, with the mouse buttons
// still held and keys (ssShift, ssCtrl) as a player would hold them.
void Press(const TControl* control, TMouseButton button, int x, int y, TShiftState keys = 0);
void Release(const TControl* control, TMouseButton button, int x, int y, TShiftState keys = 0);
// The second press of a double click, right after a first press and release.
void DoublePress(const TControl* control, TMouseButton button, int x, int y);

enum class Key { Tab, Return, Enter, Space, Left, Right, Up, Down, Home, End, PageUp, PageDown };
// A key pressed and released while the control has the focus.
void Type(const TControl* control, Key key, TShiftState keys = 0);

bool HasFocus(const TControl* control);
// Gives the control the focus, as the Tab key would.
void Focus(const TControl* control);
bool IsActive(const TForm* form);
// Activates the form, as a click on it would.
void Activate(const TForm* form);
// Another program takes the activation.
void DeactivateProgram();
// The form's close box.
void CloseByItsBox(const TForm* form);

// The client area's pixels as the screen shows them.
struct Pixels {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Colors;  // row by row, top row first

  TColor At(int x, int y) const { return Colors[static_cast<size_t>(y) * Width + x]; }
};
Pixels Seen(const TForm* form);

// What the title bar shows.
String Title(const TForm* form);
// The window's outer top left corner on the screen and its client area's size.
struct Place {
  int Left = 0;
  int Top = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
};
Place PlaceOf(const TForm* form);
// The control's window in its form's client area.
TRect BoundsOf(const TControl* control);

// A message box as the window system showed it.
struct SeenBox {
  String Caption;
  String Text;
  MessageIcon Icon = MessageIcon::None;
  // OK is its one button.
  bool OkOnly = false;
  bool OwnedByTheMainForm = false;
  // The text shows as written, tags and entities included.
  bool AsWritten = false;
};

// While it lives, notes each message box of the program and presses its OK button; whileOpen
// runs on the program's thread before the box closes, with the box's own event loop waiting.
class BoxCatcher {
 public:
  explicit BoxCatcher(std::function<void()> whileOpen = {});
  ~BoxCatcher();
  BoxCatcher(const BoxCatcher&) = delete;
  BoxCatcher& operator=(const BoxCatcher&) = delete;

  const std::vector<SeenBox>& Seen() const;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

}  // namespace test
