/*
 * Reads a tone from a height on the sheet, and an accidental from a sideways drag. The table
 * cPitchedClefs holds what is needed for each clef; a stave whose clef is not in it yields the
 * percussive tone or none. ToneAtHeight finds row and stave, reads one stave or both halves of a
 * grand staff, and clamps the result to a span such as ReachableTones returns. DraggedAccidental
 * stands apart from these and works on its arguments alone.
 */
#include "instruments/staff/input/Tones.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

using enum tClefType;

namespace {

constexpr tToneSpan cDefaultReach{48, 72};
constexpr tToneSpan cPianoRange{21, 108};
constexpr int cGapsReachedByDrag = 14;

// In the G clef C lies 5 gaps below the top line, one gap under the lowest of five lines. In the F
// clef it lies one gap above the top line, hence -1.
struct tPitchedClef {
    tClefType Clef;
    /// The tones from which the reach into the margins is counted.
    tToneSpan Inside;
    /// The line of middle C, or of the C below it, in gaps below the top line.
    int LineOfC;
    int ToneOfC;
    /// Beyond these a single stave would need too many ledger lines.
    tToneSpan Limits;
};

constexpr tPitchedClef cPitchedClefs[] = {{ctG, {65, 76}, 5, 60, {48, cPianoRange.High}},
                                          {ctF, {45, 55}, -1, 60, {cPianoRange.Low, 72}},
                                          {ctC, {55, 65}, 2, 60, cPianoRange},
                                          {ctG_8vb, {53, 64}, 5, 48, {36, cPianoRange.High}}};

const tPitchedClef* PitchedClef(const tStave& aStave)
{
    const auto lFound = std::ranges::find(cPitchedClefs, aStave.ClefType(), &tPitchedClef::Clef);
    return lFound == std::end(cPitchedClefs) ? nullptr : lFound;
}

int PixelsToSemitones(int aPixels, int aGap)
{
    // A gap holds two steps. With a gap of 10, 70 pixels are 14 steps or two octaves: 70 * 2 * 12
    // / (7 * 10) = 24. Multiplying first keeps the integer division from losing more than the last
    // fraction.
    return aPixels * 2 * cSemitonesPerOctave / (cStepsPerOctave * aGap);
}

/// However far below the stave the height lies, the result is still a tone.
int ToneFromY(const tPitchedClef& aClef, int aStaveTop, int aGap, int aY)
{
    constexpr int cOctavesBelow = 4;
    // The quarter gap centres each tone's zone on its line or space. With a gap of 8 and C at y =
    // 140, the heights 139 to 142 give C, 138 gives D and 143 gives B.
    const int lAboveC = aStaveTop + aClef.LineOfC * aGap - aY + aGap / 4;
    // FloorDiv rounds down below C as well; plain division would make the zone around C too tall.
    // The bound keeps the tone from going negative, which ToneAtHeight takes for no tone: four
    // octaves below 48 is 0.
    const int lSteps = std::max(FloorDiv(2 * lAboveC, aGap), -cOctavesBelow * cStepsPerOctave);
    return aClef.ToneOfC + tDiatonic::StepToSemitones(lSteps);
}

int ToneOnStave(const tEngraving& aEngraving, int aStaveIndex, int aRow, int aY)
{
    const tStave& lStave = aEngraving.Staves()[aStaveIndex];
    const tPitchedClef* lClef = PitchedClef(lStave);
    if (!lClef)
        return lStave.IsPercussive() ? cPercussiveTone : cNoTone;
    return ToneFromY(*lClef, lStave.GetRowRect(aRow).Top, aEngraving.Gap(), aY);
}

int ToneOnGrandStaff(const tEngraving& aEngraving, int aStaveIndex, int aRow, int aY)
{
    const tSystem& lStaves = aEngraving.Staves();
    // The index may name either half; an F clef is taken for the lower one.
    const int lUpper = lStaves[aStaveIndex].ClefType() == ctF ? aStaveIndex - 1 : aStaveIndex;
    if (!Check(lUpper >= 0, "_WARNINTERNAL_tInstStaff.YToNote: lStaveIndex - 1:%d", lUpper)
        || !Check(lStaves.HasIndex(lUpper + 1), "_WARNINTERNAL_tInstStaff.YToNote: lStaveIndex + 1:%d Count:%d",
                  lUpper + 1, lStaves.Count()))
        return cNoTone;

    constexpr int cBelowMiddleC = cMiddleC - 1;
    // The upper stave is read first. 59 there is raised to 60, while a lower reading hands over to
    // the lower stave, whose result is capped at 59. So each half keeps to its own side of middle
    // C.
    if (const int lTone = ToneOnStave(aEngraving, lUpper, aRow, aY); lTone >= cBelowMiddleC)
        return std::max(lTone, cMiddleC);
    return std::min(ToneOnStave(aEngraving, lUpper + 1, aRow, aY), cBelowMiddleC);
}

int SignedAccidental(int aCode, int aKeyAccidental)
{
    if (aCode == cNoAccidental)
        return aKeyAccidental;
    return aCode == cNatural ? 0 : aCode;
}

} // namespace

tToneSpan ReachableTones(const std::optional<tEngraving>& aEngraving, bool aIsDragging)
{
    const tVoiceStaffPtr lVoice = aEngraving ? aEngraving->SelectedVoice() : nullptr;
    if (!lVoice || !lVoice->HasStave())
        return cDefaultReach;

    const tSystem& lStaves = aEngraving->Staves();
    const int lIndex = lVoice->StaffDestStave();
    const tStave& lTop = lStaves[lIndex];
    const bool lHasLowerHalf = lTop.GroupType() == tStaveGroupType::sgtGrandStaffBegin && lStaves.HasIndex(lIndex + 1);
    const tStave& lBottom = lHasLowerHalf ? lStaves[lIndex + 1] : lTop;
    // While dragging, the margin is ignored and 14 gaps count instead, which are 28 steps or 48
    // semitones at any gap size.
    const auto lSemitonesIn = [&, lGap = aEngraving->Gap()](int aMargin) {
        return PixelsToSemitones(aIsDragging ? cGapsReachedByDrag * lGap : aMargin, lGap);
    };

    tToneSpan lReach = cDefaultReach;
    // The low end comes from the lower half and the high end from the upper. An end whose stave
    // has no pitched clef keeps its default.
    if (const tPitchedClef* lClef = PitchedClef(lBottom))
        lReach.Low = std::max(lClef->Inside.Low - lSemitonesIn(lBottom.BottomMargin()), cPianoRange.Low);
    if (const tPitchedClef* lClef = PitchedClef(lTop))
        lReach.High = std::min(lClef->Inside.High + lSemitonesIn(lTop.TopMargin()), cPianoRange.High);
    // Black keys move inwards: with a G clef, 9 semitones of margin give 65 - 9 = 56, which
    // becomes 57.
    return {tDiatonic::IsDiatonicMidiTone(lReach.Low) ? lReach.Low : lReach.Low + 1,
            tDiatonic::IsDiatonicMidiTone(lReach.High) ? lReach.High : lReach.High - 1};
}

int ToneAtHeight(const tEngraving& aEngraving, int aY, tToneSpan aReach)
{
    const tSheetParams& lSheet = aEngraving.Sheet();
    const int lY = std::max(aY, 0);
    int lStaveIndex = -1;
    int lRow = -1;
    // The x is fixed at the left margin, so only the height counts. The selected voice then
    // replaces the stave, but the row stays.
    lSheet.GetStaveAndRow(lSheet.SystemMargins().Left, lY, lStaveIndex, lRow, false);
    const tVoiceStaffPtr lSelected = aEngraving.SelectedVoice();
    if (lSelected)
        lStaveIndex = lSelected->StaffDestStave();
    if (lRow < 0 || lStaveIndex < 0
        || !Check(lSheet.Staves().HasIndex(lStaveIndex), "_WARNINTERNAL_tInstStaff.YToNote: lStaveIndex:%d Count:%d",
                  lStaveIndex, lSheet.Staves().Count()))
        return cNoTone;

    const tStave& lStave = lSheet.Staves()[lStaveIndex];
    const tPitchedClef* lClef = PitchedClef(lStave);
    const tVoiceStaffPtr lVoice = lSelected ? lSelected : aEngraving.Voices.Voices().First();
    const bool lIsGrand = lVoice && lVoice->AutoCalculateNotesStave() && lStave.IsPartOfGrandStaff();
    const int lTone = (lIsGrand ? ToneOnGrandStaff : ToneOnStave)(aEngraving, lStaveIndex, lRow, lY);
    if (lTone < 0 || !lClef)
        return lTone;
    // The clef's limits apply to a single stave only, as on a grand staff the other half takes
    // over. The reach is applied last and has the final say.
    return Clamp(lIsGrand ? lTone : Clamp(lTone, lClef->Limits.Low, lClef->Limits.High), aReach.Low, aReach.High);
}

int DraggedAccidental(int aCodeAtPress, int aKeyAccidental, int aDistance, int aStep)
{
    // Shifts the distance so that 0 is the middle of the natural's zone. With a step of 10 and a
    // flat (+1) at the press, no movement gives -20, the middle of the flat's zone.
    const int lFromNatural = aDistance - 2 * aStep * SignedAccidental(aCodeAtPress, aKeyAccidental);
    // With a step of 10, up to 10 either way gives 0 zones and 11 to 30 gives 1. Flats are
    // positive, so a drag to the right lowers the number.
    const int lZones = std::min((std::abs(lFromNatural) + aStep - 1) / (2 * aStep), cDoubleFlat);
    const int lSigned = lFromNatural > 0 ? -lZones : lZones;
    const int lCode = lSigned == 0 ? cNatural : lSigned;
    // What the key gives anyway needs no sign, unless the press began with that very sign.
    return lSigned == aKeyAccidental && lCode != aCodeAtPress ? cNoAccidental : lCode;
}

} // namespace velkora
