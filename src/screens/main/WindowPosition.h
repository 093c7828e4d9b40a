#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace velkora {

struct tWindowPosition;

/// Keeps where the window's frame stands and how large its client area is while it is not maximised, and whether it
/// is. The frame's corner is kept, not the client's, so that the window comes back with its title bar where it was.
void GetFromForm(tWindowPosition& aPosition, const QWidget& aWindow);
/// Puts the window where it was and as it was, maximised or not, kept on the screen that it is on; a position that
/// was never stored changes nothing.
void SetToForm(const tWindowPosition& aPosition, QWidget& aWindow);

/// A window whose frame's top left and client size are `aStored`, moved and shrunk so that its frame, `aFrame` around
/// the client, lies within `aAvailable`: its title bar, at least, is always there. Answers the same pair.
QRect KeepFrameWithin(const QRect& aStored, const QRect& aAvailable, const QMargins& aFrame);

/// Moves and shrinks a window as it is shown so that its frame lies within its screen's free area, as far as the
/// frame fits there; a minimum size larger than the room left is lowered to it. Before the desktop has framed the
/// window, its frame is taken as large as that of the program's other windows.
void KeepOnScreen(QWidget& aWindow);
/// The same on a free area `aAvailable` and with the frame `aFrame` around the client.
void KeepOnScreen(QWidget& aWindow, const QRect& aAvailable, const QMargins& aFrame);

} // namespace velkora
