// The bond between an editing manager and the note toolbar.

#include "foundation/core/Check.h"
#include "foundation/core/Ranges.h"
#include "instruments/TextIds.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "instruments/toolbar/VMNoteToolbar.h"
#include "music/notes/Note.h"
#include "score/edit/VoiceEditRhythm.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

using enum tToolbarEventType;

namespace {

/// A handler that does nothing once its owner is gone.
template <class tHandler>
auto WhileAlive(const QObject* aOwner, tHandler aHandler)
{
    // The toolbar keeps these handlers and may outlive the manager whose pointer they hold.
    // QPointer turns null when that QObject is destroyed, so a late event is dropped.
    return [lOwner = QPointer(aOwner), aHandler](auto... aArguments) {
        if (lOwner)
            aHandler(aArguments...);
    };
}

} // namespace

tVMNoteToolbar* tMngrEditVoice::VMNoteToolbar() const
{
    return fVMNoteToolbar;
}

void tMngrEditVoice::SetVMNoteToolbar(tVMNoteToolbar& aToolbar)
{
    // The toolbar has one slot for each event, so the manager set last takes the events over from
    // the one before.
    fVMNoteToolbar = &aToolbar;
    const auto lRhythmChanged = WhileAlive(this, [this](auto) {
        AdoptToolbarRhythm();
        NotifyToolbarChanged(tetNote);
    });
    aToolbar.OnNoteValueChanged = lRhythmChanged;
    aToolbar.OnRestChanged = lRhythmChanged;
    aToolbar.OnNoteTypeChanged = WhileAlive(this, [this](tNoteType) { AdoptToolbarRhythm(); });
    aToolbar.OnTiedChanged = WhileAlive(this, [this](bool aOn) { DragToneTiedChanged(aOn); });
    aToolbar.OnAccidentalChanged = WhileAlive(this, [this](int aValue) { DoCursorAccidentalChanged(aValue); });
    // Switching the eraser off is reported as a return to note input.
    aToolbar.OnEraserChanged = WhileAlive(this, [this](bool aOn) { NotifyToolbarChanged(aOn ? tetEraser : tetNote); });
    aToolbar.OnClearStaff = WhileAlive(this, [this] { DoClearStaff(); });
    aToolbar.OnPlayCursorSet = WhileAlive(this, [this](bool) { NotifyToolbarChanged(tetPlayCursorSet); });
    aToolbar.OnPlayCursorRewind = WhileAlive(this, [this] { NotifyToolbarChanged(tetPlayCursorRewind); });

    // The model announces only changes, and another manager may have been told of the last ones.
    AdoptToolbarRhythm();
    aToolbar.SetSelectedAccidental(fCursorAccidental.Code());
}

void tMngrEditVoice::NotifyToolbarChanged(tToolbarEventType aEvent)
{
    // Without a note tool the hover tone has no length of its own. While the preview is shown it
    // keeps the one it has, since InputTone may have lent it the length of the selected note.
    if (IsNoNoteToolSelected() && !fPreview.IsShown())
        HoverTone()->SetNoteValue(tNoteValue::nvNotSet);
    NotifyAllInstruments(tInstEvent::ieNoteToolbarChanged, tToolbarInfo{aEvent, HoverTone()});
}

void tMngrEditVoice::AdoptToolbarRhythm()
{
    const tVMNoteToolbar& lToolbar = *fVMNoteToolbar;
    // If neither a value nor the empty choice is selected, the hover tone keeps its last rhythm.
    if (lToolbar.IsNoteValueSelected() || lToolbar.IsNoNoteSelected())
        SetHoverRhythm(lToolbar.SelectedNoteValue(), lToolbar.SelectedNoteType(), lToolbar.IsRestSelected());
}

void tMngrEditVoice::SetHoverRhythm(tNoteValue aNoteValue, tNoteType aNoteType, bool aIsARest)
{
    tNote& lTone = *HoverTone();
    if (lTone.NoteValue() == aNoteValue && lTone.NoteType() == aNoteType && lTone.IsARest() == aIsARest)
        return;
    // In a bar, another length overwrites other notes.
    const bool lWasShown = fPreview.Withdraw();
    // Changed only while the tone is out of the voice. ShowPreview then tests the room again, so a
    // value that is now too long is not shown.
    lTone.SetRhythmProperties(aNoteValue, aNoteType, aIsARest);
    if (lWasShown)
        ShowPreview();
}

// Returns the hover tone itself, not a copy. With no note tool chosen it first takes the selected
// note's rhythm, so that entering a pitch over a note keeps that note's length. A selected rest
// lends nothing.
tNote& tMngrEditVoice::InputTone()
{
    const tVoiceStaffPtr lVoice = GetSelectedVoice();
    const tNotePtr lSelected = lVoice && IsNoNoteToolSelected() ? lVoice->SelectedItem() : nullptr;
    if (lSelected && !lSelected->IsARest())
        HoverTone()->SetRhythmProperties(lSelected->NoteValue(), lSelected->NoteType(), false);
    return *HoverTone();
}

void tMngrEditVoice::TakeInputRhythm(tNote& aNote)
{
    const tNote& lInput = InputTone();
    aNote.SetRhythmProperties(lInput.NoteValue(), lInput.NoteType(), lInput.IsARest());
    // Set apart from the rhythm, as it depends on the kind of answer and not on the input tone.
    aNote.SetIsPercussive(AnswerIsPercussive());
}

/// The staff knows the tie tool by the hover tone's tie, so that tone is tied to itself for want of a neighbour.
void tMngrEditVoice::DragToneTiedChanged(bool aValue)
{
    const tNotePtr& lTone = HoverTone();
    if (fPreview.IsShown()) {
        // During a press the pressed tone is tied to the note before it, which takes its pitch, or is shown again as
        // it was.
        const auto lVoice = GetEditVoice();
        // A tie needs a note before it: index 0 has none, and -1 means that the tone is not in the
        // voice. In both cases the preview stays untied.
        const int lIndex = lVoice ? lVoice->IndexOf(lTone.get()) : -1;
        if (aValue && lIndex > 0 && !lVoice->Item(lIndex - 1)->IsARest() && !lTone->IsARest())
            fPreview.TieToNoteBefore();
        else if (!aValue)
            ShowPreview();
        AnnouncePreview();
    } else if (!aValue) {
        lTone->ClearTied(false);
    } else {
        lTone->NoteLinks().SetTiedNotePrev(lTone);
    }
    NotifyToolbarChanged(tetNote);
}

// Picks the rhythm for the next input: that of aNote, else aNoteValue, else the longest that fits.
// The caller gives at most one of the two. Without a toolbar the hover tone takes the rhythm
// directly.
void tMngrEditVoice::ResetNotetoolbarSettings(const tNote* aNote, tNoteValue aNoteValue)
{
    Check(!aNote || aNoteValue == tNoteValue::nvNotSet,
          "_WARNINTERNAL_tMngrEditVoice.ResetNotetoolbarSettings: Both aNote and aNoteValue set at the same time");
    if (aNote)
        aNoteValue = aNote->NoteValue();
    else if (aNoteValue == tNoteValue::nvNotSet)
        aNoteValue = LongestFittingValue();

    if (!fVMNoteToolbar) {
        SetHoverRhythm(aNoteValue, tNoteType::ntNormal, false);
        return;
    }

    const auto lVoice = GetEditVoice();
    // After the answer there is nothing more to enter, so if the voice allows the play cursor it
    // is the one tool offered and no rhythm is selected.
    if (IsAnswered() && lVoice && lVoice->AllowedTools().PlayCursor) {
        OfferPlayCursorOnly();
        DeselectModes();
    } else {
        // The allowed tools are set before a rhythm is selected, so that the selection is made
        // among the values that this voice offers.
        OfferTools(lVoice.get());
        DeselectModes();
        SelectRhythm(aNoteValue, aNote ? aNote->NoteType() : tNoteType::ntNormal, aNote && aNote->IsARest());
    }
    fVMNoteToolbar->SetHelpHint(tNoteToolElement::nteHalf,
                                AnswerIsPercussive() ? text::HelpRhythmValues : text::HelpNoteValues);
}

// Tries the values from the whole note down and returns the first that fits: where there is room
// for a half note only, the whole note is refused and the half note returned. A voice without
// rhythm editing gets the whole note at once, and if nothing fits the answer is the 32nd,
// untested.
tNoteValue tMngrEditVoice::LongestFittingValue() const
{
    const auto lVoice = std::dynamic_pointer_cast<tVoiceEditRhythm>(GetEditVoice());
    for (const tNoteValue lValue : Reversed(EnumRange(tNoteValue::nv16th, tNoteValue::nvWhole)))
        if (!lVoice || lVoice->NoteValueFitsInBar(lValue, tNoteType::ntNormal))
            return lValue;
    return tNoteValue::nv32nd;
}

void tMngrEditVoice::OfferTools(const tVoiceEdit* aVoice)
{
    tVMNoteToolbar& lToolbar = *fVMNoteToolbar;
    // Leaves before BeginUpdate, so that each update begun is also ended.
    if (!aVoice || aVoice->IsReadOnly()) {
        lToolbar.HideAllNotetools();
        return;
    }

    const tVoiceAllowedInputTools& lTools = aVoice->AllowedTools();
    lToolbar.BeginUpdate(true);
    lToolbar.SetAllowAdvancedNoteTypes(aVoice->HasRhythm());
    lToolbar.SetAllowEraser(lTools.Eraser);
    lToolbar.SetAllowPlayCursor(lTools.PlayCursor);
    lToolbar.SetAllowClearStaff(lTools.ClearStaff);
    lToolbar.SetAllowedNoteTypes(lTools.NoteTypes);
    lToolbar.SetAllowedNoteValues(lTools.NoteValues);
    // Having no note value makes sense only where a tone has both pitch and length: the pitch is
    // entered and InputTone supplies the length of the selected note.
    lToolbar.SetAllowNoNoteValue(aVoice->HasPitch() && aVoice->HasRhythm());
    lToolbar.SetAllowUndo(lTools.Undo);
    lToolbar.SetUseArrowOnWholeNote(fEditVoiceList->SheetParams().GetOption(tSheetParamsOption::soUseArrowCursor));
    lToolbar.SetAccidentalsAllowed(fEditVoiceList->EditVoiceAccidentalsAllowed());
    lToolbar.EndUpdate(true);
}

void tMngrEditVoice::OfferPlayCursorOnly()
{
    fVMNoteToolbar->BeginUpdate(true);
    // Hides everything first and then allows the one tool; in the other order the play cursor
    // would be hidden as well.
    fVMNoteToolbar->HideAllNotetools(true);
    fVMNoteToolbar->SetAllowPlayCursor(true);
    fVMNoteToolbar->EndUpdate(true);
}

// A mode that was on announces its change, so the handlers from SetVMNoteToolbar run here too;
// switching the tie off, for instance, also unties the hover tone.
void tMngrEditVoice::DeselectModes()
{
    fVMNoteToolbar->SetIsTiedSelected(false);
    fVMNoteToolbar->SetIsEraserSelected(false);
    fVMNoteToolbar->SetIsPlayCursorSetSelected(false);
}

// Does not touch the hover tone itself: the toolbar's handlers pass each change on through
// AdoptToolbarRhythm.
void tMngrEditVoice::SelectRhythm(tNoteValue aNoteValue, tNoteType aNoteType, bool aIsARest)
{
    fVMNoteToolbar->SetIsRestSelected(aIsARest);
    fVMNoteToolbar->SetSelectedNoteType(aNoteType);
    fVMNoteToolbar->SetSelectedNoteValue(aNoteValue);
}

} // namespace velkora
