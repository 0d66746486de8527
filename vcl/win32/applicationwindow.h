// The hidden window of the application, made on first use: it owns the main form, so that the
// task bar shows its title, and the timers tick on it.
#pragma once

#include "vcl/win32/window.h"

HWND ApplicationWindow();
