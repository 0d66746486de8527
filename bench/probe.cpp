// Starts a program on the X display and measures it from outside: when its 535 x 446 window is
// mapped (scaled to PROBE_DPI dots an inch, as a Windows program at that scale sizes it), when
// that window's picture stops changing (its first complete paint), its peak resident set, and
// the processor time it uses and how often its threads wake while nothing happens.
// Usage: [PROBE_DPI=N] probe FOLDER IDLE_SECONDS PROGRAM [ARGUMENT...]
// Prints: map_ms paint_ms peak_rss_kb idle_cpu_percent idle_wakeups_per_second
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 535;
constexpr int kHeight = 446;

// A length at the scale, rounded as Windows' MulDiv rounds.
int Scaled(int units) {
  const char* dpi = std::getenv("PROBE_DPI");
  const int dots = dpi ? std::atoi(dpi) : 96;
  return (units * dots * 2 + 96) / 192;
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

// Processor time used by all the process's threads, in nanoseconds.
double CpuNanoseconds(pid_t pid) {
  double total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double onCpu = 0;
    schedstat >> onCpu;
    total += onCpu;
  }
  return total;
}

// How often all the process's threads have been put back on a processor: each wake-up is one
// switch to the thread, whether it gave up its last turn or had it taken.
long Switches(pid_t pid) {
  long total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.find("ctxt_switches:") != std::string::npos) {
        total += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  return total;
}

std::size_t Hash(const std::uint8_t* data, int length) {
  return std::hash<std::string_view>()(
      std::string_view(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FOLDER IDLE_SECONDS PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  const char* folder = argv[1];
  const int idleSeconds = std::atoi(argv[2]);
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "probe: no X display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder) != 0) {
      _exit(127);
    }
    execv(argv[3], argv + 3);
    _exit(127);
  }

  // The map of the window of the main window's size.
  xcb_window_t window = 0;
  Clock::time_point mapped;
  pollfd descriptor{xcb_get_file_descriptor(x), POLLIN, 0};
  while (!window && Milliseconds(start, Clock::now()) < 10000) {
    poll(&descriptor, 1, 100);
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && !window) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(x, xcb_get_geometry(x, map->window), nullptr);
        if (geometry && geometry->width == Scaled(kWidth) && geometry->height == Scaled(kHeight)) {
          window = map->window;
          mapped = Clock::now();
        }
        std::free(geometry);
      }
      std::free(event);
    }
  }
  if (!window) {
    std::fprintf(stderr, "probe: no window mapped\n");
    kill(pid, SIGKILL);
    return 1;
  }

  // The window's picture, sampled until it has been still for a good while.
  std::vector<std::pair<Clock::time_point, std::size_t>> frames;
  while (Milliseconds(mapped, Clock::now()) < 1500) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, kWidth, kHeight, ~0u),
        nullptr);
    if (image) {
      frames.emplace_back(Clock::now(),
                          Hash(xcb_get_image_data(image), xcb_get_image_data_length(image)));
      std::free(image);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  Clock::time_point painted = frames.back().first;
  for (auto it = frames.rbegin(); it != frames.rend() && it->second == frames.back().second; ++it) {
    painted = it->first;
  }

  const long peak = PeakResidentKb(pid);
  const double cpuBefore = CpuNanoseconds(pid);
  const long switchesBefore = Switches(pid);
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  const double cpuAfter = CpuNanoseconds(pid);
  const long switchesAfter = Switches(pid);
  const double idle = idleSeconds > 0 ? 100.0 * (cpuAfter - cpuBefore) / 1e9 / idleSeconds : 0.0;
  const double wakeups =
      idleSeconds > 0 ? static_cast<double>(switchesAfter - switchesBefore) / idleSeconds : 0.0;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  xcb_disconnect(x);
  std::printf("%.1f %.1f %ld %.3f %.1f\n", Milliseconds(start, mapped),
              Milliseconds(start, painted), peak, idle, wakeups);
  return 0;
}
