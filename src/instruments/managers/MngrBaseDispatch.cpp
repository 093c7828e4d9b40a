// The way of an instrument's event to its handler.

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "instruments/base/InstBase.h"
#include "instruments/managers/MngrBase.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tInstEvent;

namespace {

// These events make the sender the holder of the press. The right button's ieTonePlay locks just
// as ieMouseDown does.
constexpr tInstEventSet cLockEvents{ieMouseDown, ieTonePlay, ieMouseDownOnNote};
// Either one ends the press, whichever event began it.
constexpr tInstEventSet cReleaseEvents{ieMouseUp, ieToneStop};
// These go back to all registered instruments, the sender included. ieSelectedVoiceChanged has no
// case in Dispatch, so being passed on is its whole effect here.
constexpr tInstEventSet cPassedOnEvents{ieMouseDown, ieMouseUp, ieMouseMoveOnNote, ieSelectedVoiceChanged};
/// These may come without their note.
constexpr tInstEventSet cOptionalNoteEvents{ieMouseDown, ieTonePlay, ieMouseUp, ieToneStop, ieMouseMoveOnNote};

QString Describe(const tInstBase& aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    return OSFormat("tMngrBase.ProcessInstEvent(aSender%s aEvent: %s%s)", aSender.InstrumentTypeStr(),
                    cInstEventStr.Name(aEvent), aData.IsEmpty() ? " aData:nil" : "");
}

/// The name of the payload that the event needs and does not have; null when all is well.
const char* MissingPayload(tInstEvent aEvent, const tInstMsgData& aData)
{
    const auto lNeeds = [](const void* aPayload, const char* aName) { return aPayload ? nullptr : aName; };
    // An ieMouseUp without data is accepted, but one whose data holds something other than a note
    // is reported as lacking a tNote.
    if (cOptionalNoteEvents.Contains(aEvent))
        return aData.IsEmpty() ? nullptr : lNeeds(aData.Note().get(), "tNote");

    // Dispatch dereferences these payloads without testing them. An event whose handler takes its
    // payload by reference needs a case here as well as there.
    switch (aEvent) {
    case ieToneEnter:
    case ieToneLeave:
    case ieInstrumentEnter:
    case ieMouseDownOnNote: return lNeeds(aData.Note().get(), "tNote");
    case ieStaffCursorUpdate: return lNeeds(aData.As<tInputCursorInfo>(), "tInputCursorInfo");
    case ieChordQualityUpdate: return lNeeds(aData.As<tChordQualityInfo>(), "tChordQualityInfo");
    case iePitchData: return lNeeds(aData.Pitches(), "tListOfPitch");
    case ieMultipleChoiceClickPrimary:
    case ieMultipleChoiceClickSecondary: return lNeeds(aData.Option(), "tMultipleChoiceOption");
    case ieMidiNoteOn:
    case ieMidiNoteOff: return lNeeds(aData.As<tMidiInputInfo>(), "tMidiInputInfo");
    case ieCursorAccidentalChanged: return lNeeds(aData.As<tAccidental>(), "tAccidental");
    case ieSetPlayCursorPosition: return lNeeds(aData.As<tPlayCursorInfo>(), "tPlayCursorInfo");
    case iePlaySelected: return lNeeds(aData.As<tPlaySelectedInfo>(), "tPlaySelectedInfo");
    // Events such as ieInstrumentLeave need nothing. iePlayLeadIn also ends here, so its data
    // reaches the exercise unchecked.
    default: return nullptr;
    }
}

} // namespace

// Takes an event through the press lock, the registration check and the payload check to its
// handler, and then on to the other instruments if it is of a kind they follow.
void tMngrBase::PostInstEvent(tInstBase& aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    // An event refused here is dropped without a report: no handler runs and nothing is passed on.
    if (!CheckMouseDownLocker(aSender, aEvent))
        return;

    const auto lName = [&] { return Describe(aSender, aEvent, aData); };
    if (!IsIn(fInstList, &aSender))
        Fail("_WARNINTERNAL_%s: Message from non-registered instrument.", lName());
    // Handler and passing on share one guard, so an exception in the handler also skips the
    // notification.
    Guarded(lName, [&] {
        if (const char* lMissing = MissingPayload(aEvent, aData))
            Fail("_WARNINTERNAL_%s: aData not %s", lName(), aData.IsEmpty() ? "assigned" : lMissing);
        else
            Dispatch(aSender, aEvent, aData);
        // Comes after the handler, so the instruments hear of the event when the manager has
        // already dealt with it.
        if (cPassedOnEvents.Contains(aEvent))
            NotifyAllInstruments(aEvent, aData);
    });
}

// Decides whether the sender may post, and moves the lock as it does so. If a guitar posts
// ieMouseDown, it becomes the holder and a piano's ieToneEnter gets false. The guitar's ieMouseUp
// clears the lock, and the piano's next event passes.
bool tMngrBase::CheckMouseDownLocker(tInstBase& aSender, tInstEvent aEvent)
{
    if (fMouseDownLocker && fMouseDownLocker != &aSender)
        return false;
    // The lock is already gone when the release handler runs, so MouseDownLocker() is null there;
    // during a press handler it is the sender.
    if (cReleaseEvents.Contains(aEvent))
        fMouseDownLocker = nullptr;
    else if (cLockEvents.Contains(aEvent))
        fMouseDownLocker = &aSender;
    return true;
}

void tMngrBase::Dispatch(tInstBase& aSender, tInstEvent aEvent, const tInstMsgData& aData)
{
    // Null for events without a note. The cases that dereference it rely on MissingPayload having
    // stopped such events before.
    const tNotePtr lNote = aData.Note();
    switch (aEvent) {
    case ieInstrumentEnter: return DoInstrumentEnter(aSender, *lNote);
    case ieInstrumentLeave: return DoInstrumentLeave(aSender);
    case ieToneEnter: return DoInstrumentToneEnter(aSender, *lNote);
    case ieToneLeave: return DoInstrumentToneLeave(aSender);
    case ieMouseDown:
    case ieTonePlay:
        // A press without a note reaches no handler, though it has taken the lock and an
        // ieMouseDown is still passed on.
        if (lNote)
            DoInstrumentMouseDown(aSender, *lNote, aEvent == ieTonePlay);
        return;
    case ieMouseUp:
    // A release is handled even without a note, so that the press can end; handlers must accept a
    // null pointer.
    case ieToneStop: return DoInstrumentMouseUp(aSender, lNote.get(), aEvent == ieToneStop);
    case ieMouseDownOnNote: return DoInstrumentMouseDownOnNote(aSender, *lNote);
    case ieMouseMoveOnNote: return DoInstrumentMouseMoveOnNote(lNote.get());
    case ieStaffCursorUpdate: return DoInstrumentStaffCursorUpdate(aSender, *aData.As<tInputCursorInfo>());
    case ieChordQualityUpdate: return SetChordQuality(aSender, *aData.As<tChordQualityInfo>());
    case iePitchData: return DoInstrumentPitchData(*aData.Pitches());
    case ieNoteValueChange: return DoInstrumentNoteValueChange();
    case ieMultipleChoiceClickPrimary:
    case ieMultipleChoiceClickSecondary: return DoInstrumentMultipleChoiceClick(aEvent, *aData.Option());
    case ieMidiNoteOn: return DoInstrumentMidiNoteOn(aSender, *aData.As<tMidiInputInfo>());
    case ieMidiNoteOff: return DoInstrumentMidiNoteOff(aSender, *aData.As<tMidiInputInfo>());
    case ieCursorAccidentalChanged: return DoInstrumentAccidentalChange(aSender, *aData.As<tAccidental>());
    case iePlaySelected: return DoInstrumentPlaySelected(*aData.As<tPlaySelectedInfo>());
    case ieSoloSelectedVoiceChanged: return NotifyExercise(tManagerEvent::meSoloSelectedVoiceChanged);
    case ieStopPlaybackAnswer: return NotifyExercise(tManagerEvent::meStopPlaybackAnswer);
    case iePlayLeadIn: return NotifyExercise(tManagerEvent::mePlayLeadIn, aData);
    case ieSetPlayCursorPosition:
        // Without a player the cursor position is dropped.
        if (gMidiPlayer)
            gMidiPlayer->SetPlayCursor(*aData.As<tPlayCursorInfo>());
        return;
    default: return;
    }
}

} // namespace velkora
