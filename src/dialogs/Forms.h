#pragma once

class QWidget;

namespace velkora {

/// Enlarges a window to at least the given size, as far as its screen allows.
void OSEnsureFormSize(QWidget& aForm, int aMinWidth, int aMinHeight);

} // namespace velkora
