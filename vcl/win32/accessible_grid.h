// The grid as assistive technology sees it on Windows: an MSAA object of the library's own, a
// plain container of cells named by the program, the current one focused while the grid has
// the focus.
#pragma once

#include "vcl/win32/window.h"

#include <oleacc.h>

class Win32Grid;

// A new object for the grid, which holds one reference to it.
IAccessible* MakeAccessibleGrid(Win32Grid& grid);
// The grid has gone: the object answers that it is no longer there.
void ForgetGrid(IAccessible* accessible);
