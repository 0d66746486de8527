// The Wayland compositor beneath Qt's wayland platform, reached through the client library that
// Qt loaded, where Qt has no word for a thing.
#pragma once

class QByteArray;
class QWindow;

// Whether a compositor's socket is where a Wayland client would connect.
bool WaylandCompositorListens();
// Whether the compositor that Qt is connected to offers to draw the windows' frames itself
// (xdg-decoration).
bool CompositorOffersFrames();
// Sends the compositor the window's title as it stands, the empty one included.
void SetWaylandTitle(QWindow& window, const QByteArray& title);
// Waits until Qt has heard the compositor answer the window's last frame, handling all but the
// player's input meanwhile, or for at most the 100 ms after which Qt takes a window whose frame
// goes unanswered for one that is not shown.
void AwaitLastFrame(QWindow& window);
