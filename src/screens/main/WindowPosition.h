#pragma once

class QWidget;

namespace velkora {

struct tWindowPosition;

/// Keeps the window's bounds while it is not maximised, and whether it is.
void GetFromForm(tWindowPosition& aPosition, const QWidget& aWindow);
/// Puts the window where it was, kept on the screen that it is on; a position that was never stored changes nothing.
void SetToForm(const tWindowPosition& aPosition, QWidget& aWindow);

} // namespace velkora
