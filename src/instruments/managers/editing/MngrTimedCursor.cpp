/*
 * Turns presses, arrow keys and interval input into notes at a cursor that moves through a voice.
 * The press chooses between writing and playing and keeps the choice in the drag state and
 * fDragDoToggle, and the release acts on both and may move the cursor on. MoveInputCursor ends in
 * NotifyAllInstruments, which refills the limited voice with the notes at the cursor before it
 * passes the event on. Derived managers replace the step after an insert and the sound of a place
 * through virtual methods.
 */
#include "instruments/managers/editing/MngrTimedCursor.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "instruments/base/InstBase.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListEdit.h"
#include "score/undo/UndoCommands.h"
#include "score/voice/UpdateScope.h"
#include "score/voice/VoiceStandAlone.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tDragState;
using enum tInstEvent;

namespace {

// A transposition that would leave this range is refused as a whole, not cut off at the limit.
constexpr int cLowestTransposedTone = 10;
constexpr int cHighestTransposedTone = 110;

/// The events before which the notes at the cursor may have changed.
constexpr tInstEventSet cCursorEvents{ieSelectedVoiceChanged, ieStaffCursorUpdate, ieChordQualityUpdate,
                                      ieCompleteRefresh,      ieSelectedAdd,       ieSelectedDel};

/// Null when the cursor stands before a note.
tNotePtr NoteUnderCursor(const tVoiceEdit& aVoice)
{
    // In that state the selected item is the note after the cursor, which a change at the cursor
    // must leave alone.
    return aVoice.InputCursor().IsBefore() ? nullptr : aVoice.SelectedItem();
}

} // namespace

tMngrTimedCursor::tMngrTimedCursor(QObject* aParent)
    : tMngrTimedCursor(tMidiMode::mmMelody, aParent)
{
}

tMngrTimedCursor::tMngrTimedCursor(tMidiMode aMidiMode, QObject* aParent)
    : tMngrEditVoice(aMidiMode, aParent)
    , fLimitedVoice(std::make_shared<tVoiceStandAlone>(false))
{
    fLimitedVoice->SetAutoCalculateEnabled(false);
    // With sorting on, UpdateLimitedVoice can add notes voice by voice without ordering them
    // itself.
    fLimitedVoice->SetSorted(true);
    fLimitedVoice->SetIncludeInLimited(true);
}

// The limited voice

void tMngrTimedCursor::RegisterExercise(const void* aExercise, tExerciseProc aExerciseProc, tVoiceListStaff* aVoiceList)
{
    // The base takes the voice list, so Voices() is asked only after this call. A manager with a
    // standalone name does not attach its limited voice.
    tMngrEditVoice::RegisterExercise(aExercise, std::move(aExerciseProc), aVoiceList);
    if (Voices() && !StandaloneName())
        Voices()->SetLimitedVoice(fLimitedVoice);
}

void tMngrTimedCursor::UnregisterExercise(const void* aExercise)
{
    // Detaches only its own voice, so one that another manager has set since then stays. It runs
    // before the base call, while Voices() still gives the list of this exercise.
    if (Voices() && Voices()->LimitedVoice() == fLimitedVoice)
        Voices()->SetLimitedVoice(nullptr);
    fLimitedVoice->Clear();
    tMngrEditVoice::UnregisterExercise(aExercise);
}

void tMngrTimedCursor::NotifyAllInstruments(tInstEvent aEvent, const tInstMsgData& aData)
{
    // The refill comes before the event goes out, so an instrument that reads the limited voice in
    // its handler finds the notes at the cursor.
    if (cCursorEvents.Contains(aEvent))
        UpdateLimitedVoice();
    tMngrEditVoice::NotifyAllInstruments(aEvent, aData);
}

void tMngrTimedCursor::UpdateLimitedVoice()
{
    if (!EditVoices() || !EditVoices()->LimitedVoice())
        return;
    // Cleared even when no notes follow, so that a cursor before a note leaves the limited voice
    // empty.
    fLimitedVoice->Clear();
    for (const tNotePtr& lNote : EditVoices()->NewVoiceListMode() ? NotesAtSelectedTime() : NotesAtCursorIndex())
        if (!lNote->IsARest() || lNote->ChordQuality() != tChordQuality::cqNone)
            fLimitedVoice->AddNote(lNote);
}

// Goes by time, not by index, because voices may divide the same time differently. The position of
// the selected item is looked up in the answer voice and in its related question voice, and a
// voice without a note starting there adds nothing.
std::vector<tNotePtr> tMngrTimedCursor::NotesAtSelectedTime() const
{
    const tVoiceStaffPtr lSelected = GetSelectedVoice();
    const auto lAnswer = EditVoices()->SelectedAnswerVoice();
    if (!lSelected || !lAnswer || lSelected->IsEmpty() || !lSelected->SelectedItemEnabled()
        || !lSelected->SelectedItemValid())
        return {};

    const int lPosition = lSelected->GetNoteAbsolutePosition(lSelected->SelectedItemIndex());
    std::vector<tNotePtr> lNotes;
    for (const tVoiceStaffPtr& lVoice : {tVoiceStaffPtr(lAnswer), lAnswer->RelatedQuestionVoice()})
        if (lVoice && lVoice->IncludeInLimited())
            if (const int lIndex = lVoice->GetNoteIndexAtAbsolutePosition(lPosition, true); lIndex >= 0)
                lNotes.push_back(lVoice->Item(lIndex));
    return lNotes;
}

// Goes by index: a cursor on index 3 collects item 3 of each included voice, and voices with fewer
// items are skipped.
std::vector<tNotePtr> tMngrTimedCursor::NotesAtCursorIndex() const
{
    const auto lEditVoice = GetEditVoice();
    if (!lEditVoice || !lEditVoice->InputCursorVisible() || lEditVoice->InputCursor().IsBefore())
        return {};

    const int lIndex = lEditVoice->InputCursor().Index();
    std::vector<tNotePtr> lNotes;
    for (const tVoiceStaffPtr& lVoice : *EditVoices())
        if (lVoice->IncludeInLimited() && lVoice->HasIndex(lIndex))
            lNotes.push_back(lVoice->Item(lIndex));
    return lNotes;
}

// The pointer

bool tMngrTimedCursor::IsInsertAllowed(const tInstBase& aSender) const
{
    // The second press is asked for on a staff alone, where a press also places the cursor. Other
    // instruments may write at once.
    return tMngrEditVoice::IsInsertAllowed(aSender) && !IsEraserToolSelected() && !IsTieToolSelected()
           && !(aSender.IsStaff() && fInputCursor2ndClickRequired);
}

bool tMngrTimedCursor::IsDragAllowed(const tInstBase& aSender) const
{
    if (!IsInsertAllowed(aSender) || IsRestInput())
        return false;
    if (!aSender.IsStaff())
        return true;
    const auto lVoice = GetEditVoice();
    // A permanent note blocks the drag only in voices where the cursor cannot stand before a note.
    // In the others this stays null.
    const tNotePtr lSelected = lVoice && !lVoice->InputCursorIsBeforeAllowed() ? lVoice->SelectedItem() : nullptr;
    return !AnswerIsPercussive() && !(lSelected && lSelected->Permanent());
}

void tMngrTimedCursor::DoInstrumentMouseDown(tInstBase& aSender, const tNote& aNote, bool aPlayOnly)
{
    // Reset at each press, so that a toggle from an earlier press cannot stop a later release from
    // writing.
    fDragDoToggle = false;
    const auto lVoice = GetEditVoice();
    if (lVoice && !aPlayOnly && IsDragAllowed(aSender) && (IsInsertToolbarNoteAllowed() || IsNoNoteToolSelected())) {
        const tNotePtr lAtCursor = NoteUnderCursor(*lVoice);
        // Marks a press on the tone that is already written at the cursor. On a limited instrument
        // with 60 at the cursor, pressing 60 sets the flag and the release writes nothing, while
        // pressing 62 leaves it false and the release writes 62.
        fDragDoToggle = aSender.IsLimited() && !IsNoNoteToolSelected() && lAtCursor && lAtCursor != HoverTone()
                        && lAtCursor->Tone() == aNote.Tone();
        SetDragState(dsDragOn);
    } else if (IsDragPlayAllowed(aSender) && !IsPressed(DragState())) {
        SetDragState(dsDragPlay);
    }
    tMngrEditVoice::DoInstrumentMouseDown(aSender, aNote, aPlayOnly);
}

void tMngrTimedCursor::DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly)
{
    // Asked before anything else, because WriteDraggedTone sets the drag state back to hover.
    const tToneInsertion lInsertion = InsertionOfRelease(aPlayOnly);
    Check(lInsertion != tToneInsertion::tiToggleTwo,
          "_WARNINTERNAL_tMngrTimedCursor.DoInstrumentMouseUp: tiToggleTwo not supported");
    if (lInsertion == tToneInsertion::tiToggleOne && !fDragDoToggle)
        WriteDraggedTone(aSender);
    tMngrEditVoice::DoInstrumentMouseUp(aSender, aNote, aPlayOnly);
}

void tMngrTimedCursor::WriteDraggedTone(const tInstBase& aSender)
{
    // The drag ends whether or not the insert succeeds, but the cursor moves on only after a note
    // was written.
    const bool lIsWritten = NoteInsert(*HoverTone());
    SetDragState(dsHover);
    if (lIsWritten && fMoveCursorAfterInsert)
        MoveInputCursorAfterNoteInsert(aSender);
}

void tMngrTimedCursor::DoInstrumentMouseDownOnNote(tInstBase& aSender, tNote& aNote)
{
    if (IsTieToolSelected() && IsTieToNextPossible(aNote))
        ToggleTieToNext(aNote);
    tMngrEditVoice::DoInstrumentMouseDownOnNote(aSender, aNote);
}

// The tie is kept on the later of the two notes, so that one is changed and recorded. The caller
// must first make sure that a tie to the next note is possible, since the next index is read
// directly.
void tMngrTimedCursor::ToggleTieToNext(tNote& aNote)
{
    const auto lVoice = GetEditVoice();
    const int lNextIndex = lVoice->IndexOf(&aNote) + 1;
    tNote& lNext = (*lVoice)[lNextIndex];
    // Recorded before the change, because the undo command takes the tie state as it is now.
    PushUndo(
        std::make_unique<tUndoTieNotes>(*Voices(), Voices()->SelectedVoiceIndex(), lNextIndex, lNext.IsTiedBackward()));
    {
        // The scope ends before the exercise is notified, so the exercise hears of the tie after
        // the update is closed.
        const tUpdateScope lUpdate(*lVoice);
        if (lNext.IsTiedBackward())
            lNext.ClearTied(false);
        else
            lNext.NoteLinks().SetTiedNotePrev(aNote.shared_from_this());
    }
    NotifyExercise(tManagerEvent::meVoiceChanged);
    Refresh();
}

void tMngrTimedCursor::DoInstrumentStaffCursorUpdate(tInstBase& aSender, const tInputCursorInfo& aInfo)
{
    const auto lVoice = Voices() ? Voices()->GetVoiceIndexEditVoice(aInfo.VoiceIndex) : nullptr;
    // Compared before the base call, which puts the cursor at the new place and would make both
    // equal.
    const bool lMoves = lVoice && !lVoice->InputCursor().IsEqual(aInfo.InputCursor);
    tMngrEditVoice::DoInstrumentStaffCursorUpdate(aSender, aInfo);
    // Pressing the same place again does not move the cursor, so the flag falls back to false and
    // that press may write. An empty voice has no note to stand before and needs no second press.
    fInputCursor2ndClickRequired =
        lMoves && lVoice->InputCursorIsBeforeAllowed() && lVoice->InputCursor().IsBefore() && !lVoice->IsEmpty();
}

// The cursor

void tMngrTimedCursor::MoveInputCursorAfterNoteInsert(const tInstBase& aSender)
{
    const auto lVoice = GetEditVoice();
    if (!lVoice || lVoice->IsEmpty() || AnswerIsPercussive())
        return;

    // The cursor goes on into unwritten time, and stays on a note that was corrected.
    const int lNextIndex = lVoice->InputCursor().Index() + 1;
    // With five items and the cursor on index 2, it goes to 3 only if 3 is a rest, a note tool is
    // selected and the input did not come from a staff. On the last item, index 4, the voice's
    // InputCursorIsBeforeAllowed alone decides.
    const bool lMoves = lVoice->SelectedItem() == lVoice->Last()
                            ? lVoice->InputCursorIsBeforeAllowed()
                            : !aSender.IsStaff() && !IsNoNoteToolSelected() && lVoice->HasIndex(lNextIndex)
                                  && (*lVoice)[lNextIndex].IsARest();
    if (lMoves)
        MoveInputCursor(1);
}

// The answer tells whether the selection shifted, not whether the instruments were notified, which
// aForceUpdate can bring about without a shift.
bool tMngrTimedCursor::MoveInputCursor(int aDirectionOffset, bool aPlayTone, bool aForceUpdate)
{
    const tVoiceStaffPtr lVoice = GetSelectedVoice();
    if (!lVoice)
        return false;
    const bool lMoved = lVoice->ShiftSelectedItem(aDirectionOffset) != 0;
    if (lMoved || aForceUpdate) {
        NotifyAllInstruments(ieStaffCursorUpdate, lVoice->SelectedItem());
        // PlaySelectedItem dereferences the player and the selected item, so both are checked
        // here.
        if (aPlayTone && IsReadOnly() && gMidiPlayer && lVoice->SelectedItem())
            PlaySelectedItem(*lVoice);
    }
    return lMoved;
}

void tMngrTimedCursor::PlaySelectedItem(tVoiceStaff& aVoice)
{
    gMidiPlayer->PlaySingleTone(*aVoice.SelectedItem(), ProfileOf(aVoice));
}

bool tMngrTimedCursor::ChangeSelectedVoice(int aDirectionOffset, bool aPlayTone)
{
    if (!Check(Voices(), "_WARNINTERNAL_tMngrTimedCursor.ChangeSelectedVoice: Voices not assigned"))
        return false;
    const tVoiceStaffPtr lOld = GetSelectedVoice();
    Voices()->ShiftSelectedVoiceIndex(aDirectionOffset, tVoiceClassID::vciChordProg);
    const tVoiceStaffPtr lNew = GetSelectedVoice();
    if (!lOld || !lNew || lNew == lOld)
        return false;

    if (const tNotePtr lFrom = lOld->SelectedItem()) {
        // The old note's position in time is looked up in the new voice. A negative index means
        // nothing was found, and the new voice then keeps its own selection.
        const int lIndex = lNew->GetNoteIndexAtAbsolutePosition(lOld->GetNoteAbsolutePosition(*lFrom), false);
        if (lIndex >= 0)
            lNew->SetSelectedItemIndex(lIndex);
    }
    // An offset of 0 moves nothing, but the forced update makes the instruments and the limited
    // voice follow the new voice.
    MoveInputCursor(0, aPlayTone, true);
    return true;
}

// The computer's keyboard

bool tMngrTimedCursor::ProcessKeyboardShortCut(const tKeyboardShortCut& aShortCut)
{
    if (tMngrEditVoice::ProcessKeyboardShortCut(aShortCut))
        return true;
    if (!aShortCut.Shift.testFlag(Qt::ControlModifier)
        || !IsAnyOf(aShortCut.Key, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down))
        return false;

    // Up gives -1, which selects the previous voice. For transposing the sign is turned round, so
    // Up becomes -(-1) times an octave and raises the note.
    const int lDirection = IsAnyOf(aShortCut.Key, Qt::Key_Left, Qt::Key_Up) ? -1 : 1;
    if (IsPressed(DragState()))
        return true; // The cursor belongs to the press.
    if (IsAnyOf(aShortCut.Key, Qt::Key_Left, Qt::Key_Right))
        MoveInputCursor(lDirection, true);
    else if (IsAnswered())
        ChangeSelectedVoice(lDirection, true);
    else
        TransposeInputCursor(-lDirection * cSemitonesPerOctave);
    return true;
}

bool tMngrTimedCursor::TransposeInputCursor(int aSemiTones)
{
    const auto lVoice = GetEditVoice();
    if (IsAnswered() || !lVoice || lVoice->IsReadOnly() || lVoice->HiddenNotes())
        return false;
    const tNotePtr lNote = NoteUnderCursor(*lVoice);
    // A tone of 60 moved by 12 gives 72 and is accepted, while 104 would give 116 and is refused
    // before anything is recorded.
    if (!lNote || lNote->Tone() == cNoTone || lNote->IsGrayed() || lNote->Permanent()
        || !InRange(lNote->Tone() + aSemiTones, cLowestTransposedTone, cHighestTransposedTone))
        return false;

    {
        // The scopes close in reverse order, so the voice finishes its update before the undo step
        // ends. The note and those tied to it are undone together.
        const tUndoStep lStep(*this);
        const tUpdateScope lUpdate(*lVoice);
        // The former tone and accidental must be recorded before SetTone replaces them. For the
        // tied notes, PropagatePitchToTiedNotes hands back the former pitches.
        RecordPitch({lNote, lNote->Tone(), lNote->AbsoluteAccidental()});
        lNote->SetTone(lNote->Tone() + aSemiTones);
        for (const tFormerPitch& lFormer : PropagatePitchToTiedNotes(*lNote))
            RecordPitch(lFormer);
    }
    NotifyAllInstruments(ieStaffCursorUpdate, lNote);
    return true;
}

// Works as a toggle: the same pitch at the cursor is removed, and anything else there leads to an
// insert.
void tMngrTimedCursor::AddInterval(int aScaleDegree)
{
    if (const auto lVoice = CheckedEditVoice("tMngrTimedCursor.AddInterval"); lVoice && !lVoice->IsReadOnly()) {
        const tNotePtr lNote = CreateNoteOnStep(aScaleDegree);
        const tNotePtr lAtCursor = NoteUnderCursor(*lVoice);
        // A greyed note does not count as written, and the tests for a tone above 0 keep two
        // toneless notes from matching.
        const bool lIsThere = lAtCursor && !lAtCursor->IsGrayed() && lAtCursor->Tone() > 0 && lNote->Tone() > 0
                              && lAtCursor->NotationMidiTone() == lNote->NotationMidiTone();
        if (lIsThere)
            NoteRemove(*lAtCursor);
        else
            NoteInsert(*lNote);
    }
    // Runs even when the voice is missing or read-only, so the cursor's accidental does not
    // outlast this call.
    ResetCursorAccidental();
}

} // namespace velkora
