#pragma once

#include <QAbstractScrollArea>

namespace velkora {

/// The room inside a scroll area. Qt gives the viewport its size only when the area is shown.
inline QSize ViewSize(const QAbstractScrollArea& aArea)
{
    return aArea.isVisible() ? aArea.viewport()->size() : aArea.contentsRect().size();
}

} // namespace velkora
