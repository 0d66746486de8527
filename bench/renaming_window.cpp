// The floor of what the game does while nobody plays: a plain X client with a window of the main
// window's size that renames itself every 180 ms, both names in one flush, and otherwise sleeps.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      x, xcb_intern_atom(x, false, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

int main() {
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const xcb_window_t window = xcb_generate_id(x);
  const std::uint32_t white = screen->white_pixel;
  xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 192, 132, 535, 446, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &white);
  xcb_map_window(x, window);
  const xcb_atom_t netWmName = Atom(x, "_NET_WM_NAME");
  const xcb_atom_t utf8String = Atom(x, "UTF8_STRING");

  using Clock = std::chrono::steady_clock;
  constexpr auto kTick = std::chrono::milliseconds(180);
  Clock::time_point next = Clock::now() + kTick;
  pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
  for (unsigned tick = 0;; ++tick) {
    const std::string name = "tick " + std::to_string(tick);
    const auto length = static_cast<std::uint32_t>(name.size());
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, netWmName, utf8String, 8, length,
                        name.data());
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, utf8String, 8, length,
                        name.data());
    xcb_flush(x);
    // Asleep till the next tick, unless the server says something.
    while (Clock::now() < next) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
      if (poll(&connection, 1, static_cast<int>(wait.count())) > 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
          std::free(event);
        }
        if (xcb_connection_has_error(x)) {
          return 0;
        }
      }
    }
    next += kTick;
  }
}
