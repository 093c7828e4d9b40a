// The changes that an editing manager makes to the answer, and their undo.

#include "foundation/core/Check.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "music/notes/Note.h"
#include "score/choice/MultipleChoice.h"
#include "score/lists/VoiceListEdit.h"
#include "score/undo/UndoCommands.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

using enum tInstEvent;
using enum tManagerEvent;

namespace {

/// No option has more tones than this, so a cursor that goes back so far covers the previous choice.
constexpr int cLongestOption = 10;

} // namespace

bool tMngrEditVoice::HasRoomFor(const tVoiceEdit& aVoice, const tNote& aNote)
{
    // A note that the question gave blocks input only while the input cursor is visible. A voice
    // with rhythm also refuses a tone that has no note value yet.
    const tNotePtr lSelected = aVoice.SelectedItem();
    const bool lIsOnGivenNote = aVoice.InputCursorVisible() && lSelected && lSelected->Permanent();
    const bool lLacksLength = aVoice.HasRhythm() && aNote.NoteValue() == tNoteValue::nvNotSet;
    return !lIsOnGivenNote && !lLacksLength && aVoice.IsInsertAtCursorAllowed(aVoice.InputCursor(), aNote);
}

bool tMngrEditVoice::NoteInsert(const tNote& aNote)
{
    // The tie tool may have been chosen during the press.
    const bool lIsTied = &aNote == HoverTone().get() && fPreview.IsTiedToNoteBefore();
    // The preview must be out before the copy goes in, or the tone would stand there twice and
    // undo would record a voice that includes it. Withdrawing also unlinks the hover tone, which
    // is why its tie was read beforehand and is handed on as a flag.
    const bool lHadPreview = fPreview.Withdraw();
    const tNotePtr lWritten = WriteAtCursor(aNote, true, lIsTied);
    if (!lWritten) {
        // The voice has already gone back to its state before the press, so a refused write still
        // leaves something to announce.
        if (lHadPreview)
            AnnouncePreview();
        return false;
    }
    NotifyExercise(meVoiceChanged);
    NotifyAllInstruments(ieSelectedAdd, lWritten);
    return true;
}

// Checks the limits, inserts an unlinked copy, ties it if asked, and only then spreads the pitch.
// Null means that the voice took nothing. A `MaxTones` of zero or less sets no limit, while with a
// limit of 4 a voice of four notes takes no more.
tNotePtr tMngrEditVoice::WriteAtCursor(const tNote& aNote, bool aRecordUndo, bool aTieToNoteBefore)
{
    const auto lVoice = CheckedEditVoice("tMngrEditVoice.NoteInsert");
    if (!lVoice || (lVoice->MaxTones() > 0 && lVoice->Count() >= lVoice->MaxTones()) || !HasRoomFor(*lVoice, aNote))
        return nullptr;

    // The voice gets its own note, because the hover tone goes on changing with the pointer.
    // Links, beam and tuplet place of the source would belong to other neighbours.
    const tNotePtr lCopy = tNote::Create(aNote);
    Unlink(*lCopy);
    lCopy->SetOption(tNoteOption::opDragNote, false);

    const tUpdateScope lUpdate(*lVoice);
    // Taken before the insertion, because undo has to put the cursor back here.
    const tInputCursor lCursor = lVoice->InputCursor();
    const std::optional<tNoteChange> lChange = lVoice->InsertNoteAtCursor(lCursor, lCopy);
    if (!lChange)
        return nullptr;
    // The first note has none before it, and a rest on either side rules out a tie.
    if (const int lIndex = lVoice->IndexOf(lCopy.get());
        aTieToNoteBefore && lIndex > 0 && !lVoice->Item(lIndex - 1)->IsARest() && !lCopy->IsARest())
        lCopy->NoteLinks().SetTiedNotePrev(lVoice->Item(lIndex - 1));
    // This follows the tie, so that the note before is already in the chain. If that note was 60
    // and the copy is 62, it becomes 62, and its 60 is kept for undo.
    const std::vector<tFormerPitch> lFormerPitches = PropagatePitchToTiedNotes(*lCopy);

    if (aRecordUndo) {
        // Groups the insertion with the pitches it changed, so that one undo takes back both.
        const tUndoStep lStep(*this);
        RecordChange(*lVoice, lCursor, *lChange);
        for (const tFormerPitch& lFormer : lFormerPitches)
            RecordPitch(lFormer);
    }
    return lCopy;
}

// A note that the question preselected is left alone, and a preview then stays as well. Otherwise
// the preview goes first, since it may have shifted the indices or pushed this very note out of
// the voice.
void tMngrEditVoice::NoteRemove(const tNote& aNote)
{
    const auto lVoice = CheckedEditVoice("tMngrEditVoice.NoteRemove");
    if (!lVoice || aNote.QuestionRelation() == tQuestionRelation::qrPreselected)
        return;

    fPreview.Withdraw();
    if (const int lIndex = lVoice->IndexOf(&aNote); lIndex >= 0) {
        const tUpdateScope lUpdate(*lVoice);
        // Removal works at the cursor, so the cursor is set on the note first. Undo records that
        // position, not the one before the call.
        lVoice->SetInputCursor(lIndex, false);
        const tInputCursor lCursor = lVoice->InputCursor();
        if (const std::optional<tNoteChange> lChange = lVoice->RemoveNoteAtCursor(lCursor))
            RecordChange(*lVoice, lCursor, *lChange);
    }
    // Sent even if the note was not found, because withdrawing the preview may have changed the
    // voice.
    NotifyAllInstruments(ieStaffCursorUpdate, lVoice->SelectedItem());
    NotifyExercise(meVoiceChanged);
}

/// A choice replaces the one before it, and is not undone.
void tMngrEditVoice::WriteOption(tVoiceEdit& aVoice, const tMultipleChoiceOption& aOption)
{
    const tUpdateScope lUpdate(aVoice);
    // Each written tone moves the selection on by one, so a voice that can only be modified must
    // go back before the new choice can overwrite the old. Other voices are emptied instead.
    if (aVoice.ModifyOnly())
        aVoice.ShiftSelectedItem(-cLongestOption);
    else
        CheckAndClearEditVoice(&aVoice, false);

    for (const tMultipleChoiceOptElem& lElement : aOption.Elements) {
        const tNotePtr lNote = tNote::Create(lElement.MidiTone, lElement.Accidental);
        // An option brings pitch and chord quality but no rhythm, which comes from the hover tone.
        lNote->SetNoteValue(HoverTone()->NoteValue());
        lNote->SetChordQuality(lElement.ChordQuality);
        fEditVoiceList->Key().CalculateScaleDegree(*lNote);
        // This writes to the edit voice, so `aVoice` must be that voice. A tone that is refused is
        // skipped, and the selection still moves on.
        WriteAtCursor(*lNote, false);
        aVoice.ShiftSelectedItem(1);
    }
}

void tMngrEditVoice::CheckAndClearEditVoice(tVoiceEdit* aEditVoice, bool aClearFirstTone)
{
    // During a press the hover tone may stand in the voice as a preview, so the press ends before
    // the notes go. An instrument that holds the mouse lock is released through it, and without
    // one the press is abandoned here.
    if (IsPressed(DragState())) {
        Fail("_WARNINTERNAL_tMngrEditVoice.CheckAndClearEditVoice: Drag of tone was forcefully stopped");
        if (MouseDownLocker())
            ReleaseMouseDownLock(*MouseDownLocker());
        else
            AbandonPress();
    }
    // The marked note may be among those about to be cleared.
    ForgetStaffHoverNote();
    if (tVoiceEdit* lVoice = aEditVoice ? aEditVoice : GetEditVoice().get())
        lVoice->Clear(aClearFirstTone);
}

void tMngrEditVoice::DoClearStaff()
{
    // While a preview is shown nothing is cleared, or the removal recorded for undo would include
    // a tone that was never entered.
    if (!Check(fEditVoiceList, "_WARNINTERNAL_tMngrEditVoice.DoClearStaff: Voices not assigned") || IsReadOnly()
        || fPreview.IsShown() || fEditVoiceList->AnswerVoices().empty())
        return;

    ForgetStaffHoverNote();
    {
        // All answer voices share one step, so three cleared voices come back with a single undo.
        // The block closes the step and the update before the exercise is told.
        const tUndoStep lStep(*this);
        const tUpdateScope lUpdate(*fEditVoiceList);
        for (const tVoiceStaffPtr& lAnswer : fEditVoiceList->AnswerVoices()) {
            if (auto* lVoice = dynamic_cast<tVoiceEdit*>(lAnswer.get())) {
                const tInputCursor lCursor = lVoice->InputCursor();
                if (const std::optional<tNoteChange> lChange = lVoice->RemoveAllNotes())
                    RecordChange(*lVoice, lCursor, *lChange);
            }
        }
    }
    NotifyExercise(meVoiceChanged);
    Refresh();
}

std::shared_ptr<tVoiceEdit> tMngrEditVoice::GetUndoVoice() const
{
    // Prefers the edit voice, then the selected answer voice, which need not be the one being
    // edited. Null when there is no score.
    return GetEditVoice() || !fEditVoiceList ? GetEditVoice() : fEditVoiceList->AnswerVoiceSelected();
}

bool tMngrEditVoice::UndoEnabled() const
{
    const auto lVoice = GetUndoVoice();
    return lVoice ? lVoice->AllowedTools().Undo : fUndoEnabled;
}

void tMngrEditVoice::SetUndoEnabled(bool aValue)
{
    const auto lVoice = GetUndoVoice();
    // Switching on what the voice forbids warns and stores false. Switching off skips the check
    // and so never warns.
    fUndoEnabled = aValue
                   && Check(!lVoice || lVoice->AllowedTools().Undo,
                            "_WARNINTERNAL_tMngrEditVoice.SetUndoEnabled: error AllowedTools:0 Enabled:1");
}

void tMngrEditVoice::PushUndo(std::unique_ptr<tUndoCommand> aCommand)
{
    // With undo disabled the command is dropped, but the edit itself stands.
    if (UndoEnabled())
        fUndoStack.Push(std::move(aCommand));
}

void tMngrEditVoice::RecordChange(const tVoiceEdit& aVoice, const tInputCursor& aCursorBefore,
                                  const tNoteChange& aChange)
{
    PushUndo(std::make_unique<tUndoSequence>(
        UndoCommandsFor(*fEditVoiceList, fEditVoiceList->IndexOf(&aVoice), aCursorBefore, aChange)));
}

void tMngrEditVoice::RecordPitch(const tFormerPitch& aFormer)
{
    // The index is that of the voice as it stands now, after an insertion by the same edit.
    // Callers must already have an edit voice.
    PushUndo(std::make_unique<tUndoPitchChange>(*fEditVoiceList, fEditVoiceList->SelectedVoiceIndex(),
                                                GetEditVoice()->IndexOf(aFormer.Note.get()), aFormer.Tone,
                                                aFormer.Accidental));
}

bool tMngrEditVoice::DoUndo()
{
    if (!UndoEnabled() || fUndoStack.Empty() || IsPressed(DragState()))
        return false;

    ForgetStaffHoverNote();
    // The update scope lasts to the end of this `if`, so it is closed before the instruments
    // refresh and the exercise is told.
    if (const tUpdateScope lUpdate(*fEditVoiceList); !fUndoStack.Undo())
        return false;
    Refresh();
    NotifyExercise(meVoiceChanged);
    return true;
}

} // namespace velkora
