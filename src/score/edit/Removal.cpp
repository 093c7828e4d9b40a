// Erasing from an editable voice.

#include "score/edit/VoiceEdit.h"

#include "foundation/core/Check.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

// Erases by building a `tNoteChange` and passing it unforced to `UpdateVoiceNoteArray`, so an
// erasure that would change nothing gives an empty answer. Without rhythm the note simply goes. In
// a timed voice it turns into a rest, while erasing a rest looks for rests to merge, and
// `FillWithRests` makes up any length that is lost. `DeleteEditNote` and `ExtractEditNote` work on
// the list directly and give no record.
std::optional<tNoteChange> tVoiceEdit::RemoveNoteAtCursor(const tInputCursor& aInputCursor)
{
    if (!HasRhythm())
        return RemoveAtCursorNoTime(aInputCursor);
    return NewNotationInputMode() ? RemoveAtCursor(aInputCursor) : std::nullopt;
}

bool tVoiceEdit::CheckCursorOnNote(const tInputCursor& aInputCursor, const char* aCaller) const
{
    if (HasIndex(aInputCursor.Index()) && !aInputCursor.IsBefore())
        return true;
    Fail("_WARNINTERNAL_%s: aInputCursor:%s not valid Count:%d", aCaller, aInputCursor.PrintStr(), Count());
    return false;
}

std::optional<tNoteChange> tVoiceEdit::RemoveAtCursorNoTime(const tInputCursor& aInputCursor)
{
    if (!CheckCursorOnNote(aInputCursor, "tVoiceEdit.RemoveAtCursor_NoTime"))
        return std::nullopt;

    const int lIndex = aInputCursor.Index();
    std::optional<tInputCursor> lNewCursor;
    if (InputCursor().IsEqual(aInputCursor))
        lNewCursor.emplace(lIndex, InputCursorIsBeforeAllowed(), fInputCursorIsBeforeAllowed);
    return UpdateVoiceNoteArray({.Removed = CreateExtractNotes({lIndex, lIndex})}, lNewCursor, false);
}

std::optional<tNoteChange> tVoiceEdit::RemoveAtCursor(const tInputCursor& aInputCursor)
{
    if (!CheckCursorOnNote(aInputCursor, "tVoiceEdit.RemoveAtCursor"))
        return std::nullopt;

    const int lIndex = aInputCursor.Index();
    const tNote& lNote = (*this)[lIndex];
    // For a rest with nothing to merge the stretch is empty, so both sides of the change stay
    // empty and the update answers nothing.
    const tNoteIndexRange lErased = lNote.IsARest() ? RestsToMerge(lIndex) : tNoteIndexRange{lIndex, lIndex};
    tNoteChange lChange{.Removed = CreateExtractNotes(lErased)};
    if (!lNote.IsARest()) {
        const tNotePtr lRest = CreateUnlinkedCopy(lNote);
        lRest->SetIsARest(true);
        lChange.Inserted.AddItem(lIndex, lRest);
    }
    if (!FillWithRests(lChange))
        return std::nullopt;

    std::optional<tInputCursor> lNewCursor;
    // Merging can begin ahead of the cursor: from the last rest of an empty triplet at 4 to 6, it
    // has to move to 4.
    if (InputCursor().IsEqual(aInputCursor))
        lNewCursor.emplace(lErased.First, false, fInputCursorIsBeforeAllowed);
    return UpdateVoiceNoteArray(std::move(lChange), lNewCursor, false);
}

/// The first unbroken stretch of empty tuplets and runs of rests, from the note to the end of its bar.
tNoteIndexRange tVoiceEdit::RestsToMerge(int aIndex) const
{
    const tNoteIndexRange lOwnTuplet = TupletAt(aIndex);
    // `RestsAt` knows an empty tuplet only from its first note, so the walk has to start there.
    int lIndex = IsTupletFilteredOut(lOwnTuplet, tNotesFilterOut::nfoRest) ? lOwnTuplet.First : aIndex;
    const int lLastInBar = LastNoteIndexInBar((*this)[lIndex].BarNum(), lIndex);

    tNoteIndexRange lStretch;
    // With rests at 3 and 4, an empty triplet at 5 to 7 and a note at 8, the stretch grows from
    // 3..4 to 3..7 and ends at 8. Until a stretch has begun, notes and lone rests are passed over,
    // so a rest at 3, a note at 4 and rests at 5 and 6 give 5..6.
    while (lIndex <= lLastInBar) {
        const tNoteIndexRange lRests = RestsAt(lIndex);
        if (!lRests.IsEmpty())
            lStretch = {lStretch.IsEmpty() ? lRests.First : lStretch.First, lRests.Last};
        else if (!lStretch.IsEmpty())
            break;
        // An empty range must still move the walk on by one.
        lIndex = std::max(lIndex, lRests.Last) + 1;
    }
    return lStretch;
}

/// The empty tuplet, or the run of two or more rests within a bar, that starts at the index.
tNoteIndexRange tVoiceEdit::RestsAt(int aIndex) const
{
    const tNote& lFirst = (*this)[aIndex];
    if (lFirst.GetIsTupletFirstNote()) {
        const tNoteIndexRange lTuplet = TupletFrom(aIndex);
        return IsTupletFilteredOut(lTuplet, tNotesFilterOut::nfoRest) ? lTuplet : tNoteIndexRange();
    }

    const auto lIsInRun = [&](const tNote& aNote) {
        return aNote.IsARestNonTuplet() && aNote.BarNum() == lFirst.BarNum();
    };
    int lEnd = aIndex;
    while (HasIndex(lEnd) && lIsInRun((*this)[lEnd]))
        ++lEnd;
    return lEnd - aIndex >= 2 ? tNoteIndexRange{aIndex, lEnd - 1} : tNoteIndexRange();
}

std::optional<tNoteChange> tVoiceEdit::RemoveAllNotes()
{
    const int lFirst = GetNumberOfPreselectedNotes();
    // With nothing behind the preselected notes the range is empty, for example 2 to 1, and the
    // voice stays as it is.
    tNoteChange lChange{.Removed = CreateExtractNotes({lFirst, Count() - 1})};
    if (HasRhythm() && !FillWithRests(lChange))
        return std::nullopt;
    const tInputCursor lNewCursor(lFirst, InputCursorIsBeforeAllowed(), fInputCursorIsBeforeAllowed);
    return UpdateVoiceNoteArray(std::move(lChange), lNewCursor, false);
}

void tVoiceEdit::RemoveNoteAtIndex(int aIndex, bool aForceReduceRests)
{
    if (!CheckIndex(aIndex, "tVoiceEdit.RemoveNoteAtIndex"))
        return;
    if (!NewNotationInputMode()) {
        DeleteEditNote(aIndex);
        return;
    }

    const tUpdateScope lUpdate(*this);
    const tInputCursor lCursor(aIndex, false, fInputCursorIsBeforeAllowed);
    RemoveNoteAtCursor(lCursor);
    // The first call has made a note into a rest, and this one merges it with rests that follow.
    // The index is tested again because a merge can shorten the voice.
    if (aForceReduceRests && HasRhythm() && HasIndex(aIndex) && (*this)[aIndex].IsARest())
        RemoveAtCursor(lCursor);
}

void tVoiceEdit::DeleteEditNote(int aIndex)
{
    if (!CheckIndex(aIndex, "tVoiceEdit.DeleteEditNote"))
        return;
    const tUpdateScope lUpdate(*this);
    ExtractEditNote((*this)[aIndex])->NoteLinks().ClearLinks();
}

tNotePtr tVoiceEdit::ExtractEditNote(const tNote& aNote)
{
    const int lIndex = IndexOf(&aNote);
    if (lIndex < 0)
        return nullptr;

    const tUpdateScope lUpdate(*this);
    // Worked out before the extraction, while the tuplet is still whole. If only 5 is written in a
    // triplet at 4 to 6, taking it out leaves the rests at 4 and 5, which `DeleteRange` then
    // removes.
    const tNoteIndexRange lGoing = IsSingleTupletNote(lIndex) ? TupletAt(lIndex) : tNoteIndexRange{lIndex, lIndex};
    tNotePtr lNote = ExtractAt(lIndex);
    if (lGoing.Count() > 1)
        DeleteRange(lGoing.First, lGoing.Count() - 1);
    return lNote;
}

} // namespace velkora
