// The X server beneath Qt's xcb platform.
#include "vcl/qt/x11.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The display number that a DISPLAY of a local server names (":0", ":0.1", "unix:0"), or none.
std::optional<std::string_view> LocalDisplayNumber(std::string_view display) {
  if (display.starts_with("unix")) {
    display.remove_prefix(4);
  }
  if (!display.starts_with(':')) {
    return std::nullopt;
  }
  display.remove_prefix(1);
  const std::size_t dot = display.find('.');
  const std::string_view number = display.substr(0, dot);
  if (!AllDigits(number) ||
      (dot != std::string_view::npos && !AllDigits(display.substr(dot + 1)))) {
    return std::nullopt;
  }
  return number;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie =
      xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The events the program's own connection listens for on the window, as Qt asked for them:
// asked of the server once a window, for the one renamed last, which is the main window while
// the marquee runs. None when the window has gone from the server.
std::optional<std::uint32_t> EventMask(xcb_connection_t* connection, xcb_window_t window) {
  static xcb_window_t asked = XCB_WINDOW_NONE;
  static std::uint32_t mask = 0;
  if (window != asked) {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!reply) {
      return std::nullopt;
    }
    asked = window;
    mask = reply->your_event_mask;
    std::free(reply);
  }
  return mask;
}

}  // namespace

// Whether a local X server listens on the display's socket, found by connecting to it without
// speaking X: cheaper than a connection of its own, and the server never counts it as a client,
// so it cannot reset when it closes. Unknown for a display that is not a local one.
std::optional<bool> LocalXServerListens() {
  const char* display = std::getenv("DISPLAY");
  const std::optional<std::string_view> number = LocalDisplayNumber(display ? display : "");
  if (!number) {
    return std::nullopt;
  }
  const std::string path = "/tmp/.X11-unix/X" + std::string(*number);
  // The abstract socket first, as Xlib and xcb try it, then the one in the file system.
  for (const bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.c_str(), path.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool listens =
        fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    if (fd >= 0) {
      ::close(fd);
    }
    if (listens) {
      return true;
    }
  }
  return false;
}

// A connection to the X server that DISPLAY names, or null when none answers.
xcb_connection_t* ConnectToXServer() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return nullptr;
  }
  return connection;
}

xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The offscreen platform answers too, without a connection.
  return x11 ? x11->connection() : nullptr;
}

// Sets the window's name on the X server itself, once the window exists there. Qt listens for
// changes of its windows' properties, and the server would send both renames straight back,
// which wakes Qt's reader thread and then the main thread for nothing on every tick of the
// marquee. So the window stops listening for property changes just around the two writes. The
// server is held meanwhile, so that no other client's change to a property of the window can
// fall in between unheard; the window manager and every other listener still hear both names.
// All of it goes to the server in one flush.
void SetXWindowName(xcb_connection_t* connection, QWidget& window, const QString& title) {
  if (!window.testAttribute(Qt::WA_WState_Created)) {
    return;
  }
  static const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
  static const xcb_atom_t utf8String = Atom(connection, "UTF8_STRING");
  const QByteArray name = title.toUtf8();
  const auto length = static_cast<std::uint32_t>(name.size());
  const auto id = static_cast<xcb_window_t>(window.winId());
  const std::optional<std::uint32_t> listening = EventMask(connection, id);
  if (!listening) {
    return;
  }
  const std::uint32_t deaf = *listening & ~std::uint32_t{XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_grab_server(connection);
  xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &deaf);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8String, 8, length,
                      name.constData());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, utf8String, 8,
                      length, name.constData());
  xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &*listening);
  xcb_ungrab_server(connection);
  xcb_flush(connection);
}

void SkipXTaskbar(xcb_connection_t* connection, QWidget& window) {
  if (window.isVisible()) {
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
