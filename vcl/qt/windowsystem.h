// What the forms need of the display server beneath Qt, where Qt has no word for it: which
// server to use, window names that may be empty, and windows kept off the task bar.
#pragma once

#include <QString>

#include <optional>

class QWidget;

// The platform argument for QApplication: an X server where one answers (XWayland included),
// else a Wayland compositor; empty when the environment already names one. None when there is
// no display at all.
std::optional<QString> ChooseDisplayPlatform();

// Sets the name that the desktop shows for a window, the empty one included, which Qt would
// replace by the application's name.
void PublishWindowTitle(QWidget& window, const QString& title);

// Asks the window manager to leave a window that is about to be mapped off the task bar.
void SkipTaskbar(QWidget& window);
