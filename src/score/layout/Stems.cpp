/*
 * Points the stems of a voice up or down and curves its ties to match. Under a fixed setting
 * SetStemDirections gives every note the same direction; otherwise tStemPass walks the voice by
 * whole beams, chords and single notes, and then picks up notes that still have no direction set.
 * Beam counts must be final before this runs, because the pass finds its groups by them. Stem and
 * tie are settled together, except that a chord with mixed stems has its stems alone turned
 * afterwards.
 */
#include "score/layout/Passes.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "music/sheet/Stave.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

using enum tStemDirection;
using enum tStemDirectionSetting;

namespace {

/// The tone on the middle line, by clef. Without a pitched clef every tone lies above it.
constexpr tEnumArray<tClefType::ctG_8vb, int> cMiddleLineTones = {71, 50, 60, 0, 0, 0, 59};

// Both sdNotSet and sdNone answer false.
bool IsDirected(tStemDirection aDirection)
{
    return IsAnyOf(aDirection, sdUp, sdDown);
}

/// For a note without a stem: that of the nearest note tied to it that has one, looking back first.
tStemDirection DirectionOfTieChain(const tNote& aNote)
{
    // The member pointer lets one loop walk the ties both ways. A stem three ties back wins over
    // one that is a single tie ahead.
    for (const auto lFollow : {&tNoteLinkList::TiedPrevNote, &tNoteLinkList::TiedNextNote})
        for (tNotePtr lNote = (aNote.NoteLinks().*lFollow)(); lNote; lNote = (lNote->NoteLinks().*lFollow)())
            if (IsDirected(lNote->StemDirection()))
                return lNote->StemDirection();
    // No note of the chain has a stem, so the tie is drawn as for a stem that points up.
    return sdUp;
}

/// The tie curves away from the stem that the note ends up with.
void ApplyStemAndTieDirection(tNote& aNote, bool aSetStem, tStemDirection aDirection)
{
    // When the stem is not to be set, aDirection is only a fallback for the tie, and a direction
    // the note already has goes before it.
    if (aSetStem)
        aNote.SetStemDirection(aDirection);
    else if (IsDirected(aNote.StemDirection()))
        aDirection = aNote.StemDirection();
    aNote.SetTieDirection(tNote::GetTieDirection(IsDirected(aDirection) ? aDirection : DirectionOfTieChain(aNote)));
}

/// Directs the stems of a voice by pitch, or checks those that its notes brought.
class tStemPass {
public:
    // The setting and the clef are read once, so a pass must not be kept across a change of
    // either. A voice without a stave is measured as if on a G clef.
    explicit tStemPass(const tVoiceStaff& aVoice)
        : fVoice(aVoice)
        , fIsAuto(aVoice.StemDirectionSetting() == sdAutoFromPitch)
        , fMiddleLineTone(cMiddleLineTones[aVoice.HasStave() ? aVoice.GetStave()->ClefType() : tClefType::ctG])
    {
    }

    void Run() const
    {
        // Each call must answer at least 1, or the loop would not end.
        for (int lIndex = 0; lIndex < fVoice.Count();)
            lIndex += DirectNotesFrom(lIndex);
        DirectLeftovers();
    }

private:
    /// Answers how many notes it has dealt with.
    int DirectNotesFrom(int aIndex) const
    {
        // Beams are tried before chords, since every note under a beam must share one direction,
        // even across several positions.
        if (const tNoteIndexRange lGroup = BeamGroupFrom(aIndex); !lGroup.IsEmpty()) {
            DirectBeamGroup(lGroup);
            return lGroup.Count();
        }
        const int lChordSize = fVoice.IsPolyphonic() ? fVoice.GetNumberOfNotesAtNotePosition(aIndex, true) : 1;
        if (lChordSize > 1)
            DirectChord({aIndex, aIndex + lChordSize - 1});
        else if (!fVoice[aIndex].IsARest())
            ApplyStemAndTieDirection(fVoice[aIndex], fIsAuto, DirectionByPitch(fVoice[aIndex]));
        return lChordSize;
    }

    /// Empty unless a whole beam starts here.
    tNoteIndexRange BeamGroupFrom(int aFirst) const
    {
        // Right-hand counts of 1, 1 and 0 from index 4 on give the range 4 to 6, provided the
        // second and third notes have a beam to their left.
        if (fVoice[aFirst].BeamRightCount() == 0)
            return {};
        for (int lIndex = aFirst + 1; lIndex < fVoice.Count(); ++lIndex) {
            const tNote& lNote = fVoice[lIndex];
            // A beam passes over rests, so they neither end the group nor break it.
            if (lNote.IsARest())
                continue;
            // The beam to the left is missing, so the group is given up and its notes are directed
            // from their own index onwards.
            if (lNote.BeamLeftCount() == 0) {
                Fail("_WARNINTERNAL_tVoiceStaff.SetStemDirections: Error VoiceName:%s Position:%s NoteIndex:%d "
                     "BeamBeginIndex:%d BeamLeftCount:%d Count:%d IsPolyphonic:%d",
                     fVoice.VoiceName(), lNote.Position().PrintStr(), lIndex, aFirst, lNote.BeamLeftCount(),
                     fVoice.Count(), fVoice.IsPolyphonic());
                break;
            }
            if (lNote.BeamRightCount() == 0)
                return {aFirst, lIndex};
        }
        // The beam broke off, or the voice ended before the beam did.
        return {};
    }

    void DirectBeamGroup(tNoteIndexRange aGroup) const
    {
        // With individual stems the first note speaks for the whole beam, and the others are
        // overwritten to match. If it has no direction, pitch decides as in automatic mode.
        const tStemDirection lOwn = fVoice[aGroup.First].StemDirection();
        const bool lFollowsFirst = !fIsAuto && IsDirected(lOwn);
        const tStemDirection lDirection = lFollowsFirst ? lOwn : DirectionByAveragePitch(aGroup);
        for (const int lIndex : aGroup.Indexes())
            ApplyStemAndTieDirection(fVoice[lIndex], true, lDirection);
    }

    void DirectChord(tNoteIndexRange aChord) const
    {
        for (const int lIndex : aChord.Indexes()) {
            tNote& lNote = fVoice[lIndex];
            if (!lNote.IsARest())
                ApplyStemAndTieDirection(lNote, fIsAuto, fIsAuto ? DirectionByPitch(lNote) : lNote.StemDirection());
        }

        // The notes share one stem, while their ties still fan outwards.
        const tStemDirectionCounts lStems = fVoice.GetStemDirectionCounts(aChord.First, aChord.Count());
        // The stems are set directly, because ApplyStemAndTieDirection would turn the ties as
        // well. With the middle line at 71, a chord of 67 and 74 first gets one stem up and one
        // down; both then point down, and the ties stay as they were.
        if (fIsAuto && lStems.Up > 0 && lStems.Down > 0)
            for (const int lIndex : aChord.Indexes())
                fVoice[lIndex].SetStemDirection(sdDown);
    }

    void DirectLeftovers() const
    {
        for (int lIndex = 0; lIndex < fVoice.Count(); ++lIndex) {
            tNote& lNote = fVoice[lIndex];
            // With individual stems, a single note that came as sdNotSet has had only its tie
            // directed so far and gets its stem here. A note with sdNone is left without one.
            if (lNote.StemDirection() != sdNotSet)
                continue;
            Fail("_WARNINTERNAL_tVoiceStaff.SetStemDirections: VoiceName:%s [%d] Position:%s StemDirection:%s Note:%s",
                 fVoice.VoiceName(), lIndex, lNote.Position().PrintStr(), "NotSet", lNote.AsDebugStr());
            ApplyStemAndTieDirection(lNote, true, DirectionByPitch(lNote));
        }
    }

    int StepsAboveMiddleLine(const tNote& aNote) const
    {
        // A note without a tone is measured as middle C, which lies below the middle line of a
        // treble stave and so gives an upward stem.
        return tDiatonic::DiatonicDistance(fMiddleLineTone, aNote.Tone() > 0 ? aNote.NotationMidiTone() : cMiddleC);
    }

    tStemDirection DirectionByPitch(const tNote& aNote) const
    {
        // A note on the middle line itself is zero steps away and points down.
        return StepsAboveMiddleLine(aNote) < 0 ? sdUp : sdDown;
    }

    tStemDirection DirectionByAveragePitch(tNoteIndexRange aGroup) const
    {
        // Only the sign of the average matters, so the sum will do. Steps of -3, -1 and 2 add up
        // to -2 and give up; -2 and 2 cancel out and give down.
        int lSteps = 0;
        for (const int lIndex : aGroup.Indexes())
            if (!fVoice[lIndex].IsARest())
                lSteps += StepsAboveMiddleLine(fVoice[lIndex]);
        return lSteps < 0 ? sdUp : sdDown;
    }

    // Held by reference, so the voice must outlive the pass.
    const tVoiceStaff& fVoice;
    bool fIsAuto;
    int fMiddleLineTone;
};

} // namespace

void SetStemDirections(const tVoiceStaff& aVoice)
{
    const tStemDirectionSetting lSetting = aVoice.StemDirectionSetting();
    if (IsAnyOf(lSetting, sdAutoFromPitch, sdIndividual)) {
        tStemPass(aVoice).Run();
        return;
    }
    for (const tNotePtr& lNote : aVoice)
        ApplyStemAndTieDirection(*lNote, true, lSetting == sdAlwaysUp ? sdUp : sdDown);
}

tStemDirectionCounts tVoiceStaff::GetStemDirectionCounts(int aIndex, int aCount) const
{
    // Index 0 with count -1 means the whole voice. A count of -1 with another index fails the
    // check below.
    const int lCount = aIndex == 0 && aCount == -1 ? Count() : aCount;
    if (!Check(aIndex >= 0 && lCount >= 0 && aIndex + lCount <= Count(),
               "_WARNINTERNAL_tVoiceStaff.GetStemDirectionCounts: error Index:%d Count:%d (%d)", aIndex, aCount,
               Count()))
        return {};

    const auto lCountOf = [&](tStemDirection aDirection) {
        return static_cast<int>(
            std::ranges::count(begin() + aIndex, begin() + aIndex + lCount, aDirection, &tNote::StemDirection));
    };
    // The order must match the fields of tStemDirectionCounts, since they are filled by position.
    return {lCountOf(sdNotSet), lCountOf(sdNone), lCountOf(sdUp), lCountOf(sdDown)};
}

} // namespace velkora
