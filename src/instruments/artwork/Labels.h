#pragma once

#include <QRgb>
#include <QString>

#include <vector>

class QPainter;
class QRectF;

namespace velkora {

class tKey;
struct tTextFont;

struct tScaleDegreeLabel {
    int Tone;
    QString Numeral;
};

/// The degrees of the key's major or natural minor scale, from its root tone up; none while that is unset.
std::vector<tScaleDegreeLabel> ScaleDegreeLabels(const tKey& aKey);

/// A text over a shadow, which keeps it legible on keys and on wood.
void DrawShadowedText(QPainter& aPainter, const QRectF& aBox, const QString& aText, const tTextFont& aFont, QRgb aColor,
                      QRgb aShadowColor, Qt::Alignment aAlignment = Qt::AlignCenter);

} // namespace velkora
