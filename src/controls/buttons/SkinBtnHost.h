#pragma once

#include "controls/base/SkinState.h"
#include "controls/painting/Drawing.h"

#include <QMarginsF>
#include <QRgb>

namespace velkora {

/// A vertical gradient, or one colour.
struct tSkinFill {
    constexpr tSkinFill(QRgb aColor)
        : tSkinFill(aColor, aColor)
    {
    }
    constexpr tSkinFill(QRgb aTop, QRgb aBottom)
        : Top(aTop)
        , Bottom(aBottom)
    {
    }

    bool IsOpaque() const { return qAlpha(Top & Bottom) == 0xFF; }
    /// The gradient spans whatever shape is filled with it.
    QBrush ToQBrush() const;

    QRgb Top;
    QRgb Bottom;
};

/// A border inside the button's edge. Also a transparent one takes its room from the fill.
struct tSkinStroke {
    QRgb Color = 0xFF000000;
    double Thickness = 1;
};

/// The look of a caption.
struct tSBTextSettings {
    tPerSkinState<QRgb> StateColors = tPerSkinState<QRgb>::All(0xFF000000);
    /// In logical pixels.
    double FontSize = 15;
    /// From the button's edges to the caption's box.
    QMarginsF TextRectIndent{4, 2, 4, 2};
    Qt::Alignment HorizAlign = Qt::AlignHCenter;
    Qt::Alignment VertAlign = Qt::AlignVCenter;
    QFont::Weight FontWeight = QFont::Normal;
    bool Italic = false;

    QRgb GetStateColor(tSkinState aState) const { return StateColors[aState]; }
    tTextFont Font() const { return {FontSize, FontWeight, Italic}; }
};

/// The look of a button in each of its states. For a variant of a named skin, copy it and change the copy.
struct tSkinBtnHost {
    double XRadius = 6;
    double YRadius = 6;
    tPerSkinState<tSkinFill> StateFill = tPerSkinState<tSkinFill>::All({0xFF000000, 0xFFFFFFFF});
    tPerSkinState<tSkinStroke> StateStroke{};
    tSBTextSettings TextSettings{};

    const tSkinFill& GetStateFill(tSkinState aState) const { return StateFill[aState]; }
    const tSkinStroke& GetStateStroke(tSkinState aState) const { return StateStroke[aState]; }

    /// Paints the border and the fill of a button.
    void Draw(QPainter& aPainter, const QRectF& aRect, tSkinState aState, tCorners aCorners = cAllCorners) const;
};

} // namespace velkora
