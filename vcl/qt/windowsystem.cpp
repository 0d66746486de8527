// The display server beneath Qt: X11 through xcb, Wayland through Qt's native resources.
#include "vcl/qt/windowsystem.h"

#include <sys/stat.h>

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool XServerAnswers() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    return false;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

// Where a Wayland client would connect: WAYLAND_DISPLAY, or wayland-0, in XDG_RUNTIME_DIR
// unless it is a path of its own.
bool WaylandCompositorListens() {
  if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) {
    return true;
  }
  std::string name = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                         ? "wayland-0"
                         : qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
  if (name.front() != '/') {
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
      return false;
    }
    name = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString() + "/" + name;
  }
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The offscreen platform answers too, without a connection.
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie =
      xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

void SetXWindowName(xcb_connection_t* connection, xcb_window_t window, const QByteArray& name) {
  static const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
  static const xcb_atom_t utf8String = Atom(connection, "UTF8_STRING");
  const auto length = static_cast<std::uint32_t>(name.size());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmName, utf8String, 8, length,
                      name.constData());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, utf8String, 8,
                      length, name.constData());
  xcb_flush(connection);
}

// The request that xdg_toplevel numbers 2, set_title, sent on the toplevel that Qt made.
void SetWaylandTitle(QWindow& window, const QByteArray& title) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* toplevel = static_cast<wl_proxy*>(
      native ? native->nativeResourceForWindow("xdg_toplevel", &window) : nullptr);
  if (!toplevel) {
    return;
  }
  constexpr std::uint32_t kSetTitle = 2;
  wl_proxy_marshal_flags(toplevel, kSetTitle, nullptr, wl_proxy_get_version(toplevel), 0,
                         title.constData());
}

}  // namespace

std::optional<QString> ChooseDisplayPlatform() {
  const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (named.isEmpty()) {
    // X11 first, XWayland included: there the windows keep their places and their names as set.
    if (XServerAnswers()) {
      return "xcb";
    }
    if (WaylandCompositorListens()) {
      return "wayland";
    }
  } else if ((named == "xcb" && XServerAnswers()) ||
             (named == "wayland" && WaylandCompositorListens()) ||
             (named != "xcb" && named != "wayland")) {
    return QString();
  }
  return std::nullopt;
}

void PublishWindowTitle(QWidget& window, const QString& title) {
  if (!window.testAttribute(Qt::WA_WState_Created)) {
    return;
  }
  const QByteArray utf8 = title.toUtf8();
  if (xcb_connection_t* connection = XConnection()) {
    SetXWindowName(connection, static_cast<xcb_window_t>(window.winId()), utf8);
  } else if (QGuiApplication::platformName() == "wayland" && window.windowHandle()) {
    SetWaylandTitle(*window.windowHandle(), utf8);
  }
}

void SkipTaskbar(QWidget& window) {
  xcb_connection_t* connection = XConnection();
  if (!connection || window.isVisible()) {
    return;
  }
  static const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  static const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
  // Qt closes a hidden window's X window, so each showing starts with a new one, and merges its
  // own states into what the property holds when it maps it.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()),
                      state, XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
  xcb_flush(connection);
}
