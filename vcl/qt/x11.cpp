// The X server beneath Qt's xcb platform.
#include "vcl/qt/x11.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace {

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

// A connection to the X server that DISPLAY names, or null when none answers. A server that is
// resetting, as the last client just left, closes the connections it has not set up yet: such a
// closing is tried again a few times, a moment apart.
xcb_connection_t* ConnectToXServer() {
  constexpr int kTries = 5;
  constexpr auto kApart = std::chrono::milliseconds(20);
  for (int tries = 1;; ++tries) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const int error = xcb_connection_has_error(connection);
    if (error == 0) {
      return connection;
    }
    xcb_disconnect(connection);
    if (error != XCB_CONN_ERROR || tries == kTries) {
      return nullptr;
    }
    std::this_thread::sleep_for(kApart);
  }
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

// The frame is the window's ancestor just below the root.
std::optional<QRect> XFrameGeometry(xcb_connection_t* connection, QWidget& window) {
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_window_t frame = id;
  for (;;) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr);
    if (!tree) {
      return std::nullopt;
    }
    const bool top = tree->parent == tree->root;
    const xcb_window_t parent = tree->parent;
    std::free(tree);
    if (top) {
      break;
    }
    frame = parent;
  }
  if (frame == id) {
    return std::nullopt;
  }
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr);
  if (!geometry) {
    return std::nullopt;
  }
  const int border = geometry->border_width;
  const QRect outer(geometry->x, geometry->y, geometry->width + 2 * border,
                    geometry->height + 2 * border);
  std::free(geometry);
  return outer;
}
