// Where the errors that handlers let through go.
#include "vcl/guard.h"

namespace {

void (*errorDisplay)(const std::exception&) = nullptr;

}  // namespace

void SetErrorDisplay(void (*display)(const std::exception& error)) {
  errorDisplay = display;
}

void ShowHandlerError(const std::exception& error) {
  if (errorDisplay) {
    errorDisplay(error);
  }
}
