// The display server beneath Qt: X11 through xcb, Wayland through Qt's native resources.
#include "vcl/qt/windowsystem.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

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

// Sets the window's name on the X server itself, once the window exists there.
void SetXWindowName(xcb_connection_t* connection, QWidget& window, const QString& title) {
  if (!window.testAttribute(Qt::WA_WState_Created)) {
    return;
  }
  static const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
  static const xcb_atom_t utf8String = Atom(connection, "UTF8_STRING");
  const QByteArray name = title.toUtf8();
  const auto length = static_cast<std::uint32_t>(name.size());
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8String, 8, length,
                      name.constData());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, utf8String, 8,
                      length, name.constData());
  xcb_flush(connection);
}

// The Wayland client library's own function, from the copy that Qt's Wayland platform loaded:
// linking it would load it, and what it needs, into every start on X11 too.
template <class Function>
Function* WaylandSymbol(const char* name) {
  static void* library = ::dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  return library ? reinterpret_cast<Function*>(::dlsym(library, name)) : nullptr;
}

// Whether the compositor that Qt is connected to offers to draw the windows' frames itself
// (xdg-decoration), from its globals, read on a queue of our own so that Qt's events wait.
bool CompositorOffersFrames() {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* display = static_cast<wl_display*>(
      native ? native->nativeResourceForIntegration("wl_display") : nullptr);
  static auto* createQueue =
      WaylandSymbol<decltype(wl_display_create_queue)>("wl_display_create_queue");
  static auto* createWrapper =
      WaylandSymbol<decltype(wl_proxy_create_wrapper)>("wl_proxy_create_wrapper");
  static auto* setQueue = WaylandSymbol<decltype(wl_proxy_set_queue)>("wl_proxy_set_queue");
  static auto* marshal = WaylandSymbol<decltype(wl_proxy_marshal_flags)>("wl_proxy_marshal_flags");
  static auto* version = WaylandSymbol<decltype(wl_proxy_get_version)>("wl_proxy_get_version");
  static auto* addListener =
      WaylandSymbol<decltype(wl_proxy_add_listener)>("wl_proxy_add_listener");
  static auto* roundtrip =
      WaylandSymbol<decltype(wl_display_roundtrip_queue)>("wl_display_roundtrip_queue");
  static auto* destroyWrapper =
      WaylandSymbol<decltype(wl_proxy_wrapper_destroy)>("wl_proxy_wrapper_destroy");
  static auto* destroy = WaylandSymbol<decltype(wl_proxy_destroy)>("wl_proxy_destroy");
  static auto* destroyQueue =
      WaylandSymbol<decltype(wl_event_queue_destroy)>("wl_event_queue_destroy");
  static auto* registryInterface = WaylandSymbol<const wl_interface>("wl_registry_interface");
  if (!display || !createQueue || !createWrapper || !setQueue || !marshal || !version ||
      !addListener || !roundtrip || !destroyWrapper || !destroy || !destroyQueue ||
      !registryInterface) {
    return true;
  }
  // wl_registry's events: global, then global_remove.
  struct RegistryListener {
    void (*global)(void*, wl_proxy*, std::uint32_t, const char*, std::uint32_t);
    void (*globalRemove)(void*, wl_proxy*, std::uint32_t);
  };
  static const RegistryListener listener{
      [](void* found, wl_proxy*, std::uint32_t, const char* interface, std::uint32_t) {
        if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
          *static_cast<bool*>(found) = true;
        }
      },
      [](void*, wl_proxy*, std::uint32_t) {}};
  wl_event_queue* queue = createQueue(display);
  auto* wrapper = static_cast<wl_proxy*>(createWrapper(display));
  setQueue(wrapper, queue);
  constexpr std::uint32_t kGetRegistry = 1;
  wl_proxy* registry =
      marshal(wrapper, kGetRegistry, registryInterface, version(wrapper), 0, nullptr);
  destroyWrapper(wrapper);
  bool found = false;
  addListener(registry, reinterpret_cast<void (**)()>(const_cast<RegistryListener*>(&listener)),
              &found);
  roundtrip(display, queue);
  destroy(registry);
  destroyQueue(queue);
  return found;
}

// The request that xdg_toplevel numbers 2, set_title, sent on the toplevel that Qt made.
void SetWaylandTitle(QWindow& window, const QByteArray& title) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* toplevel = static_cast<wl_proxy*>(
      native ? native->nativeResourceForWindow("xdg_toplevel", &window) : nullptr);
  static auto* marshal = WaylandSymbol<decltype(wl_proxy_marshal_flags)>("wl_proxy_marshal_flags");
  static auto* version = WaylandSymbol<decltype(wl_proxy_get_version)>("wl_proxy_get_version");
  if (!toplevel || !marshal || !version) {
    return;
  }
  constexpr std::uint32_t kSetTitle = 2;
  marshal(toplevel, kSetTitle, nullptr, version(toplevel), 0, title.constData());
}

}  // namespace

DisplayChoice::DisplayChoice(QString platform, xcb_connection_t* probe)
    : platform_(std::move(platform)), probe_(probe) {}

DisplayChoice::~DisplayChoice() {
  if (probe_) {
    xcb_disconnect(probe_);
  }
}

DisplayChoice::DisplayChoice(DisplayChoice&& other) noexcept
    : platform_(std::move(other.platform_)), probe_(std::exchange(other.probe_, nullptr)) {}

std::optional<DisplayChoice> ChooseDisplay() {
  const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (named != "xcb" && named != "wayland" && !named.isEmpty()) {
    return DisplayChoice(QString(), nullptr);
  }
  // X11 first, XWayland included: there the windows keep their places and their names as set.
  if (named != "wayland" && !qEnvironmentVariableIsEmpty("DISPLAY")) {
    const std::optional<bool> local = LocalXServerListens();
    if (local.value_or(false)) {
      return DisplayChoice("xcb", nullptr);
    }
    if (!local) {
      if (xcb_connection_t* probe = ConnectToXServer()) {
        return DisplayChoice("xcb", probe);
      }
    }
  }
  if (named != "xcb" && WaylandCompositorListens()) {
    return DisplayChoice("wayland", nullptr);
  }
  return std::nullopt;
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
