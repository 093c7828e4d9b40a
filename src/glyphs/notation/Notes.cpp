/*
 * Draws notes and rests from font glyphs and works out the distances that place stems, flags and
 * dots around a head. DrawFullNote passes head, stem and flag to DrawNoteWStem, then adds the
 * accidental and the dot. StemRect decides which pixels a stem covers; the flag, the dot beside a
 * flag and the scaled stem offset are all worked out against that rectangle, so they must change
 * together. Positions are pixels with y growing downwards, while stem lengths and unscaled stem
 * offsets are hundredths of a staff gap.
 */
#include "glyphs/notation/StaffTruetype.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "glyphs/Painting.h"
#include "glyphs/notation/GlyphChoice.h"
#include "glyphs/notation/NotationStyle.h"
#include "music/notes/Note.h"

namespace velkora {
namespace {

using enum tNoteHeadStyle;
using enum tNoteValue;
using enum tStemDirection;

/// Only the cross is drawn in its own shape; the other head styles are merely measured.
tGlyph DrawnHead(tNoteValue aNoteValue, tNoteHeadStyle aHeadStyle)
{
    return SelectHeadGlyph(aNoteValue, aHeadStyle == nhsCross ? nhsCross : nhsNormal);
}

} // namespace

void tStaffTruetype::DrawFullNote(QPainter& aPainter, const tNote& aNote, tStemDirection aStemDirection,
                                  bool aOffsetDot, tNoteHeadStyle aHeadStyle, QPoint aDotShift) const
{
    if (aNote.IsBeamed()) {
        // A beamed note must have a value below nvQuarter. A failed check only warns, and the note
        // is still drawn.
        Check(aNote.NoteValue() < nvQuarter,
              "_WARNINTERNAL_tStaffTruetype.DrawFullNote: BeamLeftCount:%d BeamRightCount:%d NoteValue:%s",
              aNote.BeamLeftCount(), aNote.BeamRightCount(), cNoteValueNames.Name(aNote.NoteValue()));
        // Whatever its value, a beamed note gets the head of a quarter. With sdNone neither stem
        // nor flag follows, so the empty stem origin is never read.
        DrawNoteWStem(aPainter, aNote.XPos(), aNote.YPos(), nvQuarter, aHeadStyle, sdNone, {});
    } else {
        DrawNoteWStem(aPainter, aNote.XPos(), aNote.YPos(), aNote.NoteValue(), aHeadStyle, aStemDirection,
                      aNote.StemOrigin());
    }

    if (const tAccidental& lAccidental = aNote.DrawnAccidental(); lAccidental.Code() != 0) {
        // The distance counts from the left edge of the note's rectangle, not from its centre. A
        // positive offset of the note moves the sign further left.
        const double lDistance = AccidentalDistance(lAccidental.Code()) + GetScaledF(aNote.AccidentalOffset());
        DrawAccidental(aPainter, aNote.NoteRect().Left - lDistance, aNote.YPos(), lAccidental.Code(), 1,
                       lAccidental.DrawExtraNatural());
    }

    if (aNote.NoteType() == tNoteType::ntDotted) {
        // Lifted into the space above, the dot would meet the tail of a flag.
        const double lDistance =
            GetDotOffsetXToNote(aNote.NoteValue(), aOffsetDot && aStemDirection == sdUp && !aNote.IsBeamed());
        // An offset dot rises by half a gap: with a gap of 10 pixels and a note at y 100 it lands
        // at 95, in the middle of the space above the line.
        DrawDot(aPainter, aNote.XPos() + aDotShift.x() + lDistance,
                aNote.YPos() + aDotShift.y() - (aOffsetDot ? GetScaledF(0.5) : 0));
    }
}

void tStaffTruetype::DrawNoteWStem(QPainter& aPainter, int aNoteX, int aNoteY, tNoteValue aNoteValue,
                                   tNoteHeadStyle aHeadStyle, tStemDirection aStemDirection, QPoint aStemOrigin) const
{
    const tGlyph lHead = DrawnHead(aNoteValue, aHeadStyle);
    if (aNoteValue == nvWhole) {
        // A whole head is placed by its glyph origin and the style's OffsetX instead of being
        // centred, and the return keeps it free of a stem for every stem direction.
        DrawGlyph(aPainter, lHead, QPointF(aNoteX - GetScaledF(fStyle.Fit(lHead).OffsetX), aNoteY));
        return;
    }
    DrawGlyphCentered(aPainter, lHead, QPointF(aNoteX, aNoteY));
    if (aStemDirection != sdNone)
        DrawStemAndFlags(aPainter, aStemOrigin, aNoteValue, aStemDirection == sdUp);
}

void tStaffTruetype::DrawStemAndFlags(QPainter& aPainter, QPoint aStemOrigin, tNoteValue aNoteValue, bool aStemUp) const
{
    const int lLength = GetScaled(GetStemLength(aNoteValue, aStemUp));
    // Up means a smaller y. With a gap of 10 pixels a length of 350 is 35 pixels, so an up stem
    // from y 100 ends at 65 and a down stem at 135.
    const int lTip = aStemOrigin.y() + (aStemUp ? -lLength : lLength);
    DrawStemTo(aPainter, aStemOrigin, lTip);

    const tGlyph lFlag = SelectFlagGlyph(aNoteValue, aStemUp);
    if (lFlag == tGlyph::None)
        return;
    const QRectF lStem = StemRect(aStemOrigin, lTip);
    const QRectF lInk = Ink(lFlag);
    // Subtracting the ink's corner from the stem's corner gives the glyph origin at which the two
    // corners coincide. The flag's ink thus starts at the stem's left edge and at its tip, with no
    // seam between them.
    DrawGlyph(aPainter, lFlag, aStemUp ? lStem.topLeft() - lInk.topLeft() : lStem.bottomLeft() - lInk.bottomLeft());
}

void tStaffTruetype::DrawStemTo(QPainter& aPainter, QPoint aStemOrigin, int aPixelTo) const
{
    const tPainterScope lScope(aPainter);
    // Filled with the painter's brush, as the glyphs are, so that head and stem share one colour.
    aPainter.fillRect(StemRect(aStemOrigin, aPixelTo), aPainter.brush());
}

int tStaffTruetype::StemThickness() const
{
    // The added 1 keeps a stem visible at the smallest gaps, where the quotient rounds to 0.
    return Round(Lineheight() / fStyle.GapPerStemPixel) + 1;
}

QRectF tStaffTruetype::StemRect(QPoint aStemOrigin, int aPixelTo) const
{
    const int lThickness = StemThickness();
    // The integer division keeps the left edge on a whole pixel. GetStemStartpointOffsetScaled
    // adds the same half back, so both must round alike.
    const int lLeft = aStemOrigin.x() - lThickness / 2;
    const int lSpan = std::abs(aPixelTo - aStemOrigin.y());
    // A stem 3 pixels thick from (10, 100) to y 65 gets left 9, top 66.5 and height 32, and so
    // ends at 98.5. A span shorter than the thickness gives height 0, never a negative one.
    return QRectF(lLeft, std::min(aStemOrigin.y(), aPixelTo) + lThickness / 2.0, lThickness,
                  std::max(lSpan - lThickness, 0));
}

QPoint tStaffTruetype::GetStemStartpointOffset(tNoteHeadStyle aHeadStyle, tStemDirection aStemDirection) const
{
    if (aStemDirection == sdUp)
        return fStyle.StemStartUp;
    return IsAnyOf(aHeadStyle, nhsNormal, nhsCross) ? fStyle.StemStartDownOfFilledHead : fStyle.StemStartDown;
}

QPoint tStaffTruetype::GetStemStartpointOffsetScaled(tNoteHeadStyle aHeadStyle, tStemDirection aStemDirection) const
{
    // The offset's x fits heads of another design: the stem stands at the edge of the head of this style.
    const tGlyph lHead = aHeadStyle == nhsHalfNote ? tGlyph::HalfHead : DrawnHead(nvQuarter, aHeadStyle);
    // For a head 12 pixels wide and a stem 3 thick the edge is 6. An up stem then has its left
    // side at 3 and returns x 4, from which StemRect takes 1 again and covers 3 to 6. A down stem
    // returns -5 and covers -6 to -3.
    const int lHeadEdge = Round(Ink(lHead).width() / 2);
    const int lStemLeft = aStemDirection == sdUp ? lHeadEdge - StemThickness() : -lHeadEdge;
    return {lStemLeft + StemThickness() / 2, GetScaled(GetStemStartpointOffset(aHeadStyle, aStemDirection).y())};
}

int tStaffTruetype::GetStemLength(tNoteValue aNoteValue, bool aStemUp) const
{
    switch (aNoteValue) {
    // DrawNoteWStem returns before it asks for the stem of a whole note; the 0 serves direct
    // callers.
    case nvWhole: return 0;
    case nv32nd: return aStemUp ? fStyle.StemLength32ndUp : 500;
    case nv16th: return aStemUp ? 350 : 400;
    default: return 350;
    }
}

void tStaffTruetype::DrawRest(QPainter& aPainter, double aX, double aY, tNoteValue aNoteValue) const
{
    // A value that is not set is drawn as a whole rest. The shift below tests the chosen glyph,
    // not the value, so this case is raised by a gap too.
    const tGlyph lRest = SelectRestGlyph(aNoteValue == nvNotSet ? nvWhole : aNoteValue);
    DrawGlyphCentered(aPainter, lRest, {aX, lRest == tGlyph::WholeRest ? aY - Lineheight() : aY});
}

void tStaffTruetype::DrawFullRest(QPainter& aPainter, double aX, double aY, tNoteValue aNoteValue, bool aDotted) const
{
    DrawRest(aPainter, aX, aY, aNoteValue);
    if (aDotted)
        DrawDot(aPainter, aX + GetDotOffsetXToRest(aNoteValue), aY - GetScaledF(0.5));
}

void tStaffTruetype::DrawDot(QPainter& aPainter, double aX, double aY) const
{
    DrawGlyphCentered(aPainter, tGlyph::Dot, {aX, aY});
}

double tStaffTruetype::GetNoteHeadWidth(tNoteValue aNoteValue, tNoteHeadStyle aNoteHeadStyle, bool aIsRest) const
{
    // Measures the glyph of the requested head style, whereas DrawNoteWStem draws every style but
    // the cross as a normal head.
    const double lWidth =
        Ink(aIsRest ? SelectRestGlyph(aNoteValue) : SelectHeadGlyph(aNoteValue, aNoteHeadStyle)).width();
    if (lWidth > 0)
        return lWidth;
    Check(false, "_WARNINTERNAL_tStaffTruetype.GetNoteHeadWidth: result=0 NoteValue:%s",
          cNoteValueNames.Name(aNoteValue));
    return 0;
}

int tStaffTruetype::GetFlagWidth(bool aStemUp) const
{
    // The flag of a down stem hangs below the head and barely passes it.
    return aStemUp ? Round(Ink(tGlyph::Flag8thUp).width()) : GetScaled(20);
}

double tStaffTruetype::GetDotOffsetXToNote(tNoteValue aNoteValue, bool aOwnStemUp) const
{
    if (const tGlyph lFlag = SelectFlagGlyph(aNoteValue, true); aOwnStemUp && lFlag != tGlyph::None) {
        // With the offset from the head's centre as origin, the rectangle's left edge is relative
        // to that centre too. The second argument affects only the height, so 0 will do.
        const double lStemLeft = StemRect(GetStemStartpointOffsetScaled(nhsNormal, sdUp), 0).left();
        // DrawDot centres the dot, so 0.75 of its width leaves a quarter of it as clearance. With
        // the stem at 3, a flag of 10 and a dot of 4 the result is 16: the flag ends at 13 and the
        // dot starts at 14.
        return lStemLeft + Ink(lFlag).width() + Ink(tGlyph::Dot).width() * 0.75;
    }
    return GetScaledF(aNoteValue == nvWhole ? fStyle.DotAfterWholeNote : fStyle.DotAfterNote);
}

double tStaffTruetype::GetDotOffsetXToRest(tNoteValue aNoteValue) const
{
    // The numeric value of the enum is the index, so the table must keep the order of tNoteValue.
    return GetScaledF(fStyle.DotAfterRest.at(static_cast<std::size_t>(aNoteValue)));
}

} // namespace velkora
