#pragma once

#include <QPainter>

namespace velkora {

/// Smooths what is drawn while it lives, and afterwards gives the painter back as it was, also after an exception.
class tPainterScope {
public:
    explicit tPainterScope(QPainter& aPainter)
        : fPainter(aPainter)
    {
        fPainter.save();
        fPainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    }
    ~tPainterScope() { fPainter.restore(); }

    tPainterScope(const tPainterScope&) = delete;
    tPainterScope& operator=(const tPainterScope&) = delete;

private:
    QPainter& fPainter;
};

/// A solid pen whose lines end exactly on their end points. Qt's default cap would lengthen them.
inline QPen FlatPen(const QBrush& aBrush, double aThickness = 1)
{
    return {aBrush, aThickness, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
}

/// Sets both the fill, which music glyphs and stems take, and a flat pen, which lines and curves take.
inline void SetInk(QPainter& aPainter, QRgb aColor, double aThickness = 1)
{
    aPainter.setBrush(QColor::fromRgba(aColor));
    aPainter.setPen(FlatPen(aPainter.brush(), aThickness));
}

/// Runs from the top to the bottom of whatever shape is filled with it.
inline QBrush VerticalGradient(QRgb aTop, QRgb aBottom)
{
    QLinearGradient lGradient(0, 0, 0, 1);
    lGradient.setCoordinateMode(QGradient::ObjectMode);
    lGradient.setStops({{0, QColor::fromRgba(aTop)}, {1, QColor::fromRgba(aBottom)}});
    return lGradient;
}

} // namespace velkora
