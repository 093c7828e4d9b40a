#pragma once

#include <QProxyStyle>

namespace velkora {

/// Fusion, with those parts drawn anew that a style sheet could only take from picture files: check marks, arrows,
/// the fields that carry them, and the icons of dialogs.
class tThemeStyle : public QProxyStyle {
public:
    tThemeStyle();

    void drawPrimitive(PrimitiveElement aElement, const QStyleOption* aOption, QPainter* aPainter,
                       const QWidget* aWidget) const override;
    void drawControl(ControlElement aElement, const QStyleOption* aOption, QPainter* aPainter,
                     const QWidget* aWidget) const override;
    void drawComplexControl(ComplexControl aControl, const QStyleOptionComplex* aOption, QPainter* aPainter,
                            const QWidget* aWidget) const override;
    int pixelMetric(PixelMetric aMetric, const QStyleOption* aOption, const QWidget* aWidget) const override;
    int styleHint(StyleHint aHint, const QStyleOption* aOption, const QWidget* aWidget,
                  QStyleHintReturn* aReturn) const override;
    QIcon standardIcon(StandardPixmap aIcon, const QStyleOption* aOption, const QWidget* aWidget) const override;
};

/// An icon that is sharp at every screen scale. The function draws it around the origin, on a grid of 24 units.
QIcon PaintedIcon(std::function<void(QPainter&)> aDraw);

} // namespace velkora
