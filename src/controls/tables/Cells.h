#pragma once

#include "controls/tables/Columns.h"
#include "glyphs/symbols/VectorSymbolID.h"

#include <QFont>

class QPainter;

namespace velkora {

// The cells of a table row: `TextFields.push_back({.Column = 1, .Text = lTitle, .FontSize = 17})`.

/// Centred vertically. A line that is too long ends in an ellipsis.
struct tItemTextField {
    int Column = 0;
    QString Text;
    double FontSize = 12;
    QRgb Color = 0xFFFFFFFF;
    Qt::Alignment HorizAlign = Qt::AlignLeft;
    tCellMargins Margins;
    int ColumnSpan = 1;
    QFont::Weight Weight = QFont::Normal;
    bool Italic = false;
};

struct tItemProcentBar {
    int Column = 0;
    /// In percent. A negative value draws nothing.
    int Value = 0;
    /// 0 takes the colour from the value.
    QRgb FrontColor = 0;
    tCellMargins Margins;

    QRgb Color() const;
    void Draw(QPainter& aPainter, const QRectF& aCell) const;
};

struct tItemVectorSymbol {
    int Column = 0;
    tVectorSymbolID VectorSymbolID = tVectorSymbolID::vsNone;
    double Scale = 1;
    /// The edge of the cell on which the symbol's origin lies, before the offset.
    Qt::Alignment Align = Qt::AlignCenter;
    QPointF Offset;

    QPointF GetSymbolPoint(const QRectF& aCell) const;
};

} // namespace velkora
