// An editing manager's life, and the gates that decide whether input may happen.

#include "instruments/managers/editing/MngrEditVoice.h"

#include "controls/base/ScreenScale.h"
#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "instruments/base/InstBase.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

namespace {

/// Kept free below the staves, in logical units.
constexpr int cRoomForToolbar = 78;

} // namespace

tMngrEditVoice::tMngrEditVoice(tMidiMode aMidiMode, QObject* aParent)
    : tMngrDragTone(aMidiMode, tAudioProcessingMode::apmPitchSlow, aParent)
{
    HoverTone()->SetNoteValue(tNoteValue::nvWhole);
    SetMultipleChoiceEvaluateEvents(fStoredEvaluateEvents);
}

void tMngrEditVoice::RegisterExercise(const void* aExercise, tExerciseProc aExerciseProc, tVoiceListStaff* aVoiceList)
{
    tMngrDragTone::RegisterExercise(aExercise, std::move(aExerciseProc), aVoiceList);
    ResetNotetoolbarSettings();
}

void tMngrEditVoice::SetVoiceList(tVoiceListStaff* aVoiceList)
{
    // `Voices` still gives the former score here, because the base is told further down. Setting
    // the same score again keeps the undo history.
    if (aVoiceList != Voices()) {
        ForgetStaffHoverNote();
        ClearUndo();
    }
    // Null for a score of another kind, which then has no edit voice, so the gates that need one
    // refuse. It is set before the base is called, so that anything called from there finds the
    // new score.
    fEditVoiceList = dynamic_cast<tVoiceListEdit*>(aVoiceList);
    tMngrDragTone::SetVoiceList(aVoiceList);
    if (!aVoiceList)
        return;

    Check(fEditVoiceList, "_WARNINTERNAL_tMngrEditVoice.SetVoiceList: aVoicelist is no tVoiceListEdit");
    constexpr int cKeep = tSheetParams::cKeepSide;
    // Only the last margin, the one below, is given a size: at a scale factor of 1.5 it is 78 *
    // 1.5 = 117.
    aVoiceList->SheetParams().SetMinimumSystemMargins(
        {cKeep, cKeep, cKeep, Round(cRoomForToolbar * gScreenScale.ScaleFactor())});
}

void tMngrEditVoice::SetReadOnly(bool aValue)
{
    // In the new voice list mode the whole score is switched, otherwise just the edit voice.
    // Another voice selected later keeps its own state.
    if (fEditVoiceList && fEditVoiceList->NewVoiceListMode())
        fEditVoiceList->SetIsReadOnly(aValue);
    else if (const auto lVoice = GetEditVoice())
        lVoice->SetIsReadOnly(aValue);

    // The value of the hover tone is passed on so that the chosen rhythm outlasts the switch.
    ResetNotetoolbarSettings(nullptr, HoverTone()->NoteValue());
    tMngrDragTone::SetReadOnly(aValue);
    // While read-only, no event evaluates a multiple choice. The stored set is untouched and
    // returns when writing is allowed again.
    SetMultipleChoiceEvaluateEvents(aValue ? tInstEventSet() : fStoredEvaluateEvents);
}

bool tMngrEditVoice::ProcessKeyboardShortCut(const tKeyboardShortCut& aShortCut)
{
    // The toolbar sees only the shortcuts that the base did not take.
    return tMngrDragTone::ProcessKeyboardShortCut(aShortCut)
           || (fVMNoteToolbar && fVMNoteToolbar->ProcessShortCut(aShortCut));
}

std::shared_ptr<tVoiceEdit> tMngrEditVoice::GetEditVoice() const
{
    return fEditVoiceList ? fEditVoiceList->EditVoice() : nullptr;
}

std::shared_ptr<tVoiceEdit> tMngrEditVoice::CheckedEditVoice(const char* aCaller) const
{
    // This only warns. The result can still be null, so callers have to test it.
    Check(GetEditVoice(), "_WARNINTERNAL_%s: EditVoice not assigned", aCaller);
    return GetEditVoice();
}

tVoiceStaffPtr tMngrEditVoice::GetSelectedVoice() const
{
    return fEditVoiceList ? fEditVoiceList->SelectedVoice() : nullptr;
}

tMainProfile tMngrEditVoice::ProfileOf(const tVoiceStaff& aVoice)
{
    return {aVoice.MidiProfile() == tVoiceMidiProfile::vmpClap ? tMainProfileID::ptClap : tMainProfileID::ptPrimary};
}

bool tMngrEditVoice::AnswerIsPercussive() const
{
    const tVoiceStaffPtr lVoice = GetSelectedVoice();
    return lVoice && lVoice->HasStave() && lVoice->GetStave()->IsPercussive();
}

// Without a toolbar this and the other tool tests answer false, so input then follows the hover
// tone. The `QPointer` turns null by itself when the toolbar is destroyed.
bool tMngrEditVoice::IsNoNoteToolSelected() const
{
    return fVMNoteToolbar && fVMNoteToolbar->IsNoNoteSelected();
}

bool tMngrEditVoice::IsEraserToolSelected() const
{
    return fVMNoteToolbar && fVMNoteToolbar->IsEraserSelected();
}

bool tMngrEditVoice::IsTieToolSelected() const
{
    return fVMNoteToolbar && fVMNoteToolbar->IsTiedSelected();
}

bool tMngrEditVoice::IsPlayCursorToolSelected() const
{
    return fVMNoteToolbar && fVMNoteToolbar->IsPlayCursorSetSelected();
}

bool tMngrEditVoice::IsInsertAllowed(const tInstBase&) const
{
    return !IsReadOnly() && !IsPlayCursorToolSelected();
}

bool tMngrEditVoice::IsDragAllowed(const tInstBase& aSender) const
{
    return IsInsertAllowed(aSender);
}

bool tMngrEditVoice::IsDragPlayAllowed(const tInstBase& aSender) const
{
    // On the staff a drag is input, so it needs the same permission. Audio input never plays
    // along, and the other instruments may sound even when the manager is read-only.
    switch (aSender.InstrumentType()) {
    case tInstrumentType::instStaff: return IsDragAllowed(aSender);
    case tInstrumentType::instAudioInput: return false;
    default: return true;
    }
}

bool tMngrEditVoice::IsInsertToolbarNoteAllowed() const
{
    const auto lVoice = CheckedEditVoice("tMngrEditVoice.IsInsertToolbarNoteAllowed");
    return lVoice && fVMNoteToolbar && fVMNoteToolbar->IsNoteValueSelected()
           && lVoice->IsInsertAtCursorAllowed(lVoice->InputCursor(), fVMNoteToolbar->SelectedNoteValue(),
                                              fVMNoteToolbar->SelectedNoteType());
}

bool tMngrEditVoice::IsEditAllowed(const tNote* aNote) const
{
    const auto lVoice = GetEditVoice();
    if (!lVoice)
        return false;
    // These pass before the read-only test: no note at all, a grayed rest and the tone being
    // dragged.
    if (!aNote || aNote->IsGrayedRest() || aNote->GetOption(tNoteOption::opDragNote))
        return true;
    // The eraser passes for rests and permanent notes too, and `NoteRemove` makes its own test of
    // what may go. Without it both the note and the hover tone must be sounding tones, and the
    // note must not be permanent.
    return !lVoice->IsReadOnly()
           && (IsEraserToolSelected() || (!aNote->IsARest() && !aNote->Permanent() && !HoverTone()->IsARest()));
}

bool tMngrEditVoice::IsTieToNextPossible(const tNote& aNote) const
{
    const auto lVoice = GetEditVoice();
    return lVoice && lVoice->IsTieNoteAtCursorAllowed({lVoice->IndexOf(&aNote), false, false});
}

// When only the pitch is being changed, the note at the cursor keeps its rhythm and so decides
// whether this is a rest. Otherwise the hover tone decides.
bool tMngrEditVoice::IsRestInput() const
{
    const auto lVoice = GetEditVoice();
    if (!lVoice || !IsNoNoteToolSelected())
        return HoverTone()->IsARest();
    return lVoice->SelectedItem() && lVoice->SelectedItem()->IsARest();
}

bool tMngrEditVoice::IsInputAtCursorAllowed()
{
    const auto lVoice = GetEditVoice();
    if (!lVoice || lVoice->IsReadOnly() || IsTieToolSelected())
        return false;
    const tInputCursor lCursor = lVoice->InputCursor();
    // An index equal to the count is the end of the voice, as 4 is after four notes. Room is not
    // tested here, but by `HasRoomFor` when the tone is written.
    if (IsNoNoteToolSelected() || IsEraserToolSelected() || lCursor.Index() == lVoice->Count())
        return true;

    // Before a note the hover tone would be added, so it is the one that must fit. On a note, the
    // note already there is tested.
    const tNotePtr lNote = lCursor.IsBefore() ? HoverTone() : lVoice->SelectedItem();
    if (!lNote || !lVoice->IsInsertAtCursorAllowed(lCursor, *lNote) || !lVoice->EnoughSpace(lCursor, *lNote))
        return false;
    if (lVoice->NewNotationInputMode() || lCursor.IsBefore() || lNote->IsGrayed())
        return true;
    // Once a rest is involved, or the pointer is neither hovering nor dragging, the answer depends
    // on the note itself and the toolbar stays as it is.
    if (lNote->IsARest() || HoverTone()->IsARest() || !IsHoverOrDragging())
        return IsEditAllowed(lNote.get());

    // The toolbar takes over the rhythm of the note at the cursor, so a tone entered on a quarter
    // becomes a quarter. The hover tone is left out, since as a preview it may itself be the
    // selected note. Rests have already returned above, hence the `false`.
    if (fVMNoteToolbar && lNote != HoverTone())
        SelectRhythm(lNote->NoteValue(), lNote->NoteType(), false);
    return true;
}

} // namespace velkora
