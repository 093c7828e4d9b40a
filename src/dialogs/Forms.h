#pragma once

#include <QSize>

class QWidget;

namespace velkora {

/// The size, as far as the window's screen allows: a window larger than its screen, as one at scale 2 on a small
/// screen may be, cannot be used.
QSize OSWithinScreen(const QWidget& aForm, QSize aSize);

/// Enlarges a window to at least the given size, as far as its screen allows.
void OSEnsureFormSize(QWidget& aForm, int aMinWidth, int aMinHeight);

} // namespace velkora
