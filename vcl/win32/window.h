// A window of the system's, by its handle.
#pragma once

#include <cstdint>

// Makes the window's text exactly this, the empty text included.
void WriteWindowText(std::uintptr_t window, const char16_t* text);
