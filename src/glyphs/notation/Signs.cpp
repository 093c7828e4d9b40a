/*
 * Draws and measures clefs, accidentals, time signatures and tuplet numbers, and sums up the
 * widths needed for tonic tones. Most of it picks a glyph and uses its ink box, which is relative
 * to the glyph's origin: left and top are usually negative or near 0. The measuring methods for
 * accidentals repeat the arithmetic of DrawAccidental and must follow it when that changes. Time
 * signatures are instead joined from digit outlines into one path, so that a number of several
 * digits can be centred as a whole.
 */
#include "glyphs/notation/StaffTruetype.h"

#include "foundation/core/Numbers.h"
#include "glyphs/Painting.h"
#include "glyphs/notation/GlyphChoice.h"
#include "glyphs/notation/NotationStyle.h"

#include <algorithm>

namespace velkora {

void tStaffTruetype::DrawClef(QPainter& aPainter, int aX, int aY, tClefType aClefType) const
{
    DrawGlyphCentered(aPainter, SelectClefGlyph(aClefType), QPointF(aX, aY));
}

int tStaffTruetype::ClefWidth(tClefType aClefType) const
{
    return Round(Ink(SelectClefGlyph(aClefType)).width());
}

void tStaffTruetype::DrawAccidental(QPainter& aPainter, double aX, double aY, int aAccidental, double aScale,
                                    bool aDrawExtraNatural) const
{
    const tGlyph lGlyph = SelectAccidentalGlyph(aAccidental);
    // The style's OffsetX shifts the glyph's origin left of the reference point. The extra natural
    // is then placed from this shifted origin, not from aX.
    const double lLeft = aX - GetScaledF(fStyle.Fit(lGlyph).OffsetX * aScale);
    if (aDrawExtraNatural)
        DrawGlyph(aPainter, tGlyph::Natural, {lLeft - ExtraNaturalWidth(), aY}, aScale);
    DrawGlyph(aPainter, lGlyph, {lLeft, aY}, aScale);
}

void tStaffTruetype::DrawAccidentalCentered(QPainter& aPainter, QPointF aCenter, int aAccidental) const
{
    const tGlyph lGlyph = SelectAccidentalGlyph(aAccidental);
    DrawGlyph(aPainter, lGlyph, aCenter - Ink(lGlyph).center());
}

int tStaffTruetype::AccidentalWidth(int aAccidental) const
{
    return Round(Ink(SelectAccidentalGlyph(aAccidental)).width());
}

double tStaffTruetype::AccidentalWidth(const tAccidental& aAccidental) const
{
    return AccidentalWidth(aAccidental.Code()) + (aAccidental.DrawExtraNatural() ? ExtraNaturalWidth() : 0);
}

double tStaffTruetype::AccidentalReach(const tAccidental& aAccidental) const
{
    // As `DrawAccidental` places the glyph for a note.
    const tGlyph lGlyph = SelectAccidentalGlyph(aAccidental.Code());
    // A distance counted leftwards from the head to the glyph's origin. Ink to the left of the
    // origin has a negative left, so subtracting it adds to the reach: an origin at 13 with ink
    // from -0.5 reaches 13.5.
    const double lOrigin = AccidentalDistance(aAccidental.Code()) + GetScaledF(fStyle.Fit(lGlyph).OffsetX);
    if (aAccidental.DrawExtraNatural())
        return lOrigin + ExtraNaturalWidth() - Ink(SelectAccidentalGlyph(cNatural)).left();
    return lOrigin - Ink(lGlyph).left();
}

std::pair<double, double> tStaffTruetype::AccidentalInkHeight(const tAccidental& aAccidental) const
{
    QRectF lInk = Ink(SelectAccidentalGlyph(aAccidental.Code()));
    if (aAccidental.DrawExtraNatural())
        lInk |= Ink(tGlyph::Natural);
    // The top is negative for ink above the origin. Ink from -15 to 8 gives 15 above and 8 below.
    return {-lInk.top(), lInk.bottom()};
}

double tStaffTruetype::AccidentalDistance(int aAccidental) const
{
    // The hand-written signs are wider than the printed ones, and would touch the head.
    constexpr double cLeastClearance = 0.15;
    const tGlyph lGlyph = SelectAccidentalGlyph(aAccidental);
    // Drawn at this distance, the ink ends at the head's edge minus distance minus OffsetX plus
    // the ink's right. Solving for a clearance of 0.15 gaps gives the second term. With a gap of
    // 10, ink up to 11 and no OffsetX it is 12.5, which wins over a table width of 10.
    return std::max(GetScaledF(AccidentalWidthGaps(aAccidental)),
                    Ink(lGlyph).right() + GetScaledF(cLeastClearance - fStyle.Fit(lGlyph).OffsetX));
}

double tStaffTruetype::ExtraNaturalWidth() const
{
    return GetScaledF(AccidentalWidthGaps(cNatural) + 0.4);
}

QPainterPath tStaffTruetype::NumberOutline(int aNumber) const
{
    QPainterPath lPath;
    // Neighbouring digits may overlap; with the odd-even rule the shared area would become a hole.
    lPath.setFillRule(Qt::WindingFill);
    double lX = 0;
    // A negative number is shown as 0, so the string holds digits only and digitValue is valid for
    // each character.
    for (const QChar lDigit : QString::number(std::max(aNumber, 0))) {
        const tGlyphOutline& lOutline = fFont.Outline(DigitGlyph(tGlyph::TimeSignatureZero, lDigit.digitValue()));
        lPath.addPath(lOutline.Path.translated(lX, 0));
        lX += lOutline.Advance;
    }
    const double lPixelsPerGap = GetScaledF(fStyle.TimeSignatureScale);
    // Qt applies the translation before the scaling, so the left edge is removed in the outline's
    // own units. Both callers need the ink to start at 0.
    return QTransform::fromScale(lPixelsPerGap, lPixelsPerGap).translate(-lPath.boundingRect().left(), 0).map(lPath);
}

void tStaffTruetype::DrawTimeSignature(QPainter& aPainter, int aX, int aY, int aUp, int aDown) const
{
    const tPainterScope lScope(aPainter);
    // Half of the wider number. With widths of 20 and 10 at x 100 the middle is 110: one number
    // covers 100 to 120, the other 105 to 115.
    const double lMiddle = aX + TimeSignatureWidth(aUp, aDown) / 2.0;
    const double lSpread = GetScaledF(fStyle.TimeSignatureSpread);
    for (const auto& [lNumber, lY] : {std::pair(aUp, aY - lSpread), std::pair(aDown, aY + lSpread)}) {
        const QPainterPath lPath = NumberOutline(lNumber);
        aPainter.fillPath(lPath.translated(lMiddle - lPath.boundingRect().width() / 2, lY), aPainter.brush());
    }
}

int tStaffTruetype::TimeSignatureWidth(int aUp, int aDown) const
{
    return Round(std::max(NumberOutline(aUp).boundingRect().width(), NumberOutline(aDown).boundingRect().width()));
}

void tStaffTruetype::DrawTupletNumber(QPainter& aPainter, int aX, int aY, int aNumber) const
{
    DrawGlyphCentered(aPainter, DigitGlyph(tGlyph::TupletZero, aNumber), QPointF(aX, aY), fStyle.TupletScale);
}

int tStaffTruetype::TonicToneWidth() const
{
    return Round(GetNoteHeadWidth(tNoteValue::nvWhole, tNoteHeadStyle::nhsNormal, false));
}

int tStaffTruetype::FirstToneWidth() const
{
    return Round(GetNoteHeadWidth(tNoteValue::nvQuarter, tNoteHeadStyle::nhsNormal, false));
}

int tStaffTruetype::TonicTonesWidth(bool aDoubleAccidentals) const
{
    // Two parentheses enclose the whole head, and double accidentals add one staff gap. A head of
    // 17, parentheses of 5 and a gap of 10 make 37.
    return TonicToneWidth() + 2 * ParenthesisWidth() + (aDoubleAccidentals ? Lineheight() : 0);
}

double tStaffTruetype::TonicTonesOffset(const tAccidental& aAccidental) const
{
    return ParenthesisWidth() + AccidentalWidth(aAccidental);
}

} // namespace velkora
