// The floor of what the game does while nobody plays natively on a Wayland compositor that leaves
// the title bar to the client: a plain Wayland client whose window is a 535 x 22 strip, the size
// of the main window's title bar, drawn anew in a shared-memory buffer every 180 ms, and
// otherwise asleep.
#include <poll.h>
#include <sys/mman.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kWidth = 535;
constexpr int kHeight = 22;
constexpr int kStride = kWidth * 4;
// 535 * 4 = 2140 bytes a row, times 22 rows makes 47080 bytes: one size for the memory file, the
// mapping and the pool.
constexpr int kBytes = kStride * kHeight;

// Filled by Global while main waits in its roundtrip. A member stays null when the compositor does
// not advertise that interface, and main then gives up.
struct Globals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    globals->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    globals->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    globals->shell =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  }
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

// The pong must carry the ping's serial; a client that leaves pings unanswered may be treated as
// hung.
void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) {
  xdg_wm_base_pong(shell, serial);
}

// Acknowledges every configure, the first as well as later ones, and sets the flag main waits for
// before it attaches a buffer.
void Configure(void* configured, xdg_surface* surface, std::uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  *static_cast<bool*>(configured) = true;
}

void ToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
void ToplevelClose(void*, xdg_toplevel*) {}
// The shell is bound at version 1, which has neither this event nor the capabilities one; both
// handlers only fill their slots in the listener.
void ToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}

// A different strip each tick: a bar that moves along it, as the marquee's text does.
void Draw(std::uint32_t* pixels, int tick) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The bars are 8 pixels wide, 64 apart, and step 8 pixels left a tick: at tick 1 the first
      // covers x = 56..63, at tick 2 x = 48..55. The pattern repeats after 8 ticks.
      const bool bar = (x + tick * 8) % 64 < 8;
      pixels[y * kWidth + x] = bar ? 0xFF000080 : 0xFFD4D0C8;
    }
  }
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    return 1;
  }
  Globals globals;
  static const wl_registry_listener registryListener{Global, GlobalRemove};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, &globals);
  // Returns once the server has handled the registry request, so Global has already run for every
  // interface advertised at that point.
  wl_display_roundtrip(display);
  if (!globals.compositor || !globals.shm || !globals.shell) {
    return 1;
  }
  static const xdg_wm_base_listener shellListener{Ping};
  xdg_wm_base_add_listener(globals.shell, &shellListener, nullptr);

  const int memory = memfd_create("strip", MFD_CLOEXEC);
  // A new memory file is empty; it needs its full length before Draw writes through the mapping,
  // or the access would raise SIGBUS.
  if (memory < 0 || ftruncate(memory, kBytes) != 0) {
    return 1;
  }
  void* mapped = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
  if (mapped == MAP_FAILED) {
    return 1;
  }
  auto* pixels = static_cast<std::uint32_t*>(mapped);
  wl_shm_pool* pool = wl_shm_create_pool(globals.shm, memory, kBytes);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, kStride, WL_SHM_FORMAT_XRGB8888);

  wl_surface* surface = wl_compositor_create_surface(globals.compositor);
  xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(globals.shell, surface);
  bool configured = false;
  static const xdg_surface_listener surfaceListener{Configure};
  xdg_surface_add_listener(shellSurface, &surfaceListener, &configured);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
  static const xdg_toplevel_listener toplevelListener{ToplevelConfigure, ToplevelClose,
                                                      ToplevelBounds, ToplevelCapabilities};
  xdg_toplevel_add_listener(toplevel, &toplevelListener, nullptr);
  xdg_toplevel_set_title(toplevel, "strip");
  // A commit without a buffer asks for the first configure. Attaching a buffer before that
  // configure is a protocol error, hence the wait below.
  wl_surface_commit(surface);
  while (!configured && wl_display_dispatch(display) >= 0) {
  }

  const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  // The interval comes first, then the first expiry: 1 ms, since a zero there would leave the
  // timer disarmed.
  const itimerspec every180ms{{0, 180'000'000}, {0, 1'000'000}};
  timerfd_settime(timer, 0, &every180ms, nullptr);
  pollfd watched[] = {{wl_display_get_fd(display), POLLIN, 0}, {timer, POLLIN, 0}};
  for (int tick = 0;;) {
    // Requests wait in the client's own buffer, so the last commit or pong must be sent before
    // poll sleeps.
    wl_display_flush(display);
    if (poll(watched, 2, -1) < 0) {
      return 1;
    }
    if ((watched[0].revents & POLLIN) && wl_display_dispatch(display) < 0) {
      return 0;
    }
    if (watched[1].revents & POLLIN) {
      std::uint64_t expirations = 0;
      // Reading clears the timer's readiness, without which poll would return at once. Several
      // missed expirations come back as one count and lead to a single redraw.
      if (read(timer, &expirations, sizeof expirations) < 0) {
        return 1;
      }
      Draw(pixels, ++tick);
      wl_surface_attach(surface, buffer, 0, 0);
      wl_surface_damage(surface, 0, 0, kWidth, kHeight);
      wl_surface_commit(surface);
    }
  }
}
