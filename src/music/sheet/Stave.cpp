/*
 * Handles one stave: its clef, labels and margins, the height of a tone on its lines, and the
 * areas around it in each row. The layout fills `RowRects` with the rectangle of the lines in each
 * row, and the marking areas are worked out from it on each call, empty for a row without one.
 * Margins are kept both scaled and in pixels, and a new line height recalculates the pixels.
 */
#include "music/sheet/Stave.h"

#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "music/labels/Label.h"
#include "music/tones/Diatonic.h"

namespace velkora {

using enum tClefType;
using enum tStaveGroupType;

namespace {

constexpr int cSpacesInStave = 4;
constexpr int cLineHeightOfThickLines = 20;
constexpr int cStepOfG4 = 39; ///< The top line under a C clef, in staff steps above MIDI tone 0.

// In line heights.
constexpr double cMarkingWidth = 1.33;
constexpr double cMarkingOverhangOnSingleLine = 1.5;

/// How many lines lower a clef puts a tone than the C clef does.
int LinesBelowCClef(tClefType aClef)
{
    // Three lines are six staff steps: the top line is F5 under a G clef, G4 under a C clef and A3
    // under an F clef.
    constexpr int cLinesBetweenClefs = 3;
    if (IsAnyOf(aClef, ctG, ctG_8vb, ctPercussionStaff))
        return cLinesBetweenClefs;
    return aClef == ctF ? -cLinesBetweenClefs : 0;
}

} // namespace

tStave::tStave(tClefType aClefType)
    : fClefType(aClefType)
{
}

tStave::~tStave() = default;

void tStave::Assign(const tStave& aStave)
{
    fClefType = aStave.fClefType;
    fGroupType = aStave.fGroupType;
    RowRects = aStave.RowRects;
    HighestNotationMidiTone = aStave.HighestNotationMidiTone;
    LowestNotationMidiTone = aStave.LowestNotationMidiTone;
    FirstNotationMidiTone = aStave.FirstNotationMidiTone;
    FirstNotationMidiToneHasAccidental = aStave.FirstNotationMidiToneHasAccidental;
    fLineHeight = aStave.fLineHeight;
    fTopMargin = aStave.fTopMargin;
    fBottomMargin = aStave.fBottomMargin;
    fDynamicsLines = aStave.fDynamicsLines;

    for (const tStaveVoiceType lType : {tStaveVoiceType::svtNormal, tStaveVoiceType::svtChords}) {
        // The copy gets label objects of its own, and loses a label that the source lacks.
        if (const tLabelStave* lLabel = aStave.GetStaveLabel(lType))
            EnsureStaveLabel(lType).Assign(*lLabel);
        else
            RemoveStaveLabel(lType);
    }
}

// Rhythm voices decide first, then a given clef, and only then the range of tones. A range that
// reaches 4 above middle C and 10 below it gets `ctF`; equal reaches, or an unknown range, get
// `ctG`.
void tStave::AutoSetClef(tClefType aVocalRangeClef)
{
    if (HasRhythmVoices) {
        fClefType = ctPercussionLine;
    } else if (aVocalRangeClef != ctNoClef) {
        fClefType = aVocalRangeClef;
    } else {
        const bool lRangeIsKnown = HighestNotationMidiTone != cNoTone && LowestNotationMidiTone != cNoTone;
        const bool lLiesLow = HighestNotationMidiTone - cMiddleC < cMiddleC - LowestNotationMidiTone;
        fClefType = lRangeIsKnown && lLiesLow ? ctF : ctG;
    }
}

bool tStave::IsPercussive() const
{
    return IsAnyOf(fClefType, ctPercussionLine, ctPercussionStaff);
}

void tStave::SetInGroupPartType(tInGroupPartType aPartType)
{
    // Indexed by the ordinal of the part type, so the entries must follow the order of that
    // enumeration.
    constexpr tEnumArray<tInGroupPartType::igpBraceStop, tStaveGroupType> cGroups = {
        sgtNotGrouped,      sgtBracketCurlyBegin, sgtBracketCurlyInside, sgtBracketCurlyEnd,
        sgtBraceCurlyBegin, sgtBraceCurlyInside,  sgtBraceCurlyEnd};
    fGroupType = cGroups[aPartType];
}

bool tStave::IsPartOfGrandStaff() const
{
    return IsAnyOf(fGroupType, sgtGrandStaffBegin, sgtGrandStaffEnd);
}

void tStave::SetStaveLabel(tStaveVoiceType aType, std::unique_ptr<tLabelStave> aValue)
{
    fStaveLabel[aType] = std::move(aValue);
}

tLabelStave& tStave::EnsureStaveLabel(tStaveVoiceType aType)
{
    if (!fStaveLabel[aType])
        SetStaveLabel(aType, std::make_unique<tLabelStave>());
    return *fStaveLabel[aType];
}

void tStave::RemoveStaveLabel(tStaveVoiceType aType)
{
    fStaveLabel[aType].reset();
}

bool tStave::HasVisibleLabelType(tStaveVoiceType aType) const
{
    const tLabelStave* lLabel = GetStaveLabel(aType);
    return lLabel && lLabel->Visible() && !lLabel->Caption().isEmpty();
}

void tStave::SetLineHeight(int aLineHeight)
{
    if (aLineHeight == fLineHeight)
        return;
    fLineHeight = aLineHeight;
    fTopMargin.Pixels = GetScaled(fTopMargin.Scaled);
    fBottomMargin.Pixels = GetScaled(fBottomMargin.Scaled);
}

// The conversions round, so a margin that is set to what it is must be left alone, or it would drift.

void tStave::SetMarginPixels(tMargin& aMargin, int aPixels)
{
    if (aPixels != aMargin.Pixels)
        aMargin = {GetUnScaled(aPixels), aPixels};
}

void tStave::SetMarginScaled(tMargin& aMargin, int aScaled)
{
    if (aScaled != aMargin.Scaled)
        aMargin = {aScaled, GetScaled(aScaled)};
}

int tStave::GetLineWidth() const
{
    return fLineHeight >= cLineHeightOfThickLines ? 2 : 1;
}

int tStave::StaveHeight() const
{
    // The 1 added is for the last line itself: four spaces of 10 make 41 pixels, and a single
    // percussion line, counted as one space, 11.
    return (fClefType == ctPercussionLine ? 1 : cSpacesInStave) * fLineHeight + 1;
}

int tStave::DynamicsTotalHeight() const
{
    return HasDynamics() ? DynamicsHeight() * fDynamicsLines + DynamicsExtraHeight() : 0;
}

int tStave::StaffStep(int aNotationMidiTone) const
{
    // Tones under `ctG_8vb` are written an octave above where they sound, so they count seven
    // steps higher.
    return tDiatonic::DiatonicDistance(0, aNotationMidiTone) + (fClefType == ctG_8vb ? cStepsPerOctave : 0);
}

// Gives the distance in pixels below the top line, negative above it. Middle C lies 35 steps above
// tone 0, so at a line height of 10 a G clef gives (39 - 35) * 10 / 2 + 30 = 50, one line under
// the bottom line at 40. Multiplying before halving matters at odd line heights: 3 steps at 7 give
// 10 pixels, not 9.
int tStave::CalculateNoteY(int aNotationMidiTone) const
{
    return (cStepOfG4 - StaffStep(aNotationMidiTone)) * fLineHeight / 2 + LinesBelowCClef(fClefType) * fLineHeight;
}

bool tStave::IsOnAStaveLine(int aNotationMidiTone) const
{
    // The clef offset in `CalculateNoteY` is in whole lines, so parity is enough here. Ledger
    // lines count too.
    return (cStepOfG4 - StaffStep(aNotationMidiTone)) % 2 == 0;
}

tRect tStave::GetRowRect(int aRowIndex) const
{
    return IsValidIndex(RowRects, aRowIndex) ? RowRects[aRowIndex] : tRect();
}

tRect tStave::GetRowRectWithMargins(int aRowIndex) const
{
    if (!IsValidIndex(RowRects, aRowIndex))
        return {};
    const tRect& lLines = RowRects[aRowIndex];
    return {lLines.Left, lLines.Top - TopMargin(), lLines.Right, lLines.Bottom + BottomMargin()};
}

tRect tStave::GetRowRectMarkingRect(int aRowIndex) const
{
    if (!IsValidIndex(RowRects, aRowIndex))
        return {};
    const tRect& lLines = RowRects[aRowIndex];
    // At a line height of 20 lines are 2 pixels thick, and the marking ends one pixel short of the
    // stave: with lines starting at 100 it runs from 73 to 99.
    const int lLineOverhang = GetLineWidth() - 1;
    const tRect lMarking{lLines.Left - Round(cMarkingWidth * fLineHeight), lLines.Top - lLineOverhang,
                         lLines.Left - lLineOverhang, lLines.Bottom};
    // A single line gets 1.5 line heights more above and below, which makes the marking as tall as
    // a full stave: at 10, 15 + 11 + 15 = 41.
    return lMarking.Inflated(0, fClefType == ctPercussionLine ? Round(cMarkingOverhangOnSingleLine * fLineHeight) : 0);
}

tRect tStave::GetRowRectMarkingClickRect(int aRowIndex) const
{
    // Without this test an empty rectangle would be inflated into a clickable area around the
    // origin.
    if (!IsValidIndex(RowRects, aRowIndex))
        return {};
    return GetRowRectMarkingRect(aRowIndex).Inflated(fLineHeight, fLineHeight);
}

QRectF tStave::GetRowRectMarkingShowRect(int aRowIndex) const
{
    if (!IsValidIndex(RowRects, aRowIndex))
        return {};
    constexpr double cOverlap = 0.1; // Leaves no seam against the outer lines.
    return GetRowRectMarkingRect(aRowIndex).ToQRectF().adjusted(0, -cOverlap, 0, cOverlap);
}

// Answers for row 0 alone. The area grows up, down and left by one line height, while its right
// edge stays.
tRect tStave::GetRowRectTonicTonesShowRect(int aRowIndex) const
{
    if (aRowIndex != 0 || fTonicTonesRect.IsEmpty())
        return {};
    tRect lRect = fTonicTonesRect.Inflated(0, fLineHeight);
    lRect.Left -= fLineHeight;
    return lRect;
}

tRect tStave::GetRowRectTonicTonesClickRect(int aRowIndex) const
{
    tRect lRect = GetRowRectTonicTonesShowRect(aRowIndex);
    // An empty result is passed on untouched, so that it gains no height.
    if (!lRect.IsEmpty())
        lRect.Top -= TopMargin();
    return lRect;
}

} // namespace velkora
