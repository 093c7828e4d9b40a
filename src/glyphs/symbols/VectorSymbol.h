#pragma once

#include "glyphs/symbols/VectorSymbolID.h"

#include <QPainterPath>
#include <QRgb>

#include <optional>
#include <vector>

namespace velkora {

struct tSymbolFill {
    QRgb Color;
    /// Makes the fill a vertical gradient over the outline's bounds.
    std::optional<QRgb> BottomColor = {};
};

struct tSymbolStroke {
    QRgb Color;
    /// In pixels, whatever the symbol's scale.
    double Thickness = 1;
};

struct tSymbolPaint {
    std::optional<tSymbolFill> Fill;
    std::optional<tSymbolStroke> Stroke;
};

struct tSymbolLayer {
    QPainterPath Path;
    tSymbolPaint Paint;
};

/// The drawing of one icon, in icon units around its origin, back to front.
struct tVectorSymbol {
    std::vector<tSymbolLayer> Layers;
};

const tVectorSymbol& VectorSymbol(tVectorSymbolID aSymbol);

} // namespace velkora
