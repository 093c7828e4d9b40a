#pragma once

#include "foundation/core/Geometry.h"

#include <QImage>

#include <functional>

class QPainter;

namespace velkora::test {

/// What the function draws with black ink on a picture of that size and colour.
QImage Drawn(QSize aSize, const std::function<void(QPainter&)>& aDraw, QColor aPaper = Qt::transparent);

/// The bounds of the pixels that are at least half opaque; empty when there are none.
tRect InkBounds(const QImage& aImage);

} // namespace velkora::test
