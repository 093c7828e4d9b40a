/*
 * Turns the dynamics of a voice into velocities on its notes. One pass lets the list compute its
 * own velocities and slopes, then walks the items in list order: a range writes a slope over its
 * notes, and the loudness it reaches holds until the next item with a velocity. Both entry points
 * run this pass and differ only in which notes it may touch. The list must be sorted by note, and
 * its items are modified along with the notes.
 */
#include "score/dynamics/NoteVelocities.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "score/dynamics/VoiceDynamicsList.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {
namespace {

bool HasVelocity(const tNote& aNote)
{
    // The same field holds accentuations below this limit and velocities from it upwards.
    return aNote.Accentuation() >= cLowestVelocityAccentuation;
}

int CheckedVelocity(int aVelocity, const char* aCaller)
{
    Check(InRange(aVelocity, cMinDynamicsVelocity, cMaxDynamicsVelocity),
          "_WARNINTERNAL_tVoiceItemDynamicsList.%s: Velocity:%d MaxAccentuation:%d MinAttack:%d MaxAttack:%d", aCaller,
          aVelocity, cLowestVelocityAccentuation - 1, cMinDynamicsVelocity, cMaxDynamicsVelocity);
    return std::clamp(aVelocity, cMinDynamicsVelocity, cMaxDynamicsVelocity);
}

class tVelocityPass {
public:
    tVelocityPass(tVoiceDynamicsList& aDynamics, const tVoiceStaff& aVoice, bool aKeepOwnVelocities)
        : fDynamics(aDynamics)
        , fVoice(aVoice)
    {
        // Taken before the pass writes anything, so a velocity that the pass itself sets does not
        // settle a note. The flags are looked up by note index, so the voice must keep its notes
        // while the pass runs.
        for (const tNotePtr& lNote : aVoice)
            fIsSettled.push_back(lNote->IsARest() || (aKeepOwnVelocities && HasVelocity(*lNote)));
    }

    void Run() const
    {
        if (fDynamics.IsEmpty())
            return;
        fDynamics.UpdateSoundDynamics(fVoice.BarLength());
        fDynamics.UpdateDynamicsRangeMarkers();

        // Index -1 makes the search begin at the first item, so the notes before it get the
        // default loudness.
        ApplyUntilNextDynamics(-1, 0, MarkingVelocity(cDefaultDynamics));
        for (int lIndex = 0; lIndex < fDynamics.Count(); ++lIndex) {
            const tVoiceDynamics& lItem = fDynamics.Item(lIndex);
            if (const auto* lRange = dynamic_cast<const tVoiceDynamicsRange*>(&lItem)) {
                ApplySlope(*lRange);
                ApplyUntilNextDynamics(lIndex, lRange->PointStop.NoteIndex, lRange->PointStop.Velocity);
            } else if (lItem.HasSoundVelocity(true)) {
                ApplyUntilNextDynamics(lIndex, lItem.Point.NoteIndex, lItem.Point.Velocity);
            }
        }
    }

private:
    bool IsOpen(int aNoteIndex) const { return fVoice.HasIndex(aNoteIndex) && !fIsSettled[aNoteIndex]; }

    void ApplyUntilNextDynamics(int aItemIndex, int aFirstNote, int aVelocity) const
    {
        const tVoiceDynamics* lNext = fDynamics.GetNextSoundVelocityItem(aItemIndex, true);
        // The end can lie before the first note, as when a marking stands inside a range; the loop
        // then does nothing.
        const int lEnd = lNext ? lNext->Point.NoteIndex : fVoice.Count();
        const int lVelocity = CheckedVelocity(aVelocity, "ApplyVelocityUntilNextDynamics");
        for (int lIndex = aFirstNote; lIndex < lEnd; ++lIndex)
            if (IsOpen(lIndex) && !HasVelocity(fVoice[lIndex]))
                fVoice[lIndex].SetAccentuation(lVelocity);
    }

    void ApplySlope(const tVoiceDynamicsRange& aRange) const
    {
        for (int lIndex = aRange.Point.NoteIndex; lIndex < aRange.PointStop.NoteIndex; ++lIndex) {
            if (!IsOpen(lIndex))
                continue;
            tNote& lNote = fVoice[lIndex];
            const int lTicks =
                fVoice.GetNoteAbsolutePosition(lNote) - fVoice.GetNoteAbsolutePosition(aRange.Point.NoteIndex);
            const int lChange = Round<std::int16_t>(static_cast<float>(lTicks) * aRange.VelocityCoef);
            // A note with its own velocity is shifted by the slope instead of being replaced. With
            // a start of 60 and 0.03125 per tick, a note 480 ticks in gets 60 + 15 = 75, but one
            // that had 70 gets 85.
            const int lBase = HasVelocity(lNote) ? lNote.Accentuation() : aRange.Point.Velocity;
            lNote.SetAccentuation(CheckedVelocity(lBase + lChange, "ApplyVelocityToNote"));
        }
    }

    tVoiceDynamicsList& fDynamics;
    const tVoiceStaff& fVoice;
    std::vector<bool> fIsSettled;
};

} // namespace

void ApplyVelocities(tVoiceDynamicsList& aDynamics, const tVoiceStaff& aVoice)
{
    tVelocityPass(aDynamics, aVoice, false).Run();
}

void ApplyMissingVelocities(tVoiceDynamicsList& aDynamics, const tVoiceStaff& aVoice)
{
    tVelocityPass(aDynamics, aVoice, true).Run();
}

} // namespace velkora
