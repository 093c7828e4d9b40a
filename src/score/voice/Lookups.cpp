// Finding the notes of a staff voice by bar and by position.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Lists.h"

namespace velkora {

namespace {

// Finds notes by bar, by position within a bar and by absolute position, with -1 or an empty
// optional for no match. Two helpers carry most lookups: one finds the first matching note of an
// index range, the other follows a run of matches from there. The bar lookups rely on notes being
// stored in bar order, and the position lookups build on them. Lookups by absolute position start
// from GetNoteIndexAtAbsolutePosition() and widen its result to a range or a count.
template <class tCondition>
int FirstIndexWhere(const tVoiceStaff& aVoice, tNoteIndexRange aNotes, tCondition aCondition)
{
    for (const int lIndex : aNotes.Indexes())
        if (aCondition(aVoice[lIndex]))
            return lIndex;
    return -1;
}

/// The last index of the run that starts at `aFirst` and goes on while the condition holds; -1 stays -1.
template <class tCondition>
int EndOfRun(const tVoiceStaff& aVoice, int aFirst, tCondition aCondition)
{
    // The note at aFirst isn't tested itself; the caller vouches for it.
    int lLast = aFirst;
    while (lLast >= 0 && aVoice.HasIndex(lLast + 1) && aCondition(aVoice[lLast + 1]))
        ++lLast;
    return lLast;
}

} // namespace

int tVoiceStaff::FirstNoteIndexInBar(int aBarNum, int aStartIndex) const
{
    // Stopping at the first note in this bar or a later one saves a scan to the end when the bar
    // is empty: with notes in bars 0, 0, 2, a search for bar 1 stops at index 2 and answers -1. A
    // negative start counts as 0.
    const int lIndex = FirstIndexWhere(*this, {std::max(aStartIndex, 0), Count() - 1},
                                       [&](const tNote& aNote) { return aNote.BarNum() >= aBarNum; });
    return lIndex >= 0 && (*this)[lIndex].BarNum() == aBarNum ? lIndex : -1;
}

int tVoiceStaff::LastNoteIndexInBar(int aBarNum, int aStartIndex) const
{
    // If the bar has no note, the run starts at -1 and stays there.
    return EndOfRun(*this, FirstNoteIndexInBar(aBarNum, aStartIndex),
                    [&](const tNote& aNote) { return aNote.BarNum() == aBarNum; });
}

tNotePtr tVoiceStaff::FirstNoteInBar(int aBarNum, int aStartIndex) const
{
    const int lIndex = FirstNoteIndexInBar(aBarNum, aStartIndex);
    return lIndex < 0 ? nullptr : Item(lIndex);
}

tNotePtr tVoiceStaff::LastNoteInBar(int aBarNum, int aStartIndex) const
{
    const int lIndex = LastNoteIndexInBar(aBarNum, aStartIndex);
    return lIndex < 0 ? nullptr : Item(lIndex);
}

tNoteIndexRange tVoiceStaff::NotesOfBars(int aStartBarNum, int aEndBarNum) const
{
    // A bar number of -1 leaves that side open, so (-1, -1) spans the whole voice. A bar without
    // notes gives -1 at its end of the range.
    return {aStartBarNum == -1 ? 0 : FirstNoteIndexInBar(aStartBarNum),
            aEndBarNum == -1 ? Count() - 1 : LastNoteIndexInBar(aEndBarNum)};
}

int tVoiceStaff::FirstNoteIndexAtPosition(const tNotePosition& aPosition) const
{
    return IndexWhere(*this, [&](const tNotePtr& aNote) { return aNote->Position().IsEqual(aPosition); });
}

int tVoiceStaff::LastNoteIndexAtPosition(const tNotePosition& aPosition) const
{
    return EndOfRun(*this, FirstNoteIndexAtPosition(aPosition),
                    [&](const tNote& aNote) { return aNote.Position().IsEqual(aPosition); });
}

int tVoiceStaff::FirstNoteIndexAfterPosition(const tNotePosition& aPosition) const
{
    const int lBarNum = aPosition.BarNum();
    const tNoteIndexRange lBar{FirstNoteIndexInBar(lBarNum), LastNoteIndexInBar(lBarNum)};
    // When the bar's last note stands exactly here, the next one can only be in a later bar. Just
    // the following bar is searched, from the known index on; if that is empty, the answer is -1.
    if (!lBar.IsEmpty() && (*this)[lBar.Last].Position().IsEqual(aPosition))
        return FirstNoteIndexInBar(lBarNum + 1, lBar.Last);
    // With notes at 0 and 48, position 24 gives the note at 48. The comparison is strict, so notes
    // at the position itself are passed over.
    return FirstIndexWhere(*this, lBar,
                           [&](const tNote& aNote) { return aNote.PositionInBar() > aPosition.PositionInBar(); });
}

int tVoiceStaff::LastNoteIndexBeforePosition(const tNotePosition& aPosition) const
{
    const int lBarNum = aPosition.BarNum();
    // Nothing in this bar can come before its start. For bar 0 this looks up bar -1, which has no
    // notes, and gives -1.
    if (aPosition.PositionInBar() == 0)
        return LastNoteIndexInBar(lBarNum - 1);
    const int lFirstNotBefore =
        FirstIndexWhere(*this, {FirstNoteIndexInBar(lBarNum), LastNoteIndexInBar(lBarNum)},
                        [&](const tNote& aNote) { return aNote.PositionInBar() >= aPosition.PositionInBar(); });
    // If notes 4, 5 and 6 stand at 0, 24 and 48, position 48 finds 6 and answers 5. A search
    // without a hit would give -2, which is raised to -1.
    return std::max(lFirstNotBefore - 1, -1);
}

int tVoiceStaff::GetNoteIndexAtAbsolutePosition(int aPosition, bool aOnlyIfStartAtPosition) const
{
    if (fIsPolyphonic)
        return -1;
    return IndexWhere(*this, [&](const tNotePtr& aNote) {
        const int lElapsed = aPosition - GetNoteAbsolutePosition(*aNote);
        // A note at 48 with length 24 covers 60 but not 72, because its end is exclusive. With
        // aOnlyIfStartAtPosition only 48 matches.
        return lElapsed == 0 || (!aOnlyIfStartAtPosition && lElapsed > 0 && lElapsed < aNote->Length());
    });
}

std::optional<tNoteIndexRange> tVoiceStaff::GetNoteIndexesAtAbsolutePosition(int aPosition) const
{
    const int lFirst = GetNoteIndexAtAbsolutePosition(aPosition, true);
    if (lFirst < 0)
        return std::nullopt;
    // Rests are included so that the count equals the number of indexes covered. The range
    // includes its last index: one note at 5 gives {5, 5}.
    return tNoteIndexRange{lFirst, lFirst + GetNumberOfNotesAtNotePosition(lFirst, true) - 1};
}

int tVoiceStaff::GetFirstNoteIndexAtAbsolutePosition(int aPosition) const
{
    return GetNoteIndexesAtAbsolutePosition(aPosition).value_or(tNoteIndexRange()).First;
}

int tVoiceStaff::GetLastNoteIndexAtAbsolutePosition(int aPosition) const
{
    return GetNoteIndexesAtAbsolutePosition(aPosition).value_or(tNoteIndexRange()).Last;
}

int tVoiceStaff::GetHighestNoteIndexAtAbsolutePosition(int aPosition) const
{
    const auto lNotes = GetNoteIndexesAtAbsolutePosition(aPosition);
    if (!lNotes)
        return -1;
    // Notes without a positive tone compare as cNoTone. Among equals the earliest index is
    // returned.
    return std::ranges::max(lNotes->Indexes(), {}, [this](int aIndex) {
        const tNote& lNote = (*this)[aIndex];
        return lNote.Tone() > 0 ? lNote.NotationMidiTone() : cNoTone;
    });
}

std::vector<tNotePtr> tVoiceStaff::GetNotesAtAbsolutePosition(int aPosition) const
{
    const auto lNotes = GetNoteIndexesAtAbsolutePosition(aPosition);
    if (!lNotes)
        return {};
    // The range includes its last note, while the end iterator must point past it.
    return {begin() + lNotes->First, begin() + lNotes->Last + 1};
}

int tVoiceStaff::GetNumberOfNotesAtAbsolutePosition(int aPosition, bool aIncludeRests) const
{
    const int lIndex = GetNoteIndexAtAbsolutePosition(aPosition, true);
    return lIndex < 0 ? 0 : GetNumberOfNotesAtNotePosition(lIndex, aIncludeRests);
}

int tVoiceStaff::GetNumberOfNotesAtNotePosition(int aIndex, bool aIncludeRests) const
{
    if (!CheckIndex(aIndex, "tVoiceStaff.GetNumberOfNotesAtNotePosition"))
        return 0;
    // The run grows only in a polyphonic voice; elsewhere the answer is 1, or 0 for a rest when
    // rests are left out. It runs forward only, so aIndex should be the first note at its
    // position.
    const int lLast = EndOfRun(*this, aIndex, [&](const tNote& aNote) {
        return fIsPolyphonic && aNote.Position().IsEqual((*this)[aIndex].Position());
    });
    return static_cast<int>(std::count_if(begin() + aIndex, begin() + lLast + 1,
                                          [&](const tNotePtr& aNote) { return aIncludeRests || !aNote->IsARest(); }));
}

int tVoiceStaff::GetNumberOfNotesAtNotePosition(const tNote& aNote, bool aIncludeRests) const
{
    return GetNumberOfNotesAtNotePosition(IndexOf(&aNote), aIncludeRests);
}

} // namespace velkora
