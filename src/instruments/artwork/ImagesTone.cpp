/*
 * Draws hover and drag tints, answer markers, tone names and the ring of the first tone.
 * DrawMarker combines two of the other methods, the icon first so that the name lies on top of it.
 * Tints and markers get their colours through fromRgba, so the alpha byte counts. The drawing
 * methods read the public colours but do not change them.
 */
#include "instruments/artwork/ImagesTone.h"

#include "controls/painting/Drawing.h"
#include "foundation/core/Enums.h"
#include "instruments/artwork/Labels.h"
#include "instruments/base/Rectangles.h"
#include "music/notes/Note.h"

namespace velkora {
namespace {

struct tMarkerColors {
    QRgb Stroke;
    QRgb Top;
    QRgb Bottom;
};

// Indexed by tQuestionRelation, so the rows have to follow its order, with qrWrong last. The first
// row is zero throughout, which makes its marker fully transparent.
constexpr tEnumArray<tQuestionRelation::qrWrong, tMarkerColors> cMarkerColors = {{{
    {},
    {0xFF000000, 0xFFC0C0C0, 0xFF808080},
    {0xFF808080, 0xFFFFFFFF, 0xFFC0C0C0},
    {0xFF90C090, 0xFFB8FFBF, 0xFF98C49F},
    {0xFFD08080, 0xFFFFC2C6, 0xFFE59296},
}}};

// Half the height of cMarkerBox, which gives the marker round ends.
constexpr double cMarkerRadius = 10;
constexpr double cCrossSize = 12;
constexpr double cToneNameSize = 11;
constexpr QRgb cFirstToneColor = 0xFFC0C0C0;
/// Inside the ring, so that the mark shows on ivory and on light wood too.
constexpr QRgb cFirstToneShade = 0xB0000000;

} // namespace

void tImagesTone::DrawHover(QPainter& aPainter, const tRect& aDstRect) const
{
    aPainter.fillRect(aDstRect.ToQRect(), QColor::fromRgba(HoverColor));
}

void tImagesTone::DrawDrag(QPainter& aPainter, const tRect& aDstRect) const
{
    aPainter.fillRect(aDstRect.ToQRect(), QColor::fromRgba(DragColor));
}

void tImagesTone::DrawToneIcon(QPainter& aPainter, const tRect& aDstRect, tQuestionRelation aIconType) const
{
    // Handled before the colour table is read, as this value shows as text and needs none of its
    // colours.
    if (aIconType == tQuestionRelation::qrNotSelected) {
        DrawShadowedText(aPainter, aDstRect.ToQRectF(), "X", {cCrossSize, QFont::Bold}, 0xFFFFFFFF, 0xC0000000);
        return;
    }
    const tMarkerColors& lColors = cMarkerColors[aIconType];
    const tPainterScope lScope(aPainter);
    aPainter.setPen(QColor::fromRgba(lColors.Stroke));
    aPainter.setBrush(VerticalGradient(lColors.Top, lColors.Bottom));
    // The outline is sharp when it runs through the middle of the pixels.
    aPainter.drawRoundedRect(CenterRect(aDstRect, cMarkerBox).ToQRectF() - (QMarginsF() + 0.5), cMarkerRadius,
                             cMarkerRadius);
}

void tImagesTone::DrawToneName(QPainter& aPainter, const tRect& aDstRect, const QString& aToneName, QRgb aFontColor,
                               bool aItalic) const
{
    DrawText(aPainter, aDstRect.ToQRectF(), aToneName, {cToneNameSize, QFont::Bold, aItalic}, aFontColor);
}

void tImagesTone::DrawMarker(QPainter& aPainter, const tRect& aDstRect, const tNote& aNote, const QString& aToneName,
                             bool aItalic) const
{
    DrawToneIcon(aPainter, aDstRect, aNote.QuestionRelation());
    DrawToneName(aPainter, aDstRect, aToneName, aNote.Permanent() ? 0xFFFF0000 : 0xFF000000, aItalic);
}

void tImagesTone::DrawFirstTone(QPainter& aPainter, const tRect& aDstRect)
{
    const QRectF lRing = aDstRect.ToQRectF();
    const tPainterScope lScope(aPainter);
    aPainter.setPen(FlatPen(QColor::fromRgba(cFirstToneColor), lRing.height() / 13));
    aPainter.setBrush(QColor::fromRgba(cFirstToneShade));
    aPainter.drawEllipse(lRing);
    DrawText(aPainter, lRing, "1", {0.76 * lRing.height(), QFont::Bold}, cFirstToneColor);
}

} // namespace velkora
