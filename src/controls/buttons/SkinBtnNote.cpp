/*
 * Draws notes, rests, tuplets and rhythm patterns on buttons. Each PaintGlyphs works out positions
 * from the widget's size and passes them to shared static routines, which call the global
 * renderer. Those routines rely on the staff gap and ink that the base class sets just before.
 * Groups are drawn as plain stemmed notes first, and beams, number and bracket follow.
 */
#include "controls/buttons/SkinBtnNote.h"

#include "foundation/core/Numbers.h"
#include "glyphs/notation/StaffTruetype.h"

namespace velkora {
namespace {

using enum tNoteValue;
using enum tNoteType;
using enum tStemDirection;

constexpr tNoteHeadStyle cHead = tNoteHeadStyle::nhsNormal;

// In logical units, at scale factor 1.
constexpr int cStaffGap = 9;
constexpr int cTupletNoteDistance = 20;
constexpr int cTupletOverhang = 3;
constexpr int cTupletRestDrop = 10;
constexpr int cRestBracketWidth = 45;
// The bracket starts 20 + 3 = 23 units left of the middle, so 51 reaches 28 to the right of it,
// and the 45 for rests reaches 22.
constexpr int cNotesBracketWidth = 51;
constexpr int cBracketHeight = 6;
constexpr int cTupletNumberLift = 3;

/// A line one unit thick is sharp when it runs through the middle of the pixels.
constexpr double cHalfPixel = 0.5;

// Takes the same head and stem direction as DrawNoteWStem gets, so that the beams meet the stems.
QPoint StemOrigin(int aX, int aY)
{
    return QPoint(aX, aY) + gStaffTrueType->GetStemStartpointOffsetScaled(cHead, sdUp);
}

int BeamCount(tNoteValue aValue)
{
    switch (aValue) {
    case nvEighth: return 1;
    case nv16th: return 2;
    case nv32nd: return 3;
    default: return 0;
    }
}

} // namespace

tCtrlSkinBtnNoteBase::tCtrlSkinBtnNoteBase(QWidget* aParent, const char* aClassName, double aScaleFactor)
    : tCtrlSkinBtnGlyph(aParent, aClassName, Round(aScaleFactor * cStaffGap))
{
}

void tCtrlSkinBtnNoteBase::DrawNoteSymbol(QPainter& aPainter, int aX, int aY, tNoteValue aValue, bool aDotted)
{
    gStaffTrueType->DrawNoteWStem(aPainter, aX, aY, aValue, cHead, sdUp, StemOrigin(aX, aY));
    if (aDotted)
        gStaffTrueType->DrawDot(aPainter, aX + gStaffTrueType->GetDotOffsetXToNote(aValue, true), aY);
}

void tCtrlSkinBtnNoteBase::DrawRestSymbol(QPainter& aPainter, tNoteValue aValue, bool aDotted, int aX, int aY)
{
    // Block rests sit 4 lower and get a line: with a gap of 9 and aY 20, a half rest has it at 24
    // and a whole rest, which hangs, at 15.
    const bool lIsBlock = aValue == nvHalf || aValue == nvWhole;
    const int lY = lIsBlock ? aY + 4 : aY;
    gStaffTrueType->DrawFullRest(aPainter, aX, lY, aValue, aDotted);
    if (lIsBlock) {
        const int lLineY = aValue == nvWhole ? lY - gStaffTrueType->Lineheight() : lY;
        aPainter.drawLine(QLineF(aX - 10, lLineY, aX + 12, lLineY).translated(cHalfPixel, cHalfPixel));
    }
}

void tCtrlSkinBtnNoteBase::DrawBracketLines(QPainter& aPainter, const tRect& aRect)
{
    const QRectF lRect = aRect.ToQRectF().translated(cHalfPixel, cHalfPixel);
    aPainter.drawPolyline(QPolygonF({lRect.bottomLeft(), lRect.topLeft(), lRect.topRight(), lRect.bottomRight()}));
}

void tCtrlSkinBtnNoteBase::DrawTupletSymbol(QPainter& aPainter, int aX, int aY, tNoteType aType)
{
    gStaffTrueType->DrawTupletNumber(aPainter, aX, aY, TupletGroupSize(aType));
}

void tCtrlSkinBtnNoteBase::DrawNoteGroup(QPainter& aPainter, int aY, tNoteValue aValue,
                                         const std::vector<int>& aXPositions)
{
    // Taking the first and last position below needs at least one.
    if (aXPositions.empty())
        return;
    // Drawn as quarters, so that eighths and shorter notes bring no flags of their own; a half
    // note keeps its open head.
    for (const int lX : aXPositions)
        DrawNoteSymbol(aPainter, lX, aY, aValue == nvHalf ? nvHalf : nvQuarter);

    const tStaffTruetype& lRenderer = *gStaffTrueType;
    // The offset is added to y apart from x, so any x gives the same height, and the beams are
    // level.
    const int lTop = StemOrigin(0, aY).y() - Round(lRenderer.GetScaledF(3.5));
    // The beams run from the outer edge of the first stem to that of the last, so the positions
    // must go from left to right.
    const double lLeft = lRenderer.StemRect(StemOrigin(aXPositions.front(), aY), lTop).left();
    const double lRight = lRenderer.StemRect(StemOrigin(aXPositions.back(), aY), lTop).right();
    const int lThickness = Trunc(lRenderer.GetScaledF(0.5));
    // Whole units keep the beams evenly spaced: thickness 4 and gap 2 would put three beams at 0,
    // 6 and 12 below the top.
    const int lPitch = lThickness + Round(lRenderer.GetScaledF(0.25));
    for (int lBeam = 0; lBeam < BeamCount(aValue); ++lBeam)
        aPainter.fillRect(QRectF(lLeft, lTop + lBeam * lPitch, lRight - lLeft, lThickness), aPainter.brush());
}

tCtrlSkinBtnNote::tCtrlSkinBtnNote(QWidget* aParent, tNoteValue aNoteValue, tNoteType aNoteType, bool aRest,
                                   double aScaleFactor)
    : tCtrlSkinBtnNoteBase(aParent, "tCtrlSkinBtnNote", aScaleFactor)
    , fNoteValue(aNoteValue)
    , fNoteType(aNoteType)
    , fRest(aRest)
    , fScaleFactor(aScaleFactor)
{
}

// Rounds each length by itself: at factor 1.2, 20 becomes 24 and 3 becomes 4.
int tCtrlSkinBtnNote::Scaled(int aLength) const
{
    return Round(fScaleFactor * aLength);
}

void tCtrlSkinBtnNote::PaintGlyphs(QPainter& aPainter, tStaffTruetype& aRenderer) const
{
    const bool lIsTuplet = TupletGroupSize(fNoteType) > 1;
    if (lIsTuplet && fRest)
        PaintTupletRest(aPainter);
    else if (lIsTuplet)
        PaintTupletNotes(aPainter, aRenderer);
    else if (fRest)
        DrawRestSymbol(aPainter, fNoteValue, fNoteType == ntDotted, width() / 2, height() / 2);
    else
        DrawNoteSymbol(aPainter, width() / 2, Trunc(height() * 0.75), fNoteValue, fNoteType == ntDotted);
}

tRect tCtrlSkinBtnNote::TupletBracket(int aTop, int aWidth) const
{
    // Uses the same rounded distance as the notes, so the bracket keeps its place over the first
    // one when the scale changes.
    const int lLeft = width() / 2 - Scaled(cTupletNoteDistance) - Scaled(cTupletOverhang);
    return tRect::FromSize(lLeft, aTop, Scaled(aWidth), Scaled(cBracketHeight) - 1);
}

void tCtrlSkinBtnNote::PaintTupletRest(QPainter& aPainter) const
{
    const QPoint lCenter(width() / 2, height() / 2);
    const int lDrop = Scaled(cTupletRestDrop);
    // At factor 1 the number is 15 above the centre, the bracket's top 10 above and the rest 10
    // below.
    DrawTupletSymbol(aPainter, lCenter.x(), lCenter.y() - Round(lDrop * 1.5), fNoteType);
    DrawBracketLines(aPainter, TupletBracket(lCenter.y() - lDrop, cRestBracketWidth));
    DrawRestSymbol(aPainter, fNoteValue, false, lCenter.x(), lCenter.y() + lDrop);
}

void tCtrlSkinBtnNote::PaintTupletNotes(QPainter& aPainter, const tStaffTruetype& aRenderer) const
{
    const int lX = width() / 2;
    const int lY = Round(height() * 0.85);
    const int lDistance = Scaled(cTupletNoteDistance);
    if (fNoteType == ntTriplet) {
        DrawNoteGroup(aPainter, lY, fNoteValue, {lX - lDistance, lX, lX + lDistance});
    } else {
        DrawNoteGroup(aPainter, lY, fNoteValue, {lX - lDistance, lX + lDistance});
        PaintOmissionDots(aPainter, lY);
    }

    const int lTop = lY - 4 * aRenderer.Lineheight();
    DrawTupletSymbol(aPainter, lX, lTop - cTupletNumberLift, fNoteType);
    // Beams hold shorter notes together, so the bracket is for nvQuarter and what follows it in
    // the enumeration; reordering tNoteValue would change the choice.
    if (fNoteValue >= nvQuarter)
        DrawBracketLines(aPainter, TupletBracket(lTop, cNotesBracketWidth));
}

/// Five or seven notes do not fit, so dots stand for those between the first and the last.
void tCtrlSkinBtnNote::PaintOmissionDots(QPainter& aPainter, int aY) const
{
    constexpr int cDotCount = 5;
    const int lUnit = Scaled(cTupletOverhang);
    const tPainterScope lScope(aPainter);
    aPainter.setBrush(Qt::NoBrush);
    // At factor 1 lUnit is 3: dots 2 wide start 10 left of the middle and step by 5, so the last
    // ends 12 to the right.
    const QRectF lFirst(width() / 2 - 4 * lUnit + 2, aY - 1, lUnit - 1, lUnit - 1);
    for (int lDot = 0; lDot < cDotCount; ++lDot)
        aPainter.drawEllipse(lFirst.translated(lDot * (2 * lUnit - 1), 0));
}

tCtrlSkinBtnNoteList::tCtrlSkinBtnNoteList(QWidget* aParent, tNoteValueArray aNoteValues, bool aIsBeamed)
    : tCtrlSkinBtnNoteBase(aParent, "tCtrlSkinBtnNoteList")
    , fNoteValues(std::move(aNoteValues))
    , fIsBeamed(aIsBeamed)
{
}

void tCtrlSkinBtnNoteList::PaintGlyphs(QPainter& aPainter, tStaffTruetype&) const
{
    if (fNoteValues.empty())
        return;

    const int lCount = static_cast<int>(fNoteValues.size());
    // Notes move closer as they grow in number: three are 21 apart, and in a width of 80 they
    // stand at 19, 40 and 61.
    const int lSpacing = 30 - 3 * lCount;
    const int lFirstX = Round((width() - (lCount - 1) * lSpacing) * 0.5);
    const int lY = Round(height() * 0.75);
    std::vector<int> lXPositions;
    for (int lNote = 0; lNote < lCount; ++lNote)
        lXPositions.push_back(lFirstX + lNote * lSpacing);

    if (fIsBeamed) {
        DrawNoteGroup(aPainter, lY, fNoteValues.front(), lXPositions);
        return;
    }
    for (std::size_t lNote = 0; lNote < fNoteValues.size(); ++lNote)
        DrawNoteSymbol(aPainter, lXPositions[lNote], lY, fNoteValues[lNote]);
}

} // namespace velkora
