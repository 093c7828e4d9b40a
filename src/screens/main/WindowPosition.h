#pragma once

class QWidget;

namespace velkora {

struct tWindowPosition;

/// Keeps where the window's frame stands and how large its client area is while it is not maximised, and whether it
/// is. The frame's corner is kept, not the client's, so that the window comes back with its title bar where it was.
void GetFromForm(tWindowPosition& aPosition, const QWidget& aWindow);
/// Puts the window where it was and as it was, maximised or not, kept on the screen that it is on; a position that
/// was never stored changes nothing.
void SetToForm(const tWindowPosition& aPosition, QWidget& aWindow);

} // namespace velkora
