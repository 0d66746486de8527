// What the form windows need of the display server beneath Qt, where Qt has no word for it: which
// server to use, window titles that may be empty, where a window's frame really is, and windows
// kept off the task bar.
// windowsystem.cpp holds the answers, for X11 and Wayland.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

// What the display check found: the platform for QApplication, empty to leave the choice to
// Qt, and whatever must stay open until Qt has connected, such as the connection an X server
// answered the check on: an X server with no other client resets when the last one leaves, and
// would drop Qt's connection a moment later.
class DisplayChoice {
 public:
  explicit DisplayChoice(QString platform, std::shared_ptr<void> held = nullptr)
      : platform_(std::move(platform)), held_(std::move(held)) {}

  const QString& Platform() const { return platform_; }

 private:
  QString platform_;
  std::shared_ptr<void> held_;
};

// None when there is no display at all. Where the display is a connection that can break, a
// broken one no longer ends the program by SIGPIPE before Qt can say so.
std::optional<DisplayChoice> ChooseDisplay();

// The font that stands for the original desktop's "MS Sans Serif", before its pixel height is set.
QFont DesktopFont();

// Shows a window's title in its title bar and gives the desktop the name, the empty one
// included, which Qt would replace by the application's name.
void SetWindowTitle(QWidget& window, const QString& title);
// The kind of window a tool window that belongs to the main window is: one that stays on the
// screen while the program is inactive, with the smaller caption where the desktop has one.
Qt::WindowType ToolWindowType();
// Whether the windows draw their own title bars: on a Wayland compositor that leaves the frame
// to the client, where Qt's own would offer to minimise and maximise any window.
bool ClientDrawsTitleBars();
// Gives the desktop the window's name again, as a window that Qt has just made needs: Qt names it
// by the title it holds, which may be older, or the application's name for an empty one.
void RepublishTitle(QWidget& window, const QString& title);

// The shown window with its frame, as the display server has it where it tells; none elsewhere,
// and while the window manager has not framed the window yet.
std::optional<QRect> ServerFrameGeometry(QWidget& window);

// Asks the window manager to leave a window that is about to be mapped off the task bar.
void SkipTaskbar(QWidget& window);

// Hides a shown window. Qt 6.4's Wayland platform frees a frame's callback on two threads
// unguarded when a window hides just as the compositor answers its last frame, which aborts
// the program in libwayland; there the window first holds back new frames and waits, for at
// most the time after which Qt gives up on a frame itself, until its last one is answered.
void HideWindow(QWidget& window, const std::function<void()>& hide);
