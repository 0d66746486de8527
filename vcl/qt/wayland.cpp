// The Wayland compositor beneath Qt's wayland platform.
#include "vcl/qt/wayland.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <qpa/qplatformnativeinterface.h>
#include <QByteArray>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <wayland-client-core.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The Wayland client library's own function, from the copy that Qt's Wayland platform loaded:
// linking it would load it, and what it needs, into every start on X11 too.
template <class Function>
Function* WaylandSymbol(const char* name) {
  static void* library = ::dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  return library ? reinterpret_cast<Function*>(::dlsym(library, name)) : nullptr;
}

}  // namespace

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

// Qt delivers a window's update request once the compositor has answered its last frame, or at
// once when none is waiting. The request is taken here, so that it paints nothing new. Qt's
// frame thread may still hold the window's lock as the request arrives, so the wait ends in the
// loop's next turn, not in the one that answered.
void AwaitLastFrame(QWindow& window) {
  class UpdateRequestCatcher : public QObject {
   public:
    QEventLoop loop;

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() != QEvent::UpdateRequest) {
        return false;
      }
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
      return true;
    }
  } catcher;
  window.installEventFilter(&catcher);
  window.requestUpdate();
  constexpr int kQtsFrameTimeout = 100;
  QTimer::singleShot(kQtsFrameTimeout, &catcher.loop, &QEventLoop::quit);
  catcher.loop.exec(QEventLoop::ExcludeUserInputEvents);
  window.removeEventFilter(&catcher);
}
