// What the forms need of the display server beneath Qt, where Qt has no word for it: which
// server to use, window titles that may be empty, and windows kept off the task bar.
#pragma once

#include <QString>

#include <optional>

class QWidget;
struct xcb_connection_t;

// What the display check found: the platform for QApplication (an X server where one answers,
// XWayland included, else a Wayland compositor, unless the environment names one of the two;
// empty when it names another platform), and for a display that is not local the connection the X
// server answered on. That stays open until the choice is dropped, after Qt has connected: an X
// server with no other client resets when the last one leaves, and would refuse Qt's connection a
// moment later.
class DisplayChoice {
 public:
  DisplayChoice(QString platform, xcb_connection_t* probe);
  ~DisplayChoice();
  DisplayChoice(DisplayChoice&& other) noexcept;
  DisplayChoice(const DisplayChoice&) = delete;
  DisplayChoice& operator=(const DisplayChoice&) = delete;
  DisplayChoice& operator=(DisplayChoice&&) = delete;

  const QString& Platform() const { return platform_; }

 private:
  QString platform_;
  xcb_connection_t* probe_;
};

// None when there is no display at all.
std::optional<DisplayChoice> ChooseDisplay();

// Shows a window's title in its title bar and gives the desktop the name, the empty one
// included, which Qt would replace by the application's name.
void SetWindowTitle(QWidget& window, const QString& title);
// Whether the windows draw their own title bars: on a Wayland compositor that leaves the frame
// to the client, where Qt's own would offer to minimise and maximise any window.
bool ClientDrawsTitleBars();
// Gives the desktop the window's name again, as a window that Qt has just made needs: Qt names it
// by the title it holds, which may be older, or the application's name for an empty one.
void RepublishTitle(QWidget& window, const QString& title);

// Asks the window manager to leave a window that is about to be mapped off the task bar.
void SkipTaskbar(QWidget& window);
