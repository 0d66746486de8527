// The window system as a whole: its start, its event loop, its modal boxes, and what it knows
// of the desktop and of pictures.
#pragma once

#include <optional>
#include <string_view>

#include "vcl/backend/pixels.h"
#include "vcl/sysutils.h"
#include "vcl/types.h"

class FormWindow;

// What the desktop knows the program by: its name, which its one-line errors start with, and
// its desktop entry's, where the desktop has such entries.
struct ProgramName {
  const char* Name;
  const char* DesktopEntry;
};

// Connects to the display, unless the program already has; false when there is none to show
// windows on. Errors that would abort the program from now on end it with one line instead.
bool StartWindowSystem(const ProgramName& program);
// Disconnects from the display, if StartWindowSystem connected; the windows are gone by then.
void StopWindowSystem();
// Handles events until QuitEventLoop.
void RunEventLoop();
void QuitEventLoop();

// The application's title, where the desktop shows the application apart from its windows: the
// task bar's entry on Windows.
void SetApplicationTitle(const String& title);

enum class MessageIcon { None, Error, Information };

// A modal box over the whole application, owned by owner's window if there is one; paint and
// timer events go on while it is open, and owner has its activation and focus back afterwards.
void ShowMessageBox(FormWindow* owner, const String& text, const String& caption, MessageIcon icon);

// The running program's file, with its folder.
String ExecutablePath();

// A scheme colour as the desktop shows it now; any other colour as it is.
TColor SchemeColor(TColor color);

enum class PictureKind { Png, Jpeg };
// A PNG or JPEG picture, decoded by the window system's image readers, if it is of the size
// given: its size is read first, so that a picture of another size costs nothing. None where the
// bytes are not such a picture of that size; raises std::bad_alloc where the memory for it could
// not be had.
std::optional<DecodedPicture> DecodeEmbeddedPicture(std::string_view bytes, PictureKind kind,
                                                    int width, int height);
