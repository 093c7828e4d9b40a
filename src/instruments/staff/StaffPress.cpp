/*
 * Handles a mouse press on the staff, from the raw event to the events sent to the instrument. For
 * the left button, one tPress passes by reference through the steps, which find the stave, settle
 * the voice, try the click areas and then place the cursor and offer the note. A step that returns
 * false ends the press. Otherwise the flags gathered on the way let StartsInput decide whether the
 * press also enters a tone. The order matters, as selecting a voice, switching solo and moving the
 * cursor all send events of their own.
 */
#include "foundation/core/Guarded.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/staff/input/HitTesting.h"
#include "instruments/staff/input/PointerShape.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"

#include <QMouseEvent>

// Every event to the manager may edit the voices, so nothing that was read before one is used after it.

namespace velkora {

using enum tInstEvent;
using enum tNoteToolbarState;
using enum tSheetParamsOption;

/// What the steps of one press of the left button have found so far.
struct tInstStaff::tPress {
    tPoint Point;
    tStaveAndRow Place;
    /// Has no voice in a score that is not edited.
    tPointerSpot Target;
    bool ChangedVoice = false;
    bool PlayedNote = false;
    // Set as soon as PressInVoice has looked for a cursor, even if it found none.
    bool SoughtCursor = false;
    // Starts true, so a press that never reaches MoveInputCursor does not count as a second press
    // on the same spot.
    bool MovedCursor = true;
    bool PressedNote = false;
};

namespace {

/// Where nothing can be inserted, a press between two notes means the nearest one in its bar.
tInputCursor OntoNote(const tInputCursor& aCursor, const tVoiceStaff& aVoice, int aBarNum)
{
    const int lIndex = aCursor.Index();
    // With the press in bar 1 and the cursor before note 4, which opens bar 2, the result is note
    // 3. A cursor past the last note steps back to that note, and index 0 stays where it is.
    const bool lStepsBack = lIndex > 0 && (!aVoice.HasIndex(lIndex) || aVoice[lIndex].BarNum() != aBarNum);
    return {lStepsBack ? lIndex - 1 : lIndex, false, aCursor.IsBeforeAllowed()};
}

} // namespace

void tInstStaff::mousePressEvent(QMouseEvent* aEvent)
{
    Guarded("tInstStaff.MouseDown", [&] {
        // A layout may still be queued, and hit testing needs current positions. It can also dock
        // the toolbar, which changes what ShowsMusicAt answers below.
        UpdateLayout();
        const bool lHasStaves = GetVoices() && GetVoices()->SheetParams().Staves().Count() > 0;
        if (!ShowsMusicAt(aEvent->pos()))
            return;
        if (MouseDown(aEvent->button(), ToSheet(aEvent->position()), lHasStaves))
            tInstOffscreenBase::mousePressEvent(aEvent);
    });
}

bool tInstStaff::MouseDown(Qt::MouseButton aButton, tPoint aPoint, bool aIsOnStaff)
{
    if (aButton == Qt::RightButton && aIsOnStaff) {
        // During a drag the right button only silences the tone. Otherwise it asks for another
        // note value and falls through to the test for the left button, which passes the event on
        // to the base class.
        if (IsDragging(GetDragState())) {
            SendInstEvent(ieToneStop, InstrumentsHoverTone());
            return false;
        }
        SendInstEvent(ieNoteValueChange);
    }
    if (aButton != Qt::LeftButton)
        return true;

    tPress lPress{.Point = aPoint};
    // Away from any staves the steps are skipped, and StartsInput judges the press by the initial
    // flags.
    if (aIsOnStaff && !PressOnSheet(lPress))
        return false;
    if (StartsInput(lPress)) {
        SendInstEvent(ieMouseDown, InstrumentsHoverTone());
        UpdateMouseCursorMode(lPress.Target);
    }
    return true;
}

bool tInstStaff::PressOnSheet(tPress& aPress)
{
    aPress.Place = StaveAndRowAt(*Engraving(), aPress.Point);
    fMouseClickXpos = aPress.Point.x();
    // With any other manager the accidental of an earlier press is kept.
    if (const auto* lManager = dynamic_cast<const tMngrEditVoice*>(InstrumentManager()))
        fAccidentalAtPress = lManager->CursorAccidental().Code();
    // The sheet may have scrolled under a pointer that has not moved.
    SetHoverTone(YToNote(aPress.Point.y()));

    // Without editing no target voice is chosen, but the click areas still work.
    if ((GetVoicesEdit() && !ChooseTargetVoice(aPress)) || !PassClickAreas(aPress))
        return false;

    // In an answered score the note is played and the press goes on to the voice. With the play
    // cursor the press ends here, whether or not a note was hit.
    if (PlayCursorEnabledClick() || (IsAnswered() && !GetVoicesChordProg())) {
        const tVoiceNoteIndex lNote = SetSelectedNotePositionClick(aPress.Point);
        aPress.PlayedNote = lNote.IsValid();
        if (aPress.PlayedNote)
            SendInstEvent(iePlaySelected, tPlaySelectedInfo{lNote});
        if (PlayCursorEnabledClick())
            return false;
    }
    // If HandleSubBarMouse returns true or there is no target voice, PressInVoice is skipped, yet
    // the press goes on to StartsInput with the cursor flags untouched.
    return HandleSubBarMouse(aPress.Point, true) || !aPress.Target.Voice || PressInVoice(aPress);
}

bool tInstStaff::SelectVoiceOfStave(tPress& aPress)
{
    const tVoiceStaffPtr lVoice = GetVoices()->GetVoiceAtStave(aPress.Place.Stave, tVoiceClassID::vciChordProg, true);
    aPress.ChangedVoice = !PlayCursorEnabledClick() && Engraving()->HasOption(soAutoChangeSelectedVoice)
                          && lVoice != GetStaffSelectedVoice() && tVoiceListStaff::SelectedVoiceEnabled(lVoice.get());
    if (!aPress.ChangedVoice)
        return true;

    // In a score that is not answered, changing the voice uses up the press, so a second one is
    // needed to edit. An answered score goes on with the same press.
    SelectStaffVoice(lVoice.get());
    MouseMoveOnStaff(aPress.Point);
    if (!IsAnswered())
        return false;
    // The selection is read again, because selecting the voice has sent events.
    if (const tVoiceStaffPtr lSelected = GetStaffSelectedVoice(); lSelected && lSelected->SelectedItemEnabled())
        lSelected->SetSelectedItemIndex(0);
    return true;
}

bool tInstStaff::ChooseTargetVoice(tPress& aPress)
{
    const auto lVoiceAtStave = [&](tVoiceClassID aChordVoices, bool aAnyRole) {
        return GetVoices() ? GetVoices()->GetVoiceAtStave(aPress.Place.Stave, aChordVoices, aAnyRole) : nullptr;
    };
    if (!SelectVoiceOfStave(aPress))
        return false;

    // A reference into the press, so the fallback below also replaces the target that later steps
    // see.
    tVoiceStaffPtr& lTarget = aPress.Target.Voice = GetStaffSelectedVoice();
    // A hidden selected voice is replaced only if the point lies on a stave. The search may find
    // nothing, which leaves the target null.
    if (!lTarget || (!lTarget->Visible() && aPress.Place.Stave >= 0)) {
        lTarget = lVoiceAtStave(tVoiceClassID::vciChordQuality, false);
        if (lTarget)
            SelectStaffVoice(lTarget.get());
    }
    // Outside play cursor clicks, the target must be the voice of the pressed stave.
    if (PlayCursorEnabledClick() || (lTarget && lTarget == lVoiceAtStave(tVoiceClassID::vciChordProg, true)))
        return true;

    // The press fell outside the target's stave. If solo is available the selection is cleared,
    // and only an answered score continues, still with the old target.
    if (IsSoloEnabled())
        SelectStaffVoice(nullptr);
    return IsAnswered();
}

// Returns true if no area took the press. An area that takes it ends it, even when it does nothing
// because the voice has just changed.
bool tInstStaff::PassClickAreas(const tPress& aPress)
{
    const auto lEngraving = Engraving();
    if (!lEngraving)
        return false;

    if (IsOnMarking(*lEngraving, aPress.Place, aPress.Point)) {
        // SelectStaffVoice has already switched solo off for this press, so toggling now would
        // turn it straight back on.
        if (!aPress.ChangedVoice)
            SetStaffSoloSelectedVoice(!lEngraving->Voices.SoloSelectedVoice());
    } else if (PlayCursorSetMode() && IsOnCountIn(*lEngraving, aPress.Place, aPress.Point)) {
        ResetPlayCursor();
    } else if (IsOnTonicTones(*lEngraving, aPress.Place, aPress.Point)) {
        if (!aPress.ChangedVoice)
            SendInstEvent(iePlayLeadIn, tPlayLeadInInfo{.TonicTones = true});
    } else {
        return true;
    }
    return false;
}

/// The play cursor goes to the nearest note, but only one that the point is on is answered.
tVoiceNoteIndex tInstStaff::SetSelectedNotePositionClick(tPoint aPoint)
{
    constexpr auto cVoices = tSpecificVoiceProperty::svpVisible;
    const tEngraving lEngraving = *Engraving();
    const tVoiceNoteIndex lUnderPoint = DetectVoiceNote(lEngraving, aPoint, cVoices, false);
    const tVoiceNoteIndex lNearest =
        lUnderPoint.IsValid() ? lUnderPoint : DetectNearestVoiceNote(lEngraving, aPoint, cVoices);
    if (PlayCursorEnabledClick() && lNearest.IsValid()) {
        UpdatePlayCursorPosition(lEngraving.Voices.GetVoiceNoteIndexPosition(lNearest), tPlayCursorEventType::petClick,
                                 true, true);
        SetPlayCursorSelectedNote(lNearest);
    }
    return lUnderPoint;
}

bool tInstStaff::PressInVoice(tPress& aPress)
{
    const auto lEngraving = Engraving();
    if (!lEngraving)
        return false;
    tPointerSpot& lSpot = aPress.Target;
    const auto* lEdited = dynamic_cast<const tVoiceEdit*>(lSpot.Voice.get());
    const tCursorHit lHit = DetectInputCursorPosition(*lEngraving, aPress.Point, lSpot.Voice.get(), !IsAnswered(),
                                                      lEdited && lEdited->InputCursorIsBeforeAllowed());
    aPress.SoughtCursor = true;
    lSpot.Cursor = lHit.Cursor;
    if (lSpot.Cursor.IsValid()) {
        // Relies on a cursor before a note being found only where the last argument above allowed
        // it. That argument is false when lEdited is null, and lEdited is dereferenced here.
        if (lSpot.Cursor.IsBefore() && (lEdited->ModifyOnly() || IsAnswered()))
            lSpot.Cursor =
                OntoNote(lSpot.Cursor, *lEdited, lEngraving->Bars().GetBarAtPoint(aPress.Point.x(), aPress.Point.y()));
        // Settled before MoveInputCursor sends its event, since the answer depends on the voice's
        // present state.
        aPress.PressedNote = PressesNote(lSpot.Note().get(), lHit.IsOnNote);
        // In an answered score, a press beside a note leaves the cursor alone.
        if (lHit.IsOnNote || !IsAnswered())
            MoveInputCursor(aPress);
        // The note has already been sounded, so neither a note press nor a new tone may follow.
        if (aPress.PlayedNote)
            return false;
        SendNotePress(aPress);
    }

    const auto lSelected = std::dynamic_pointer_cast<tVoiceEdit>(GetStaffSelectedVoice());
    fMouseCursorIsHeld = lSelected && !lSelected->IsReadOnly() && IsAnyOf(fNoteToolbarState, ntsNormal, ntsNoNote);
    return true;
}

/// Whether a press in the note's column, away from its head, still means the note.
bool tInstStaff::PressesNote(const tNote* aNote, bool aIsOnNote) const
{
    const tVoiceStaffPtr lSelected = GetStaffSelectedVoice();
    // Without a note that can be replaced and a selected voice, only a direct hit counts.
    if (aIsOnNote || !aNote || aNote->Permanent() || !lSelected)
        return aIsOnNote;

    const tNotePtr& lTone = InstrumentsHoverTone();
    // A hover tone of another length means replacing the note, so a half over a quarter counts and
    // a quarter over a quarter does not. A rest always counts.
    const bool lOverwrites = aNote->IsARest() || (lTone && lTone->NoteValue() != aNote->NoteValue());
    if (lSelected->NewNotationInputMode() && fNoteToolbarState != ntsNoNote && lOverwrites)
        return true;
    const auto* lEdited = dynamic_cast<const tVoiceEdit*>(lSelected.get());
    return IsAnswered() && lEdited && lEdited->InputCursorVisible();
}

void tInstStaff::MoveInputCursor(tPress& aPress)
{
    const tPointerSpot& lSpot = aPress.Target;
    const auto* lEdited = dynamic_cast<const tVoiceEdit*>(lSpot.Voice.get());
    // Compared before the event goes out, because afterwards the voice's cursor may already equal
    // the new one. A voice that cannot be edited counts as moved.
    aPress.MovedCursor = !lEdited || !lEdited->InputCursor().IsEqual(lSpot.Cursor);
    SendInstEvent(ieStaffCursorUpdate, tInputCursorInfo{lSpot.Cursor, GetVoices()->IndexOf(lSpot.Voice.get())});
    UpdateMouseCursorMode(lSpot);
}

void tInstStaff::SendNotePress(tPress& aPress)
{
    if (PlayCursorPlaying() && !IsAnswered())
        SendInstEvent(ieStopPlaybackAnswer);

    // Read only after playback has stopped, as that event may edit the voice. If the note is gone,
    // PressedNote is cleared and StartsInput may still enter a tone.
    const tNotePtr lNote = aPress.Target.Note();
    aPress.PressedNote &= lNote != nullptr;
    if (aPress.PressedNote) {
        SendInstEvent(ieMouseDownOnNote, lNote);
        UpdateMouseCursorMode(aPress.Target);
    }
}

bool tInstStaff::StartsInput(const tPress& aPress) const
{
    // A press already sent to a note must not enter a second one.
    if (!InstrumentsHoverTone() || aPress.PressedNote || !IsAnyOf(fNoteToolbarState, ntsNormal, ntsRest, ntsTie))
        return false;
    const auto lVoice = std::dynamic_pointer_cast<tVoiceEdit>(GetStaffSelectedVoice());
    if (!lVoice || !lVoice->NewNotationInputMode())
        return true;
    // Between two notes the first press only places the cursor, and the second enters the tone.
    return lVoice->InputCursorIsBeforeAllowed() ? !aPress.MovedCursor : !aPress.SoughtCursor;
}

// Null clears the selection.
void tInstStaff::SelectStaffVoice(const tVoiceStaff* aVoice)
{
    if (!GetVoices() || !Engraving()->HasOption(soSelectedVoice) || aVoice == GetStaffSelectedVoice().get())
        return;
    // Must come before the change of voice: IsSoloEnabled needs a selected voice, so after
    // clearing the selection this call would do nothing and solo would stay on.
    SetStaffSoloSelectedVoice(false);
    if (tVoiceListStaff* lVoices = GetVoices())
        lVoices->SetSelectedVoice(aVoice);
    SendInstEvent(ieSelectedVoiceChanged);
    SetRecalculate();
}

bool tInstStaff::IsSoloEnabled() const
{
    return GetStaffSelectedVoice() && Engraving()->HasOption(soSoloSelectedVoice)
           && GetVoices()->SoloSelectedVoiceEnabled();
}

void tInstStaff::SetStaffSoloSelectedVoice(bool aValue)
{
    // Stopping at an equal value keeps the event and the new layout for real changes.
    if (!IsSoloEnabled() || GetVoices()->SoloSelectedVoice() == aValue)
        return;
    GetVoices()->SetSoloSelectedVoice(aValue);
    SendInstEvent(ieSoloSelectedVoiceChanged);
    SetRecalculate();
}

} // namespace velkora
