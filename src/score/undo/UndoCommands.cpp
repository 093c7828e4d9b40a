#include "score/undo/UndoCommands.h"

#include "foundation/core/Check.h"
#include "foundation/core/Ranges.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

namespace {

/// Whether a former tie partner stands at the index again. One that is gone, or not back yet, is no fault.
bool StandsAt(const tVoiceStaff& aVoice, const tNotePtr& aPartner, int aIndex)
{
    const int lIndex = aPartner ? aVoice.IndexOf(aPartner.get()) : -1;
    return lIndex >= 0
           && Check(lIndex == aIndex,
                    "_WARNINTERNAL_tUndoNoteRemove.Undo: cant tie note with index:%d Partner:%d Count:%d", aIndex,
                    lIndex, aVoice.Count());
}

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

bool tUndoInputCursor::Restore(tVoiceStaff& aVoice, int)
{
    auto* lVoice = dynamic_cast<tVoiceEdit*>(&aVoice);
    const bool lIsSane = fInputCursor.IsSane(aVoice.Count());
    const bool lIsBeforeAllowed = lVoice && lVoice->InputCursorIsBeforeAllowed();
    if (!Check(RestoresCursor(lVoice) && lIsSane && (!fInputCursor.IsBefore() || lIsBeforeAllowed),
               "_WARNINTERNAL_tUndoInputCursor.Undo: EditVoice:%d NewNotationInputMode:%d InputCursorVisible:%d "
               "InputCursor.IsSane:%d Index:%d IsBefore:%d Voice Allowed:%d Count:%d",
               lVoice != nullptr, aVoice.NewNotationInputMode(), lVoice && lVoice->InputCursorVisible(), lIsSane,
               fInputCursor.Index(), fInputCursor.IsBefore(), lIsBeforeAllowed, aVoice.Count()))
        return false;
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
    if (const tNotePtr lNote = fNote.lock(); lNote && aVoice.RemoveNote(*lNote) >= 0)
        return true;
    if (!Check(aVoice.HasIndex(aIndex), "_WARNINTERNAL_tUndoNoteInsert.Undo: aIndex:%d Count:%d", aIndex,
               aVoice.Count()))
        return false;
    aVoice.DeleteNote(aIndex);
    return true;
}

tUndoNoteRemove::tUndoNoteRemove(tVoiceListStaff& aVoices, int aVoiceIndex, int aIndex, tNotePtr aNote)
    : tUndoNoteCommand("tUndoNoteRemove.Undo", aVoices, aVoiceIndex, aIndex)
    , fNote(std::move(aNote))
    , fTiedNotePrev(fNote->NoteLinks().TiedPrevNote())
    , fTiedNoteNext(fNote->NoteLinks().TiedNextNote())
{
}

bool tUndoNoteRemove::Restore(tVoiceStaff& aVoice, int aIndex)
{
    // Where bars are always full there are no placeholders, and a given note is part of the music.
    const bool lKeepsBarsFull = aVoice.NewNotationInputMode() && aVoice.HasRhythm();
    if (!lKeepsBarsFull && aVoice.HasIndex(aIndex)
        && aVoice[aIndex].QuestionRelation() == tQuestionRelation::qrPreselected)
        aVoice.DeleteNote(aIndex);

    tNoteLinkList& lLinks = fNote->NoteLinks();
    lLinks.ClearLinks(tNoteLinkType::nltTie);
    aVoice.InsertNote(aIndex, fNote);
    if (const tNotePtr lPrevious = fTiedNotePrev.lock(); StandsAt(aVoice, lPrevious, aIndex - 1))
        lLinks.SetTiedNotePrev(lPrevious);
    if (const tNotePtr lNext = fTiedNoteNext.lock(); StandsAt(aVoice, lNext, aIndex + 1))
        lLinks.SetTiedNoteNext(lNext);
    return true;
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
    if (RestoresCursor(aVoices.GetVoiceIndexEditVoice(aVoiceIndex).get()))
        lCommands.Push(std::make_unique<tUndoInputCursor>(aVoices, aVoiceIndex, aCursorBefore.Index(), aCursorBefore));
    for (const tNoteArrayItem& lItem : Reversed(aChange.Removed))
        lCommands.Push(std::make_unique<tUndoNoteRemove>(aVoices, aVoiceIndex, lItem.NoteIndex, lItem.Note));
    for (const tNoteArrayItem& lItem : aChange.Inserted)
        lCommands.Push(std::make_unique<tUndoNoteInsert>(aVoices, aVoiceIndex, lItem.NoteIndex, lItem.Note));
    return lCommands;
}

} // namespace velkora
