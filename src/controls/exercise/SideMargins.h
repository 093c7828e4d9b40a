#pragma once

#include <QWidget>

namespace velkora {

/// Keeps a bar's content clear of a screen's notch. Margins that are wide enough stay as they are.
inline void RaiseSideMargins(QWidget& aBar, int aMargin)
{
    const QMargins lMargins = aBar.contentsMargins();
    aBar.setContentsMargins(lMargins | QMargins(aMargin, 0, aMargin, 0));
}

} // namespace velkora
