// The display server beneath Qt on Linux: an X server where one answers, XWayland included,
// else a Wayland compositor.
#include "vcl/qt/windowsystem.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <csignal>

#include "vcl/qt/wayland.h"
#include "vcl/qt/x11.h"

std::optional<DisplayChoice> ChooseDisplay() {
  // A display connection that breaks would end the program by SIGPIPE before Qt could say so.
  std::signal(SIGPIPE, SIG_IGN);
  const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (named != "xcb" && named != "wayland" && !named.isEmpty()) {
    return DisplayChoice(QString());
  }
  // X11 first, XWayland included: there the windows keep their places and their names as set.
  // The check's connection stays open until Qt has its own: an X server with no other client
  // resets when the last one leaves, and would drop Qt's connection in the middle of its set-up.
  if (named != "wayland" && !qEnvironmentVariableIsEmpty("DISPLAY")) {
    if (xcb_connection_t* probe = ConnectToXServer()) {
      return DisplayChoice("xcb", std::shared_ptr<xcb_connection_t>(probe, xcb_disconnect));
    }
  }
  if (named != "xcb" && WaylandCompositorListens()) {
    return DisplayChoice("wayland");
  }
  return std::nullopt;
}
// No Linux desktop has the original's face: its own interface face stands in.
QFont DesktopFont() {
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

void SetWindowTitle(QWidget& window, const QString& title) {
  if (xcb_connection_t* connection = XConnection()) {
    // Qt names a window that it makes by the title it holds. Once the window is made the name is
    // written here: Qt would name it after the application for an empty title, skip a title it
    // holds already, and convert each title for the older name through Xlib in a second flush,
    // which with the server's second notice doubles what a tick of the marquee costs.
    if (window.testAttribute(Qt::WA_WState_Created)) {
      SetXWindowName(connection, window, title);
    } else if (!title.isEmpty()) {
      window.setWindowTitle(title);
    }
    return;
  }
  if (QGuiApplication::platformName() != "wayland") {
    window.setWindowTitle(title);
    return;
  }
  // Qt tells the compositor the application's name for an empty title: Qt gets a space of no
  // width, which a title bar shows as nothing, and the compositor the empty title after it.
  if (title.isEmpty()) {
    window.setWindowTitle(QString(QChar(0x200B)));
    RepublishTitle(window, title);
  } else {
    window.setWindowTitle(title);
  }
}

// Not a utility window: some window managers hide those while their program is inactive.
Qt::WindowType ToolWindowType() {
  return Qt::Dialog;
}

bool ClientDrawsTitleBars() {
  static const bool clientDraws =
      QGuiApplication::platformName() == "wayland" && !CompositorOffersFrames();
  return clientDraws;
}

void RepublishTitle(QWidget& window, const QString& title) {
  if (xcb_connection_t* connection = XConnection()) {
    SetXWindowName(connection, window, title);
  } else if (title.isEmpty() && QGuiApplication::platformName() == "wayland" &&
             window.windowHandle() && window.testAttribute(Qt::WA_WState_Created)) {
    SetWaylandTitle(*window.windowHandle(), {});
  }
}

std::optional<QRect> ServerFrameGeometry(QWidget& window) {
  if (xcb_connection_t* connection = XConnection()) {
    return XFrameGeometry(connection, window);
  }
  return std::nullopt;
}

void SkipTaskbar(QWidget& window) {
  if (xcb_connection_t* connection = XConnection()) {
    SkipXTaskbar(connection, window);
  }
}

void HideWindow(QWidget& window, const std::function<void()>& hide) {
  QWindow* native = window.windowHandle();
  if (QGuiApplication::platformName() != "wayland" || !native) {
    hide();
    return;
  }
  window.setUpdatesEnabled(false);
  AwaitLastFrame(*native);
  hide();
  window.setUpdatesEnabled(true);
}
