/*
 * Reverses edits of notes, one command for each note or cursor position. The shared `Undo` finds
 * the voice, checks the index and calls the command's `Restore` inside an update scope; on success
 * it also selects the voice. `UndoCommandsFor` turns a whole edit into a stack of such commands.
 * Their order matters, because an index fits the voice only after the commands above it have been
 * undone.
 */
#include "score/undo/UndoCommands.h"

#include "foundation/core/Check.h"
#include "foundation/core/Ranges.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

namespace {

// Asked both when an edit is recorded and when it is undone. A null voice gives false.
bool RestoresCursor(const tVoiceEdit* aVoice)
{
    return aVoice && aVoice->NewNotationInputMode() && aVoice->InputCursorVisible();
}

} // namespace

tUndoNoteCommand::tUndoNoteCommand(const char* aName, tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex)
    : fName(aName)
    , fVoices(aVoices)
    , fVoiceIndex(aVoiceIndex)
    , fIndex(aIndex)
{
}

bool tUndoNoteCommand::Undo()
{
    const tVoiceStaffPtr lVoice = GetVoice();
    if (!lVoice)
        return false;

    // Stays false if `Restore` is cut short by an exception, so that such an undo does not count
    // as done.
    bool lRestored = false;
    Guarded(tOSMessageType::omtExceptionInternal, fName, [&] {
        const tUpdateScope lUpdate(*lVoice);
        lRestored = Restore(*lVoice, fIndex);
        if (lRestored)
            fVoices.SetSelectedVoiceIndex(fVoiceIndex);
    });
    return lRestored;
}

tVoiceStaffPtr tUndoNoteCommand::GetVoice() const
{
    const tVoiceStaffPtr lVoice = fVoices.GetVoiceIndexVoice(fVoiceIndex);
    // The index may equal the count, because a removed last note goes back at the end: of four
    // notes the last is taken, three remain, and index 3 must pass. The first check guards the
    // second, which needs the voice.
    const bool lFound = Check(lVoice, "_WARNINTERNAL_tUndoStack.GetVoice: Caller:%s error fVoicesIndex:%d Count:%d",
                              fName, fVoiceIndex, fVoices.Count())
                        && Check(fIndex >= 0 && fIndex <= lVoice->Count(),
                                 "_WARNINTERNAL_tUndoStack.GetVoice: Caller:%s fVoicesIndex:%d Index:%d Count:%d",
                                 fName, fVoiceIndex, fIndex, lVoice->Count());
    return lFound ? lVoice : nullptr;
}

tUndoInputCursor::tUndoInputCursor(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex,
                                   const tInputCursor& aInputCursor)
    : tUndoNoteCommand("tUndoInputCursor.Undo", aVoices, aVoiceIndex, aIndex)
    , fInputCursor(aInputCursor)
{
}

// The index goes unused, since the cursor carries its own.
bool tUndoInputCursor::Restore(tVoiceStaff& aVoice, int)
{
    auto* lVoice = dynamic_cast<tVoiceEdit*>(&aVoice);
    // Measured against the notes as they are now, which is why the cursor is undone after them.
    const bool lIsSane = fInputCursor.IsSane(aVoice.Count());
    const bool lIsBeforeAllowed = lVoice && lVoice->InputCursorIsBeforeAllowed();
    if (!Check(RestoresCursor(lVoice) && lIsSane && (!fInputCursor.IsBefore() || lIsBeforeAllowed),
               "_WARNINTERNAL_tUndoInputCursor.Undo: EditVoice:%d NewNotationInputMode:%d InputCursorVisible:%d "
               "InputCursor.IsSane:%d Index:%d IsBefore:%d Voice Allowed:%d Count:%d",
               lVoice != nullptr, aVoice.NewNotationInputMode(), lVoice && lVoice->InputCursorVisible(), lIsSane,
               fInputCursor.Index(), fInputCursor.IsBefore(), lIsBeforeAllowed, aVoice.Count()))
        return false;
    // `lVoice` cannot be null here, as `RestoresCursor` would have failed the check.
    lVoice->SetInputCursor(fInputCursor);
    return true;
}

tUndoNoteInsert::tUndoNoteInsert(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, const tNotePtr& aNote)
    : tUndoNoteCommand("tUndoNoteInsert.Undo", aVoices, aVoiceIndex, aIndex)
    , fNote(aNote)
{
}

bool tUndoNoteInsert::Restore(tVoiceStaff& aVoice, int aIndex)
{
    // Looks for the note itself first, because its index may be out of date. The weak pointer does
    // not keep the note alive; once it is gone, the index decides.
    if (const tNotePtr lNote = fNote.lock(); lNote && aVoice.RemoveNote(*lNote) >= 0)
        return true;
    // `GetVoice` also lets the end of the voice through, where there is no note to delete.
    if (!Check(aVoice.HasIndex(aIndex), "_WARNINTERNAL_tUndoNoteInsert.Undo: aIndex:%d Count:%d", aIndex,
               aVoice.Count()))
        return false;
    aVoice.DeleteNote(aIndex);
    return true;
}

// The partners are read through `fNote`, which is declared and so filled first; `aNote` is empty
// after the move. The note must still have its ties at this point, or none will be restored.
tUndoNoteRemove::tUndoNoteRemove(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, tNotePtr aNote)
    : tUndoNoteCommand("tUndoNoteRemove.Undo", aVoices, aVoiceIndex, aIndex)
    , fNote(std::move(aNote))
    , fTiedNotePrev(fNote->NoteLinks().TiedPrevNote())
    , fTiedNoteNext(fNote->NoteLinks().TiedNextNote())
{
    // The partners are found again by their places beside the note.
    if (!fTiedNotePrev.expired()) {
        // A first note has nothing before it, so its index stays -1 and `RestoreTieBackward` does
        // nothing.
        if (aIndex > 0)
            fTiedPrevIndex = aIndex - 1;
        else
            Fail("_WARNINTERNAL_tUndoNoteRemove.Create: cant tie note with index:%d", aIndex);
    }
    if (!fTiedNoteNext.expired())
        fTiedNextIndex = aIndex + 1;
}

bool tUndoNoteRemove::Restore(tVoiceStaff& aVoice, int aIndex)
{
    // A placeholder holds the note's place until it returns.
    if (aVoice.HasIndex(aIndex) && aVoice[aIndex].QuestionRelation() == tQuestionRelation::qrPreselected)
        aVoice.DeleteNote(aIndex);

    tNoteLinkList& lLinks = fNote->NoteLinks();
    // The note may still hold ties from before its removal. They are dropped, and the two calls
    // below renew just those whose partners are in place.
    lLinks.ClearLinks(tNoteLinkType::nltTie);
    // Must come before the ties, as the index of the next partner counts this note: removed from
    // 5, it finds that partner at 6 only when it is back.
    aVoice.InsertNote(aIndex, fNote);
    RestoreTieBackward(aVoice, aIndex);
    RestoreTieForward(aVoice, aIndex);
    return true;
}

void tUndoNoteRemove::RestoreTieBackward(tVoiceStaff& aVoice, int aIndex)
{
    const int lPrevIndex = fTiedPrevIndex;
    if (lPrevIndex < 0)
        return;
    if (aIndex != lPrevIndex + 1) {
        Fail("_WARNINTERNAL_tUndoNoteRemove.Undo: cant tie note with index:%d NoteLinks.GetTiedNotePrevIndex:%d "
             "Count:%d",
             aIndex, lPrevIndex, aVoice.Count());
        return;
    }
    if (!aVoice.HasIndex(lPrevIndex))
        return;
    // The same note must stand there, not merely some note. A rest in its place drops the tie
    // silently, and another note is reported.
    if (const tNotePtr lPrevious = fTiedNotePrev.lock(); lPrevious && aVoice.Item(lPrevIndex) == lPrevious)
        fNote->NoteLinks().SetTiedNotePrev(lPrevious);
    else if (!aVoice[lPrevIndex].IsARest())
        Fail("_WARNINTERNAL_tUndoNoteRemove.Undo: cant tie note with index:%d NoteLinks.GetTiedNotePrevIndex:%d - "
             "Different note - IsARest:%d",
             aIndex, lPrevIndex, false);
}

void tUndoNoteRemove::RestoreTieForward(tVoiceStaff& aVoice, int aIndex)
{
    const int lNextIndex = fTiedNextIndex;
    if (lNextIndex < 0)
        return;
    if (lNextIndex == aIndex + 1) {
        const tNotePtr lNext = fTiedNoteNext.lock();
        // Here a rest in the partner's place is reported too, unlike in `RestoreTieBackward`.
        if (lNext && aVoice.HasIndex(lNextIndex) && aVoice.Item(lNextIndex) == lNext)
            fNote->NoteLinks().SetTiedNoteNext(lNext);
        else
            Fail("_WARNINTERNAL_tUndoNoteRemove.Undo: cant forward tie note with index:%d fTiedNoteNext:%d - "
                 "Different note - IsARest:%d",
                 aIndex, lNextIndex, aVoice.HasIndex(lNextIndex) && aVoice[lNextIndex].IsARest());
    } else if (lNextIndex != aVoice.Count()) {
        Fail("_WARNINTERNAL_tUndoNoteRemove.Undo: cant forward tie note with index:%d fTiedNoteNext:%d Count:%d",
             aIndex, lNextIndex, aVoice.Count());
    }
}

tUndoPitchChange::tUndoPitchChange(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, int aTone,
                                   const tAccidental& aAccidental)
    : tUndoNoteCommand("tUndoPitchChange.Undo", aVoices, aVoiceIndex, aIndex)
    , fTone(aTone)
    , fAccidental(aAccidental)
{
}

bool tUndoPitchChange::Restore(tVoiceStaff& aVoice, int aIndex)
{
    // The accidental is set last, so that it holds whatever setting the tone does to it.
    aVoice[aIndex].SetTone(fTone);
    aVoice[aIndex].SetAbsoluteAccidental(fAccidental);
    return true;
}

tUndoOnStringChange::tUndoOnStringChange(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, int aOnString)
    : tUndoNoteCommand("tUndoOnStringChange.Undo", aVoices, aVoiceIndex, aIndex)
    , fOnString(aOnString)
{
}

bool tUndoOnStringChange::Restore(tVoiceStaff& aVoice, int aIndex)
{
    aVoice[aIndex].SetOnString(fOnString);
    return true;
}

tUndoTieNotes::tUndoTieNotes(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, bool aTied)
    : tUndoNoteCommand("tUndoTieNotes.Undo", aVoices, aVoiceIndex, aIndex)
    , fTied(aTied)
{
}

bool tUndoTieNotes::Restore(tVoiceStaff& aVoice, int aIndex)
{
    // A tie needs a note before this one, so `aIndex` must be above 0 when `fTied` is set.
    if (fTied)
        aVoice[aIndex].NoteLinks().SetTiedNotePrev(aVoice.Item(aIndex - 1));
    else
        aVoice[aIndex].ClearTied(false);
    return true;
}

tUndoStack UndoCommandsFor(tVoiceListStaff& aVoices, int aVoiceIndex, const tInputCursor& aCursorBefore,
                           const tNoteChange& aChange)
{
    // Undone from the top: the new notes go, last first; the old ones return, first first; then the cursor.
    tUndoStack lCommands;
    // Recorded only when the cursor could be restored now, and pushed first so that it is undone
    // last, when the old count of notes is back.
    if (RestoresCursor(aVoices.GetVoiceIndexEditVoice(aVoiceIndex).get()))
        lCommands.Push(std::make_unique<tUndoInputCursor>(aVoices, aVoiceIndex, aCursorBefore.Index(), aCursorBefore));
    // Say notes 2 and 3 gave way to new notes 2, 3 and 4, both listed in ascending order. The
    // pushes are remove 3, remove 2, insert 2, 3, 4. Undoing deletes 4, 3 and 2, then puts back
    // the old 2 and the old 3, so each index is right when its turn comes.
    for (const tNoteArrayItem& lItem : Reversed(aChange.Removed))
        lCommands.Push(std::make_unique<tUndoNoteRemove>(aVoices, aVoiceIndex, lItem.NoteIndex, lItem.Note));
    for (const tNoteArrayItem& lItem : aChange.Inserted)
        lCommands.Push(std::make_unique<tUndoNoteInsert>(aVoices, aVoiceIndex, lItem.NoteIndex, lItem.Note));
    return lCommands;
}

} // namespace velkora
