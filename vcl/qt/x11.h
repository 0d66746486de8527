// The X server beneath Qt's xcb platform, reached through xcb where Qt has no word for a thing.
#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;
struct xcb_connection_t;

// A connection of its own to the X server that DISPLAY names, or null when none answers.
xcb_connection_t* ConnectToXServer();

// Qt's connection, or null when Qt runs on another platform.
xcb_connection_t* XConnection();

// Sets the window's name on the X server itself, once the window exists there.
void SetXWindowName(xcb_connection_t* connection, QWidget& window, const QString& title);
// The window with the window manager's frame around it, on the root window; none before it is
// framed.
std::optional<QRect> XFrameGeometry(xcb_connection_t* connection, QWidget& window);
// Asks the window manager to leave the window off the task bar when Qt next maps it.
void SkipXTaskbar(xcb_connection_t* connection, QWidget& window);
