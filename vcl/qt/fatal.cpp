// Fatal errors as one line and status 1.
#include "vcl/qt/fatal.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

namespace {

QtMessageHandler qtHandler = nullptr;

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

void EndFatalErrorsWithOneLine() {
  if (!qtHandler) {
    qtHandler = qInstallMessageHandler(EndOnQtFatalMessage);
    std::set_terminate(EndOnUncaughtException);
  }
}

void EndWithOneLine(const char* reason) {
  const char* lineEnd = std::strchr(reason, '\n');
  const int length = static_cast<int>(lineEnd ? lineEnd - reason : std::strlen(reason));
  std::fprintf(stderr, "picture-puzzle stops: %.*s\n", length, reason);
  std::_Exit(1);
}
