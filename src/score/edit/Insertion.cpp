// Writing a note into an editable voice.

#include "score/edit/VoiceEdit.h"

#include "foundation/core/Check.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

// Turns a written note into an edit of the voice. `InsertNoteAtCursor` checks the cursor and then
// takes the untimed way, which replaces or inserts one note, or the timed way, which overwrites as
// much as the new note is long. Both only build a `tNoteChange`, and `UpdateVoiceNoteArray`
// applies it and hands it back for undo. `InsertEditNote` and `AddEditNote` put notes straight
// into the list and give no such record.
bool tVoiceEdit::EnoughSpace(const tInputCursor&, const tNote&) const
{
    return true;
}

bool tVoiceEdit::IsInsertAtCursorAllowed(const tInputCursor& aInputCursor, tNoteValue, tNoteType) const
{
    if (aInputCursor.Index() >= 0 && aInputCursor.Index() <= Count())
        return true;
    Fail("_WARNINTERNAL_tVoiceEdit.IsInsertAtCursorAllowed: aInputCursor:%s out of range Count:%d",
         aInputCursor.PrintStr(), Count());
    return false;
}

bool tVoiceEdit::IsInsertAtCursorAllowed(const tInputCursor& aInputCursor, const tNote& aNote) const
{
    return IsInsertAtCursorAllowed(aInputCursor, aNote.NoteValue(), aNote.NoteType());
}

bool tVoiceEdit::IsTieNoteAtCursorAllowed(const tInputCursor& aInputCursor) const
{
    const int lIndex = aInputCursor.Index();
    if (!HasIndex(lIndex) || !HasIndex(lIndex + 1))
        return false;
    const tNote& lNote = (*this)[lIndex];
    const tNote& lNext = (*this)[lIndex + 1];
    return !lNote.IsARest() && !lNext.IsARest() && lNote.Tone() == lNext.Tone();
}

std::optional<tNoteChange> tVoiceEdit::InsertNoteAtCursor(const tInputCursor& aInputCursor, const tNotePtr& aNote)
{
    if (!aNote || !IsInsertAtCursorAllowed(aInputCursor, *aNote))
        return std::nullopt;

    std::optional<tNoteChange> lChange;
    if (!HasRhythm())
        lChange = InsertAtCursorNoTime(aInputCursor, aNote);
    else if (NewNotationInputMode())
        lChange = InsertAtCursorTimed(aInputCursor, aNote);

    // A voice with rhythm that is not in the new notation input mode takes neither way, so it ends
    // here too.
    if (!lChange)
        Fail("_WARNINTERNAL_tVoiceEdit.InsertNoteAtCursor: Error InsertAtCursor failed HasRhythm:%d "
             "NewNotationInputMode:%d aInputCursor:%s",
             HasRhythm(), NewNotationInputMode(), aInputCursor.PrintStr());
    return lChange;
}

std::optional<tNoteChange> tVoiceEdit::InsertAtCursorNoTime(const tInputCursor& aInputCursor, const tNotePtr& aNote)
{
    const int lIndex = aInputCursor.Index();
    tNoteChange lChange;
    if (!aInputCursor.IsBefore() && HasIndex(lIndex))
        lChange.Removed = CreateExtractNotes({lIndex, lIndex});
    lChange.Inserted.AddItem(lIndex, aNote);

    // If the voice's own cursor stood before index 2, it moves onto the new note 2. A cursor on a
    // replaced note already has the right place.
    std::optional<tInputCursor> lOnNewNote;
    if (aInputCursor.IsBefore() && InputCursor().IsEqual(aInputCursor))
        lOnNewNote.emplace(lIndex, false, fInputCursorIsBeforeAllowed);
    // Forced, so that a note written over an equal one still counts as an edit.
    return UpdateVoiceNoteArray(std::move(lChange), lOnNewNote, true);
}

std::optional<tNoteChange> tVoiceEdit::InsertAtCursorTimed(const tInputCursor& aInputCursor, const tNotePtr& aNote)
{
    const int lIndex = aInputCursor.Index();
    if (aInputCursor.IsBefore())
        Fail("_WARNINTERNAL_tVoiceEdit.InsertNoteAtCursor: IsBefore: true, NewNotationInputMode:%d aInputCursor:%s",
             NewNotationInputMode(), aInputCursor.PrintStr());
    if (!HasIndex(lIndex)) {
        Fail("_WARNINTERNAL_tVoiceEdit.InsertNoteAtCursor: lNoteAtCursor not assigned, NewNotationInputMode:%d "
             "aInputCursor:%s",
             NewNotationInputMode(), aInputCursor.PrintStr());
        return std::nullopt;
    }

    // A tuplet takes a note of its own kind into one of its places; any other note replaces the whole tuplet.
    const tNote& lOld = (*this)[lIndex];
    const bool lJoinsTuplet = lOld.GetIsTupletIdenticalType(*aNote) && lOld.PosInTuplet() > 0;
    tNoteIndexRange lOverwritten = lJoinsTuplet ? tNoteIndexRange{lIndex, lIndex} : TupletAt(lIndex);

    tNoteChange lChange;
    if (lJoinsTuplet) {
        aNote->SetPosInTuplet(lOld.PosInTuplet());
        lChange.Inserted.AddItem(lIndex, aNote);
    } else {
        // With a triplet at 4 to 6 and the cursor on 5, a plain note replaces all three and goes
        // in at 4.
        lChange.Inserted = CreateInsertNoteArrayTuplet(lOverwritten.First, aNote);
    }

    // A half note on the first of two quarters finds one quarter too short and takes the second as
    // well. Tuplets are taken whole, and the search stops at the last note.
    while (GetTotalDuration(lOverwritten.First, lOverwritten.Last) < lChange.Inserted.NoteLength()
           && HasIndex(lOverwritten.Last + 1))
        lOverwritten.Last = TupletAt(lOverwritten.Last + 1).Last;
    lChange.Removed = CreateExtractNotes(lOverwritten);

    // `Removed` has to be complete here, as the rests make up its length beyond `Inserted`: an
    // eighth on a quarter leaves an eighth to fill. Nothing has been applied yet, so giving up
    // leaves the list alone.
    if (!FillWithRests(lChange))
        return std::nullopt;
    return UpdateVoiceNoteArray(std::move(lChange), std::nullopt, true);
}

void tVoiceEdit::InsertNoteAtIndex(int aIndex, const tNotePtr& aNote)
{
    if (aIndex != Count() && !CheckIndex(aIndex, "tVoiceEdit.InsertNoteAtIndex"))
        return;
    if (NewNotationInputMode())
        InsertNoteAtCursor({aIndex, false, fInputCursorIsBeforeAllowed}, aNote);
    else
        InsertEditNote(aIndex, aNote);
}

int tVoiceEdit::AddEditNote(const tNotePtr& aNote)
{
    // Read before the insertion, since a tuplet note brings its rests: with 4 notes, a triplet
    // note makes 7 and the answer is still 4.
    const int lIndex = Count();
    InsertEditNote(lIndex, aNote);
    return lIndex;
}

void tVoiceEdit::InsertEditNote(int aIndex, const tNotePtr& aNote)
{
    const tUpdateScope lUpdate(*this);
    for (const tNoteArrayItem& lItem : CreateInsertNoteArrayTuplet(aIndex, aNote))
        InsertNote(lItem.NoteIndex, lItem.Note);
}

} // namespace velkora
