// Fatal errors as one line and status 1. Qt's event loop is GLib's, which ends the program with a
// breakpoint trap on an error it cannot go on from, as when no descriptor is left for its wake-up
// pipe; and the process's limits bound its stack, its descriptors and the room for its threads'
// stacks.
#include "vcl/qt/fatal.h"

#include <glib.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <QString>
#include <QThreadPool>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

namespace {

QtMessageHandler qtHandler = nullptr;
std::string program;

// Qt aborts after its handler for a fatal message, as when its platform cannot start.
void EndOnQtFatalMessage(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
  if (type == QtFatalMsg) {
    EndWithOneLine(message.toLocal8Bit().constData());
  }
  qtHandler(type, context, message);
}

// An exception that no handler caught, as a failed allocation inside Qt.
void EndOnUncaughtException() {
  const char* reason = "unexpected error";
  try {
    if (const std::exception_ptr current = std::current_exception()) {
      std::rethrow_exception(current);
    }
  } catch (const std::bad_alloc&) {
    reason = "Out of memory";
  } catch (const std::exception& error) {
    reason = error.what();
  } catch (...) {
  }
  EndWithOneLine(reason);
}

}  // namespace

void EndFatalErrorsWithOneLine(const char* programName) {
  program = programName;
  if (!qtHandler) {
    qtHandler = qInstallMessageHandler(EndOnQtFatalMessage);
    std::set_terminate(EndOnUncaughtException);
  }
}

void EndWithOneLine(const char* reason) {
  const char* lineEnd = std::strchr(reason, '\n');
  const int length = static_cast<int>(lineEnd ? lineEnd - reason : std::strlen(reason));
  std::fprintf(stderr, "%s stops: %.*s\n", program.c_str(), length, reason);
  std::_Exit(1);
}

namespace {

void EndOnGLibError(const gchar* domain, GLogLevelFlags level, const gchar* message,
                    gpointer data) {
  if (level & (G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL)) {
    EndWithOneLine(message);
  }
  g_log_default_handler(domain, level, message, data);
}

// What Qt needs of a limit that a process may set lower, in the units that ulimit counts.
struct Floor {
  int resource;
  rlim_t needed;
  rlim_t unit;
  const char* what;
  const char* unitName;
  const char* option;
};

constexpr Floor kFloors[] = {
    // Fontconfig overflows a stack of less than about 110 KB while the first text is laid out;
    // twice that leaves room for the deepest of the game's own paths.
    {RLIMIT_STACK, 256 * 1024, 1024, "the stack", " KB", "-s"},
    // The game holds 11 descriptors once it runs, 14 with the accessibility bus, and fontconfig
    // opens more while it reads the fonts: without them the texts show as empty boxes, and with
    // a few less GLib cannot start.
    {RLIMIT_NOFILE, 32, 1, "the number of open files", "", "-n"},
};

}  // namespace

void EndGLibErrorsWithOneLine() {
  g_log_set_default_handler(EndOnGLibError, nullptr);
}

void EndWhereTheLimitsAreTooLow() {
  for (const Floor& floor : kFloors) {
    rlimit limit{};
    if (getrlimit(floor.resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur < floor.needed) {
      const std::string reason = std::string(floor.what) + " is limited to " +
                                 std::to_string(limit.rlim_cur / floor.unit) + floor.unitName +
                                 ", and Qt needs " + std::to_string(floor.needed / floor.unit) +
                                 floor.unitName + " (ulimit " + floor.option + ")";
      EndWithOneLine(reason.c_str());
    }
  }
}

// Qt starts the thread of its D-Bus connection, and hands the spans of a paint to the threads of
// its pool, and waits for ever where one of them could not start, as when the address space has
// no room left for its stack. The pool's work is shallow, so its threads get small stacks; room
// for all of them and for the connection's thread is asked of the system, and given back. So is
// room for what the start allocates after this: fontconfig takes a failed allocation for memory
// while it lays out the first text, and crashes.
void EndWhereQtsThreadsCannotStart() {
  constexpr int kPoolStackBytes = 256 * 1024;
  constexpr std::size_t kStartBytes = 4 * 1024 * 1024;
  QThreadPool& pool = *QThreadPool::globalInstance();
  pool.setStackSize(kPoolStackBytes);
  pthread_attr_t defaults;
  std::size_t threadStack = 0;
  if (pthread_getattr_default_np(&defaults) == 0) {
    pthread_attr_getstacksize(&defaults, &threadStack);
    pthread_attr_destroy(&defaults);
  }
  const std::size_t threads = threadStack + static_cast<std::size_t>(pool.maxThreadCount()) *
                                                static_cast<std::size_t>(kPoolStackBytes);
  const std::size_t needed = threads + kStartBytes;
  void* room = mmap(nullptr, needed, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) {
    const std::string reason =
        "the address space has no room for the stacks of Qt's threads and the start, " +
        std::to_string(needed / 1024) + " KB (ulimit -v)";
    EndWithOneLine(reason.c_str());
  }
  munmap(room, needed);
}
