// Overlapping notes in a staff voice, and how they are thinned out to a melody.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "score/layout/Passes.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

namespace {

/// Whether the note yields to the next one, which starts before it has ended.
bool GivesWay(const tNote& aNote, const tNote& aNext, bool aStartsEarlier)
{
    // A tuplet that is under way holds its ground, since losing a later member would leave it
    // incomplete. Its first member counts as under way only if it starts before aNext.
    const bool lTupletHasBegun = aNote.PosInTuplet() > 1 || (aNote.PosInTuplet() == 1 && aStartsEarlier);
    if (lTupletHasBegun)
        return false;
    // A rest makes room for a sounding note, and whatever gets this far makes room for the start
    // of a tuplet.
    if ((aNote.IsARest() && !aNext.IsARest()) || aNext.PosInTuplet() == 1)
        return true;
    if (aNote.IsARest() || aNext.IsARest())
        return false;
    // Between sounding notes the later start wins. At the same start a freshly struck note beats a
    // tied one, then the higher tone wins: 60 yields to 64. Equal tones don't yield, so the
    // duplicate behind goes.
    return aStartsEarlier || (aNote.IsTiedBackward() && !aNext.IsTiedBackward()) || aNote.Tone() < aNext.Tone();
}

} // namespace

tOverlapOutcome tVoiceStaff::ResolveOverlap(const tNote& aNote, int aStart, int aEnd, const tNote& aNext,
                                            int aNextStart)
{
    // The rest of a tuplet whose start has given way to the note: no note value leads up to it.
    const bool lIsRemnantOfTuplet = aNext.PosInTuplet() > 1 && aNext.NoteType() != aNote.NoteType()
                                    && aNextStart - (aNext.PosInTuplet() - 1) * aNext.Length() < aEnd;
    // Tested before the plain overlap, because such a note can start after aEnd: a third member of
    // length 16 at 80 puts its tuplet's start at 48, before an aEnd of 72.
    if (lIsRemnantOfTuplet)
        return tOverlapOutcome::ooNextGoes;
    if (aNextStart >= aEnd)
        return tOverlapOutcome::ooNone;
    const bool lStartsEarlier = aStart < aNextStart;
    if (!GivesWay(aNote, aNext, lStartsEarlier))
        return tOverlapOutcome::ooNextGoes;
    // A note from 0 to 96 is cut if the next starts at 48, but goes altogether if both start at 0,
    // as nothing of it would be left.
    return lStartsEarlier ? tOverlapOutcome::ooNoteIsCut : tOverlapOutcome::ooNoteGoes;
}

void tVoiceStaff::SetIsPolyphonic(bool aValue)
{
    // Switching the flag off is accepted at any time; switching it on needs fAllowsPolyphonic.
    if (Check(!aValue || fAllowsPolyphonic, "_WARNINTERNAL_tVoiceStaff.SetIsPolyphonic: cannot set IsPolyphonic to "
                                            "true when AllowsPolyphonic is false"))
        fIsPolyphonic = aValue;
}

bool tVoiceStaff::CheckIsPolyphonic() const
{
    const auto lOverlap = [this](const tNotePtr& aNote, const tNotePtr& aNext) {
        return GetNoteAbsolutePosition(*aNext) < GetNoteEndAbsolutePosition(*aNote);
    };
    // Compares neighbours only, so the notes must be in order of position. Notes that merely touch
    // don't overlap, and block chords don't count as polyphony.
    return !fStaffBlockChords && std::ranges::adjacent_find(*this, lOverlap) != end();
}

void tVoiceStaff::SortByPosition()
{
    if (IsEmpty())
        return;
    const tUpdateScope lUpdate(*this);
    SortRange(0, Count() - 1, [this](const tNote& aLeft, const tNote& aRight) {
        // Notes that start together are ordered from low to high tone.
        return std::pair(GetNoteAbsolutePosition(aLeft), aLeft.Tone())
               < std::pair(GetNoteAbsolutePosition(aRight), aRight.Tone());
    });
}

void tVoiceStaff::ConvertPolyToMonophonic()
{
    if (!fIsPolyphonic)
        return;

    const tUpdateScope lUpdate(*this);
    // Remembered now, because removals lower Count() and a range that reached the end has to reach
    // the new end.
    const bool lRangeReachesEnd = fNoteRange.Last == Count() - 1;
    // The index moves on only once a pair is settled. After a removal or a cut the same place is
    // looked at again, with fresh references, as the old ones may belong to a removed note.
    for (int lIndex = 0; lIndex < Count() - 1;) {
        const tNote& lNote = (*this)[lIndex];
        const tNote& lNext = (*this)[lIndex + 1];
        const int lNextStart = GetNoteAbsolutePosition(lNext);
        switch (ResolveOverlap(lNote, GetNoteAbsolutePosition(lNote), GetNoteEndAbsolutePosition(lNote), lNext,
                               lNextStart)) {
        case tOverlapOutcome::ooNone: ++lIndex; break;
        case tOverlapOutcome::ooNextGoes: RemoveNoteWithForwardTiedNotes(lNext); break;
        case tOverlapOutcome::ooNoteGoes: RemoveNoteWithForwardTiedNotes(lNote); break;
        case tOverlapOutcome::ooNoteIsCut:
            // If the note can't be shortened to that end, the next one goes instead, so the pair
            // doesn't come round unchanged.
            if (!ShortenNote(lIndex, lNextStart))
                RemoveNoteWithForwardTiedNotes(lNext);
            break;
        }
    }

    fIsPolyphonicConverted = true;
    fIsPolyphonic = false;
    if (lRangeReachesEnd)
        fNoteRange.Last = Count() - 1;
    TrimLooseBeams(*this);
    Check(!CheckIsPolyphonic(), "_WARNINTERNAL_tVoiceStaff.ConvertPolyToMonophonic: error CheckIsPolyphonic = true");
}

bool tVoiceStaff::ShortenNote(int aIndex, int aNewEndPosition)
{
    // Fetched before the end is moved, as that may alter the links. The continuation would sound
    // past the new end, so it goes with the notes tied to it.
    const tNotePtr lContinuation = (*this)[aIndex].NoteLinks().TiedNextNote();
    if (AdjustNoteEndPosition(aIndex, aNewEndPosition, false) == 0)
        return false;
    if (lContinuation)
        RemoveNoteWithForwardTiedNotes(*lContinuation);
    return true;
}

} // namespace velkora
