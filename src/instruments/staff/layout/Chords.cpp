/*
 * Groups the notes of a voice into chords and steps through several voices in time. GatherChords
 * opens a chord for each note that fits none at its position, and Join collects notes and beam
 * counts in the order of the voice. ForEachTimeSlot merges the chord lists of the voices by
 * position. Its slots hold pointers into those lists, which must not change meanwhile.
 */
#include "instruments/staff/layout/Chords.h"

#include "foundation/core/Lists.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

using enum tStemDirection;

namespace {

// Anything but up or down becomes none, which is what tChord::HasStem tests.
tStemDirection DrawnDirection(const tNote& aNote)
{
    return IsAnyOf(aNote.StemDirection(), sdUp, sdDown) ? aNote.StemDirection() : sdNone;
}

bool CanJoin(const tChord& aChord, const tNote& aNote)
{
    const tNote& lMember = aChord.Foot();
    if (!aChord.HasStem() || !aNote.HasStem() || lMember.NoteValue() != aNote.NoteValue()
        || lMember.NoteType() != aNote.NoteType())
        return false;
    // Often only one note of a chord carries the beam, and the others hang on its stem whatever their own would be.
    return aChord.IsBeamed() || aNote.IsBeamed()
           || (aChord.Direction == aNote.StemDirection() && lMember.DestStave() == aNote.DestStave());
}

/// Automatic beams run from note to note inside a chord too; the chord has the outermost of them.
void TakeBeams(tChord& aChord, const tNote& aNote, bool aIsFirstBeamed)
{
    if (aIsFirstBeamed) {
        aChord.Direction = DrawnDirection(aNote);
        aChord.BeamLeftCount = aNote.BeamLeftCount();
        aChord.PartialBeamPointsRight = aNote.GetOption(tNoteOption::opRSnip);
    }
    // Overwritten by each later beamed note, so the last one counts. Two notes with left and right
    // counts of 1, 2 and 2, 0 give the chord 1 and 0.
    aChord.BeamRightCount = aNote.BeamRightCount();
}

void Join(tChord& aChord, tNote& aNote)
{
    // Whether a beamed note came before must be asked before this one is added, or the search
    // would find the note itself.
    if (aNote.IsBeamed() && aNote.HasStem())
        TakeBeams(aChord, aNote, std::ranges::none_of(aChord.Notes, &tNote::IsBeamed));
    aChord.Notes.push_back(&aNote);
}

} // namespace

bool tChord::IsGrayed() const
{
    return std::ranges::all_of(Notes, &tNote::IsGrayed);
}

std::vector<tChord> GatherChords(const tVoiceStaff& aVoice)
{
    std::vector<tChord> lChords;
    lChords.reserve(aVoice.Count());
    // The first chord at the current position; earlier ones are not searched. This relies on notes
    // of one position standing together in the voice.
    int lSlotStart = 0;
    for (const tNotePtr& lNote : aVoice) {
        const int lPosition = aVoice.GetNoteAbsolutePosition(*lNote);
        if (!lChords.empty() && lChords.back().Position != lPosition)
            lSlotStart = CountOf(lChords);

        auto lChord = std::find_if(lChords.begin() + lSlotStart, lChords.end(),
                                   [&](const tChord& aChord) { return CanJoin(aChord, *lNote); });
        if (lChord == lChords.end())
            lChord =
                lChords.insert(lChord, {.Voice = &aVoice, .Position = lPosition, .Direction = DrawnDirection(*lNote)});
        Join(*lChord, *lNote);
    }
    return lChords;
}

void ForEachTimeSlot(const std::vector<tChordedVoice>& aVoices, const std::function<void(const tTimeSlot&)>& aVisit)
{
    std::vector<std::span<const tChord>> lRemaining;
    for (const tChordedVoice& lVoice : aVoices)
        lRemaining.emplace_back(lVoice.Chords);

    const auto lNextPosition = [](std::span<const tChord> aChords) { return aChords.front().Position; };
    for (tTimeSlot lSlot;; lSlot.clear()) {
        // Exhausted voices have to go first, because front() of an empty span is undefined.
        std::erase_if(lRemaining, std::ranges::empty);
        if (lRemaining.empty())
            return;
        const int lPosition = lNextPosition(std::ranges::min(lRemaining, {}, lNextPosition));
        // One voice may give several chords to a slot. Positions 0, 0, 96 in one voice and 0, 48
        // in another make slots of three, one and one chords.
        for (std::span<const tChord>& lChords : lRemaining)
            for (; !lChords.empty() && lNextPosition(lChords) == lPosition; lChords = lChords.subspan(1))
                lSlot.push_back(&lChords.front());
        aVisit(lSlot);
    }
}

} // namespace velkora
