/*
 * Turns pointer moves and releases into hover tones, note events, accidental changes, excerpt
 * drags and pointer shapes. A move is converted to sheet coordinates and offered first to the
 * excerpt handles; what they do not take goes to `MouseMoveOnStaff`. A drag is measured against
 * `fMouseClickXpos` and `fAccidentalAtPress`, and the held pointer shape and the grabbed handle
 * last until the release clears them.
 */
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "instruments/staff/InstStaff.h"
#include "instruments/staff/input/HitTesting.h"
#include "instruments/staff/input/PointerShape.h"
#include "instruments/staff/input/Tones.h"
#include "score/edit/VoiceEdit.h"

#include <QMouseEvent>

namespace velkora {

using enum tInstEvent;
using enum tIsSubBarMouseDownMode;

void tInstStaff::mouseMoveEvent(QMouseEvent* aEvent)
{
    Guarded("tInstStaff.MouseMove", [&] {
        // Hit testing reads the positions that the layout writes, so a pending layout has to be
        // done first.
        UpdateLayout();
        // While a button is held, Qt reports no leaving.
        if (GetVoices() && ShowsMusicAt(aEvent->pos()))
            MouseMove(ToSheet(aEvent->position()));
        else
            SetHoverTone(cNoTone);
        tInstOffscreenBase::mouseMoveEvent(aEvent);
    });
}

void tInstStaff::mouseReleaseEvent(QMouseEvent* aEvent)
{
    Guarded("tInstStaff.MouseUp", [&] {
        // The release of any button ends a handle drag and frees the pointer shape; only the left
        // one is reported as `ieMouseUp`.
        fMouseCursorIsHeld = false;
        Change(fIsSubBarMouseDownMode, smdOff);
        if (aEvent->button() == Qt::LeftButton)
            SendInstEvent(ieMouseUp, InstrumentsHoverTone());
        tInstOffscreenBase::mouseReleaseEvent(aEvent);
    });
}

void tInstStaff::MouseMove(tPoint aPoint)
{
    // With false this only continues a drag that a press has begun.
    if (HandleSubBarMouse(aPoint, false))
        return;
    if (SubBarHandleAt(aPoint) != smdOff
        && DetectVoiceNote(*Engraving(), aPoint, tSpecificVoiceProperty::svpSubBarEnabled, true).IsValid())
        SetMouseCursorMode(tMouseCursorMode::mcmSelectNote);
    else
        MouseMoveOnStaff(aPoint);
}

void tInstStaff::MouseMoveOnStaff(tPoint aPoint)
{
    // Comes before the drag, because `DragAccidental` looks up the key's accidental at the hover
    // tone.
    SetHoverTone(YToNote(aPoint.y()));
    if (GetHoverMidiTone() > 0 && IsDragging(GetDragState()) && MouseControlsAccidentals())
        DragAccidental(aPoint.x());

    // Fetched only now, since the calls above may send events, and an event may replace the score.
    const auto lEngraving = Engraving();
    if (!lEngraving)
        return;
    const tStaveAndRow lPlace = StaveAndRowAt(*lEngraving, aPoint);
    tPointerSpot lSpot{lEngraving->Voices.GetVoiceAtStave(lPlace.Stave, tVoiceClassID::vciChordQuality, false)};
    const auto* lEdited = dynamic_cast<const tVoiceEdit*>(lSpot.Voice.get());
    const tCursorHit lHit = DetectInputCursorPosition(*lEngraving, aPoint, lSpot.Voice.get(), !IsAnswered(),
                                                      lEdited && lEdited->InputCursorIsBeforeAllowed());
    lSpot.Cursor = lHit.Cursor;
    lSpot.IsOnClickArea =
        !lSpot.Note() && (IsOnMarking(*lEngraving, lPlace, aPoint) || IsOnTonicTones(*lEngraving, lPlace, aPoint));

    // Hovering is tracked only in the selected voice, and only while it can be edited.
    if (lEdited && !lEdited->IsReadOnly() && lSpot.Voice == lEngraving->SelectedVoice())
        TrackHoverNote(lHit.IsOnNote ? lSpot.Note() : nullptr);
    UpdateMouseCursorMode(lSpot);
}

void tInstStaff::TrackHoverNote(const tNotePtr& aNote)
{
    // An empty optional means that no note is hovered, while an expired pointer means that the
    // hovered note is gone. The latter still counts as hovered, so moving off it sends the event
    // with a null note.
    if (aNote ? fMouseHoverNote && fMouseHoverNote->lock() == aNote : !fMouseHoverNote)
        return;
    fMouseHoverNote = aNote ? std::optional<tNoteWeakPtr>(aNote) : std::nullopt;
    SendInstEvent(ieMouseMoveOnNote, aNote);
}

int tInstStaff::AccidentalDragStep() const
{
    // In device pixels, like the sheet: a line height of 10 gives a step of 20 at scale 1 and 40
    // at scale 2. The picker is drawn from the same step, so both must change together.
    return Round(fScaleFactor * 2 * fTTF->Lineheight());
}

void tInstStaff::DragAccidental(int aX)
{
    const auto* lManager = dynamic_cast<const tMngrEditVoice*>(InstrumentManager());
    // The distance runs from the press, not from the last move, so small moves do not add up.
    const int lCode = DraggedAccidental(fAccidentalAtPress, GetKey()->FixedAccidentalAtTone(GetHoverMidiTone()),
                                        aX - fMouseClickXpos, AccidentalDragStep());
    // Sent only when the code differs, so moving within one step causes no events.
    if (lManager && lManager->CursorAccidental().Code() != lCode)
        SendInstEvent(ieCursorAccidentalChanged, tAccidental::FromCode(tAccidentalUse::auCursor, lCode));
}

/// The whole of a handle's bar grabs it.
tIsSubBarMouseDownMode tInstStaff::SubBarHandleAt(tPoint aPoint) const
{
    const tSubBarHandles& lHandles = fLayout.SubBarHandles;
    if (!OnSubBarPositionChanged || !GetVoices() || !lHandles.AreActive())
        return smdOff;
    // `AreActive` has ruled out that both handles share a bar, so a bar matches one of them at
    // most.
    const int lBarNum = GetVoices()->SheetParams().Bars().GetBarAtPoint(aPoint.x(), aPoint.y());
    if (lBarNum == lHandles.Start.BarNum())
        return smdStartBar;
    return lBarNum == lHandles.End.BarNum() ? smdEndBar : smdOff;
}

bool tInstStaff::HandleSubBarMouse(tPoint aPoint, bool aIsPressing)
{
    const tIsSubBarMouseDownMode lHandle = SubBarHandleAt(aPoint);
    // With handles in bars 2 and 5, a press in bar 2 grabs the start. A later move in bar 5 finds
    // the other handle and is treated as an ordinary move.
    if (lHandle == smdOff || (!aIsPressing && lHandle != fIsSubBarMouseDownMode))
        return false;
    const tVoiceNoteIndex lNote =
        DetectNearestVoiceNote(*Engraving(), aPoint, tSpecificVoiceProperty::svpSubBarEnabled);
    // Leaves before any state is set, so a press that finds no permitted note starts no drag.
    if (!lNote.IsValid())
        return false;

    Change(fIsSubBarMouseDownMode, lHandle);
    fMouseCursorIsHeld = true;
    Fire(OnSubBarPositionChanged, GetVoices()->GetVoiceNoteIndexPosition(lNote));
    return true;
}

void tInstStaff::UpdateMouseCursorMode(const tPointerSpot& aSpot)
{
    const auto* lManager = dynamic_cast<const tMngrEditVoice*>(InstrumentManager());
    const tMouseCursorMode lMode =
        ChooseMouseCursorMode(aSpot, {.OnlySelects = IsAnswered() || PlayCursorEnabledClick(),
                                      .SelectedVoice = GetStaffSelectedVoice(),
                                      .Toolbar = lManager ? lManager->VMNoteToolbar() : nullptr,
                                      .Tool = fNoteToolbarState});
    // `mcmNotSet` keeps the present shape.
    if (lMode != tMouseCursorMode::mcmNotSet)
        SetMouseCursorMode(lMode);
}

void tInstStaff::SetMouseCursorMode(tMouseCursorMode aMode)
{
    if (!fMouseCursorIsHeld && cursor().shape() != PointerShape(aMode))
        setCursor(PointerShape(aMode));
}

} // namespace velkora
