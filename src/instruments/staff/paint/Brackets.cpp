/*
 * Draws the brackets and braces that join staves within one row of the score. For each stave a
 * span is worked out from its group type, and a span of more than one stave is drawn in the shape
 * that the type of its first stave asks for. The pairs in the layout's answer brackets are
 * ready-made spans and come last, in the ink that is set once at the start.
 */
#include "foundation/core/Ranges.h"
#include "glyphs/Painting.h"
#include "instruments/staff/paint/Layers.h"

namespace velkora {

using enum tStaveGroupType;

namespace {

// In tenths of a gap.
constexpr double cStraightThickness = 2.5;
constexpr double cStraightOffset = 4;
constexpr double cSimpleThickness = 2;

/// The staves that the group which begins here joins. One that is never closed ends with the system.
tStaveSpan GroupFrom(const tSystem& aStaves, int aFirst)
{
    const int lLastStave = aStaves.Count() - 1;
    // Stops at the first stave with the closing type, or else at the last stave. In a system of
    // staves 0 to 3, a bracket that opens on 1 and closes on 2 gives {1, 2}; without its closing
    // type it gives {1, 3}.
    const auto lUpTo = [&](tStaveGroupType aEnd) {
        int lLast = aFirst;
        while (lLast < lLastStave && aStaves[lLast].GroupType() != aEnd)
            ++lLast;
        return tStaveSpan{aFirst, lLast};
    };
    switch (aStaves[aFirst].GroupType()) {
    case sgtGrandStaffBegin:
    // These two types look for no closing type and take just the next stave. On the last stave the
    // minimum leaves a span of one, which DrawStaveBrackets passes over.
    case sgtBracketSimpleBegin: return {aFirst, std::min(aFirst + 1, lLastStave)};
    case sgtBracketCurlyBegin: return lUpTo(sgtBracketCurlyEnd);
    case sgtBraceCurlyBegin: return lUpTo(sgtBraceCurlyEnd);
    default: return {aFirst, aFirst};
    }
}

tRect RectOf(const tSystem& aStaves, tStaveSpan aSpan, int aRow)
{
    return aStaves[aSpan.First].GetRowRect(aRow).United(aStaves[aSpan.Last].GetRowRect(aRow));
}

bool HasMarking(const tSystem& aStaves, tStaveSpan aSpan)
{
    return std::ranges::any_of(IntRange(aSpan.First, aSpan.Last + 1), [&](int aStave) {
        return aStaves[aStave].GetMarkingType(tStaveVoiceType::svtNormal) != tStaveMarkingType::smtNotSet;
    });
}

void DrawGroup(const tStaffCanvas& aCanvas, tStaveSpan aSpan, int aRow)
{
    const tSystem& lStaves = aCanvas.Staves();
    const tRect lRect = RectOf(lStaves, aSpan, aRow);
    const tStaveGroupType lType = lStaves[aSpan.First].GroupType();
    // A curly brace becomes a straight bracket as soon as one stave of its span has a marking.
    // Without markings it shares the last branch with the grand staff.
    if (lType == sgtBracketSimpleBegin)
        aCanvas.TTF.DrawBracketSimple(aCanvas.Painter, lRect, cSimpleThickness);
    else if (lType == sgtBracketCurlyBegin)
        aCanvas.TTF.DrawBracketCurly(aCanvas.Painter, lRect);
    else if (lType == sgtBraceCurlyBegin && HasMarking(lStaves, aSpan))
        aCanvas.TTF.DrawBracketStraight(aCanvas.Painter, lRect, cStraightThickness, cStraightOffset, false);
    else
        aCanvas.TTF.DrawBraceGrandStaff(aCanvas.Painter, lRect);
}

} // namespace

void DrawStaveBrackets(const tStaffCanvas& aCanvas, int aRow)
{
    const tSystem& lStaves = aCanvas.Staves();
    SetInk(aCanvas.Painter, cInkColor);
    // Each stave is tried as a start, also one inside another group, so groups may nest.
    for (int lStave = 0; lStave < lStaves.Count(); ++lStave)
        if (const tStaveSpan lGroup = GroupFrom(lStaves, lStave); lGroup.Last > lGroup.First)
            DrawGroup(aCanvas, lGroup, aRow);

    for (const tStaveSpan lPair : aCanvas.Layout.AnswerBrackets)
        aCanvas.TTF.DrawBracketSimple(aCanvas.Painter, RectOf(lStaves, lPair, aRow), cSimpleThickness);
}

} // namespace velkora
