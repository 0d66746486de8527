// The guard around every call from the library into a handler, so that no exception crosses
// the window system's event loop: an error the handler lets through goes to the application's
// error display.
#pragma once

#include <exception>

#include "vcl/sysutils.h"

// Who shows the errors that handlers let through; until one is set they are dropped.
void SetErrorDisplay(void (*display)(const std::exception& error));
void ShowHandlerError(const std::exception& error);

template <class Handler>
void RunHandler(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowHandlerError(error);
  } catch (...) {
    ShowHandlerError(Exception(u"Unknown error"));
  }
}
