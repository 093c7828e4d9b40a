// What an editing manager does with the instruments' events.

#include "foundation/core/Check.h"
#include "instruments/base/InstBase.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "music/notes/Note.h"
#include "score/chords/VoiceChordQuality.h"
#include "score/lists/VoiceListEdit.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tDragState;
using enum tInstEvent;
using enum tManagerEvent;

// Ties the preview to the drag state: entering dsDragOn shows it, and entering a state that is not
// pressed ends it. Other pressed states leave it as it stands, and setting the present state again
// does nothing.
void tMngrEditVoice::SetDragState(tDragState aState)
{
    // Read before the base class changes it, because only the old state tells EndPreview whether
    // the press was discarded.
    const tDragState lOldState = DragState();
    if (aState == lOldState)
        return;
    tMngrDragTone::SetDragState(aState);
    if (aState == dsDragOn)
        ShowPreview();
    else if (!IsPressed(aState))
        EndPreview(lOldState == dsDragDiscard);
}

void tMngrEditVoice::ShowPreview()
{
    // An earlier preview goes first, so that the selected item and the room are judged on the
    // voice's own notes.
    fPreview.Withdraw();
    const auto lVoice = GetEditVoice();
    if (!lVoice || lVoice->IsReadOnly() || (lVoice->SelectedItem() && lVoice->SelectedItem()->Permanent()))
        return;
    // InputTone may first lend the hover tone the selected note's rhythm, so the length that is
    // tested for room is also the length that is shown.
    if (HasRoomFor(*lVoice, InputTone()) && fPreview.Show(lVoice, HoverTone()))
        AnnouncePreview();
}

/// A press that ends without writing its tone takes the note that it stood for with it: that is how a tone toggles off.
void tMngrEditVoice::EndPreview(bool aIsDiscarded)
{
    // Asked while the preview still stands, since the answer is about the notes that it covers.
    const bool lErases = fPreview.ReplacesNotes() && !aIsDiscarded;
    if (!fPreview.Withdraw())
        return;
    const auto lVoice = GetEditVoice();
    // Looked up after the withdrawal, so that the selection is the voice's own note again and not
    // the tone shown in its place. In a read-only voice it stays null and nothing is removed.
    const tNotePtr lReplaced = lVoice && !lVoice->IsReadOnly() ? lVoice->SelectedItem() : nullptr;
    if (lErases && lReplaced && !lReplaced->IsARest())
        NoteRemove(*lReplaced);
    AnnouncePreview();
}

// Outside the new notation input mode the instruments get ieSelectedDel, whether the preview came
// or went. The piano answers that event by repainting all its keys.
void tMngrEditVoice::AnnouncePreview()
{
    if (const auto lVoice = GetEditVoice(); lVoice && lVoice->NewNotationInputMode())
        Refresh();
    else
        NotifyAllInstruments(ieSelectedDel, HoverTone());
}

// The preview ends as discarded before the base class acts, so the note that it covered stays. If
// the base class then changes the drag state, EndPreview finds nothing left to withdraw.
void tMngrEditVoice::AbandonPress()
{
    EndPreview(true);
    tMngrDragTone::AbandonPress();
}

// Ends a press by sending its holder the events of a real release. With aInsertDragtone a mouse up
// is enough; without it the leave events come first, so that the release has no tone to write.
// Without a press or a holder nothing happens.
void tMngrEditVoice::ForceEndDrag(bool aInsertDragtone)
{
    tInstBase* lHolder = MouseDownLocker();
    if (!IsPressed(DragState()) || !lHolder)
        return;
    if (!aInsertDragtone) {
        PostInstEvent(*lHolder, ieToneLeave, HoverTone());
        // Leaving a second time would end the press without its tone.
        if (IsDragging(DragState()))
            PostInstEvent(*lHolder, ieInstrumentLeave);
    }
    PostInstEvent(*lHolder, ieMouseUp, HoverTone());
}

// Reads the present drag state, so it must be asked before DoInstrumentMouseUp moves on to
// ReleasedState. A press in dsDragDiscard, for example, gives tiNone.
tToneInsertion tMngrEditVoice::InsertionOfRelease(bool aPlayOnly) const
{
    return aPlayOnly || !IsAnyOf(DragState(), dsDragOn, dsDragOut) ? tToneInsertion::tiNone : ToneInsertion();
}

void tMngrEditVoice::DoInstrumentLeave(tInstBase& aSender)
{
    if (!AnswerIsPercussive())
        tMngrDragTone::DoInstrumentLeave(aSender);
}

// Sounds the tone but writes nothing; the preview comes from SetDragState. The notice meDragStart
// is sent under the same condition as meDragStop on release, so that the exercise can pair them.
void tMngrEditVoice::DoInstrumentMouseDown(tInstBase& aSender, const tNote& aNote, bool)
{
    if (!NoteIsDown() && IsDragPlayAllowed(aSender))
        PlayHovertone(aSender, &aNote);
    if (aSender.IsDevice() && IsInputAtCursorAllowed())
        NotifyExercise(meDragStart);
}

void tMngrEditVoice::DoInstrumentMouseUp(tInstBase& aSender, const tNote*, bool)
{
    // The cursor's accidental serves for one press. The state changes next, which ends the preview
    // and may remove a note, and only then does the sound stop.
    ResetCursorAccidental();
    SetDragState(ReleasedState());
    StopHovertone();
    if (aSender.IsDevice() && IsInputAtCursorAllowed())
        NotifyExercise(meDragStop);
}

void tMngrEditVoice::DoInstrumentMouseDownOnNote(tInstBase& aSender, tNote& aNote)
{
    fDragDoToggle = false;
    const bool lTakesInput = IsInputAtCursorAllowed();
    if (lTakesInput && IsEraserToolSelected()) {
        // The hover mark is taken off while the note surely exists; after the removal the weak
        // pointer may have expired.
        ForgetStaffHoverNote();
        NoteRemove(aNote);
        return;
    }

    // Copied before PressOnStaff, which may insert a tone and so change or replace the note that
    // is to be heard.
    const tNotePtr lPressed = tNote::Create(aNote);
    const bool lStartedDrag = lTakesInput && IsHoverOrDragging() && PressOnStaff(aSender);
    // Once the question is answered, or with no note tool chosen, a press plays the note that is
    // written there. Otherwise the hover tone is played, if a drag has begun or the play cursor
    // tool is chosen.
    const bool lPlaysPressed = IsAnswered() || IsNoNoteToolSelected();
    const tVoiceStaffPtr lVoice = GetSelectedVoice();
    if (TonePlayer() && lVoice && (lStartedDrag || lPlaysPressed || IsPlayCursorToolSelected()))
        TonePlayer()->PlaySingleTone(lPlaysPressed ? *lPressed : *HoverTone(), ProfileOf(*lVoice));
}

// Returns true only if a drag began. A tone that is written at once returns false, so that by
// itself it does not make the caller play the hover tone.
bool tMngrEditVoice::PressOnStaff(const tInstBase& aSender)
{
    const bool lFits = IsInsertToolbarNoteAllowed();
    if (IsDragAllowed(aSender) && (lFits || IsNoNoteToolSelected())) {
        // Holds for limited instruments only, and DoCursorAccidentalChanged clears it again if the
        // accidental changes during the drag.
        fDragDoToggle = aSender.IsLimited();
        SetDragState(dsDragOn);
        return true;
    }
    // A rest or a stroke has no pitch to drag, and is written at once.
    if (IsInsertAllowed(aSender) && lFits)
        NoteInsert(*HoverTone());
    return false;
}

// Keeps the hover mark on one note at a time, and only where the chosen tool could act: the eraser
// on a note that is not preselected, or the tie tool on a note that can be tied to the next.
void tMngrEditVoice::DoInstrumentMouseMoveOnNote(tNote* aNote)
{
    if (aNote != fStaffHoverNote.lock().get())
        ForgetStaffHoverNote();
    if (!aNote || aNote->IsGrayed() || !IsEditAllowed(aNote))
        return;
    const bool lCanErase = IsEraserToolSelected() && aNote->QuestionRelation() != tQuestionRelation::qrPreselected;
    if (lCanErase || (IsTieToolSelected() && IsTieToNextPossible(*aNote))) {
        aNote->SetOption(tNoteOption::opHovered, true);
        fStaffHoverNote = aNote->weak_from_this();
    }
}

void tMngrEditVoice::ForgetStaffHoverNote()
{
    // The member is emptied in the same step, so a second call does nothing, and a note that no
    // longer exists is skipped.
    if (const tNotePtr lNote = std::exchange(fStaffHoverNote, {}).lock())
        lNote->SetOption(tNoteOption::opHovered, false);
}

void tMngrEditVoice::DoInstrumentStaffCursorUpdate(tInstBase&, const tInputCursorInfo& aInfo)
{
    const tVoiceStaffPtr lVoice = Voices() ? Voices()->GetVoiceIndexVoice(aInfo.VoiceIndex) : nullptr;
    if (!Check(lVoice, "_WARNINTERNAL_tMngrEditVoice.DoInstrumentStaffCursorUpdate: SelectedVoice not assigned"))
        return;

    auto* lEditVoice = dynamic_cast<tVoiceEdit*>(lVoice.get());
    // A cursor on an item selects that item. A cursor before an item needs an edit voice that
    // allows it, and CursorIndexBefore has the last word on its place: tMngrUntimedCursor returns
    // the voice's count, so with three tones the index is 3 wherever the pointer was.
    if (!aInfo.InputCursor.IsBefore())
        lVoice->SetSelectedItemIndex(aInfo.InputCursor.Index());
    else if (!lEditVoice || !lEditVoice->InputCursorIsBeforeAllowed())
        Fail("_WARNINTERNAL_tMngrEditVoice.DoInstrumentStaffCursorUpdate: InputCursor.IsBefore:1 EditVoice:%d "
             "InputCursorIsBeforeAllowed:0",
             lEditVoice != nullptr);
    else if (lEditVoice->InputCursorVisible())
        lEditVoice->SetInputCursor({CursorIndexBefore(*lEditVoice, aInfo.InputCursor.Index()), true, true});
    NotifyAllInstruments(ieStaffCursorUpdate, lVoice->SelectedItem());
}

void tMngrEditVoice::DoInstrumentMidiNoteOn(tInstBase& aSender, const tMidiInputInfo& aInfo)
{
    tNote& lNote = *aInfo.Note;
    lNote.SetAccentuation(VelocityAccentuation(aSender, lNote));
    const auto lVoice = GetEditVoice();
    // In chord or scale mode the first note on clears the voice and starts afresh, while those
    // with a count of 2 or more add to what is there.
    const bool lStartsNewChord = MidiMode() == tMidiMode::mmChordScale && aInfo.NoteOnCount == 1;
    if (lStartsNewChord && IsInputAtCursorAllowed()) {
        CheckAndClearEditVoice(lVoice.get(), false);
        ClearUndo();
        lVoice->SetInputCursorAtEnd();
        NotifyExercise(meVoiceChanged);
    }
    // Played before the test for input, so that a key sounds even when nothing may be written.
    if (TonePlayer())
        TonePlayer()->NoteOn(&lNote);
    if (!IsInputAtCursorAllowed())
        return;

    // The sender's note is spared, so that a chosen rest does not silence its key.
    const tNotePtr lEntered = tNote::Create(lNote);
    TakeInputRhythm(*lEntered);
    SetLimitedAbsoluteAccidental(*lEntered);
    // After an insertion the selection moves on by one for the next key, except in chord
    // progression mode. If it could not move, no cursor update is sent.
    if (NoteInsert(*lEntered) && MidiMode() != tMidiMode::mmChordProg && lVoice->ShiftSelectedItem(1) != 0)
        NotifyAllInstruments(ieStaffCursorUpdate, lVoice->SelectedItem());
}

void tMngrEditVoice::DoInstrumentMidiNoteOff(tInstBase&, const tMidiInputInfo& aInfo)
{
    // The player gets the sender's own note and not the copy that was written into the voice.
    if (gMidiPlayer)
        gMidiPlayer->NoteOff(aInfo.Note.get());
}

void tMngrEditVoice::DoInstrumentMultipleChoiceClick(tInstEvent aEvent, const tMultipleChoiceOption& aOption)
{
    const auto lVoice = CheckedEditVoice("tMngrEditVoice.DoInstrumentMultipleChoiceClick");
    // The option is written and announced before the base class handles the click. In a read-only
    // voice only the base class acts.
    if (lVoice && !lVoice->IsReadOnly()) {
        WriteOption(*lVoice, aOption);
        NotifyExercise(meVoiceChanged);
        Refresh();
    }
    tMngrDragTone::DoInstrumentMultipleChoiceClick(aEvent, aOption);
}

void tMngrEditVoice::DoInstrumentNoteValueChange()
{
    if (fVMNoteToolbar && fVMNoteToolbar->RotateSelection())
        NotifyAllInstruments(ieNoteValueChange);
}

void tMngrEditVoice::DoInstrumentPlaySelected(const tPlaySelectedInfo& aInfo)
{
    const tNotePtr lNote = Voices() ? Voices()->GetVoiceNoteIndexNote(aInfo.VoiceNoteIndex) : nullptr;
    if (!TonePlayer() || !lNote || lNote->IsARest())
        return;

    const tVoiceStaffPtr lVoice = Voices()->GetVoiceNoteIndexVoice(aInfo.VoiceNoteIndex);
    // A chord is played only if the voice holds chord qualities and is also the lead sheet voice;
    // otherwise the single note sounds.
    const auto* lChords = dynamic_cast<const tVoiceChordQuality*>(lVoice.get());
    if (lChords && lVoice == Voices()->LeadSheetVoice())
        TonePlayer()->PlaySingleChord(lChords->CreateSingleChordNotes(aInfo.VoiceNoteIndex.NoteIndex),
                                      ProfileOf(*lVoice));
    else
        TonePlayer()->PlaySingleTone(*lNote, ProfileOf(*lVoice));
}

} // namespace velkora
