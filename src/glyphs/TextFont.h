#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace velkora {

inline constexpr char cInterfaceFontFamily[] = "Roboto";
/// Known to Qt once `RegisterFonts` has run. It has no Cyrillic; such letters come from another font.
inline constexpr char cJazzTextFontFamily[] = "Petaluma Script";

/// A text font whose size is in logical pixels and may be fractional, which a `QFont` cannot express. It measures
/// without a painter, and the same at every screen scale.
struct tTextFont {
    double Size = 12;
    QFont::Weight Weight = QFont::Normal;
    bool Italic = false;
    QString Family = QString::fromLatin1(cInterfaceFontFamily);

    /// The advance of one line of text.
    double TextWidth(const QString& aText) const;
    /// The height of one line.
    double TextHeight() const;
    /// The space that a text takes in a box. The flags are Qt's alignment and text flags.
    QRectF TextRect(const QRectF& aBox, const QString& aText, int aFlags) const;

    /// Draws in a box, without clipping to it. The flags are Qt's alignment and text flags.
    void Draw(QPainter& aPainter, const QRectF& aBox, const QString& aText, const QColor& aColor, int aFlags) const;
    void DrawOnBaseline(QPainter& aPainter, QPointF aStart, const QString& aText, const QColor& aColor) const;

    /// The nearest font that Qt can express, for stock widgets.
    QFont ToQFont() const;

    bool operator==(const tTextFont&) const = default;
};

} // namespace velkora
