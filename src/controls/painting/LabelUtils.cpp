/*
 * Measures label text through font metrics taken from the polished label. Width and line height
 * use a copy of the font without bold and italic, while the line count uses the font as it is. The
 * height of wrapped text is that line count times the regular line height.
 */
#include "controls/painting/LabelUtils.h"

#include "foundation/core/Numbers.h"

#include <QFontMetricsF>
#include <QLabel>

namespace velkora {
namespace {

QFontMetricsF Metrics(const QLabel& aLabel, bool aRegular)
{
    // A font from the style sheet reaches the label only when it is polished.
    aLabel.ensurePolished();
    QFont lFont = aLabel.font();
    if (aRegular) {
        lFont.setBold(false);
        lFont.setItalic(false);
    }
    return QFontMetricsF(lFont);
}

} // namespace

double tLabelUtils::GetLabelTextWidth(const QLabel& aLabel)
{
    return Metrics(aLabel, true).horizontalAdvance(aLabel.text());
}

double tLabelUtils::GetLabelTextHeight(const QLabel& aLabel, bool aMultipleLines)
{
    if (aLabel.text().isEmpty())
        return 0;
    const double lLineHeight = Metrics(aLabel, true).height();
    if (!aMultipleLines)
        return lLineHeight;
    // The -1 for a font without height is passed on to the caller.
    const int lLines = GetLabelNumberOfLines(aLabel);
    return lLines < 0 ? -1 : lLines * lLineHeight;
}

int tLabelUtils::GetLabelNumberOfLines(const QLabel& aLabel)
{
    if (aLabel.text().isEmpty())
        return 0;
    // Bold and italic stay, because they change where the text wraps.
    const QFontMetricsF lMetrics = Metrics(aLabel, false);
    if (lMetrics.lineSpacing() <= 0)
        return -1;
    const QRectF lWrapped = lMetrics.boundingRect(aLabel.contentsRect(), Qt::TextWordWrap, aLabel.text());
    // Rounding absorbs a fractional rest: a height of 47.6 at a spacing of 16 gives 2.975, so 3
    // lines.
    return Round(lWrapped.height() / lMetrics.lineSpacing());
}

} // namespace velkora
