/*
 * Connects the registered instruments with one exercise and the score it works on. An exercise
 * registers with a callback and a voice list; messages then go down to the instruments through
 * NotifyInstrumentTypes and up to the exercise through NotifyExercise. The methods share the
 * instrument list, the borrowed score, the callback, the instrument that holds a press and the
 * update counter. Instruments register before they can receive anything. Sounding an option by
 * itself goes through PlayOutsideExercise, which hides it from the exercise.
 */
#include "instruments/managers/MngrBase.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "instruments/base/InstBase.h"
#include "music/notes/Note.h"
#include "score/choice/MultipleChoice.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/VoiceStandAlone.h"
#include "sound/player/MidiPlayer.h"

#include <QScopeGuard>

namespace velkora {

using enum tInstEvent;
using enum tInstrumentType;

namespace {

// NotifyAllInstruments filters with this range, so an instrument type declared outside its two
// ends would get no general message.
constexpr auto cAllInstrumentTypes = tInstrumentTypeSet::Range(instNotSet, instAudioInput);

/// Pitched instruments see a percussive note only as the place of the cursor.
bool AcceptsNotification(const tInstBase& aReceiver, tInstEvent aEvent, const tInstMsgData& aData)
{
    // A message without a note passes for each receiver; the filter concerns only limited
    // instruments and percussive notes.
    const tNotePtr lNote = aData.Note();
    return !(aReceiver.IsLimited() && lNote && lNote->IsPercussive() && aEvent != ieStaffCursorUpdate);
}

void NotifyInstrument(tInstBase& aReceiver, tInstEvent aEvent, const tInstMsgData& aData)
{
    const auto lName = [&] {
        return OSFormat("tMngrBase.NotifyInstrument: aEvent=%s, aReceiver=%s", cInstEventStr.Name(aEvent),
                        aReceiver.InstrumentTypeStr());
    };
    // Each receiver has its own guard, so a failure in one does not keep the message from the
    // next.
    if (AcceptsNotification(aReceiver, aEvent, aData))
        Guarded(lName, [&] { aReceiver.ProcessManagerEvent(aEvent, aData); });
}

} // namespace

tMngrBase::tMngrBase(QObject* aParent)
    : tMngrBase(tMidiMode::mmNone, tAudioProcessingMode::apmNone, aParent)
{
}

tMngrBase::tMngrBase(tMidiMode aMidiMode, tAudioProcessingMode aAudioInMode, QObject* aParent)
    : QObject(aParent)
    , fMidiMode(aMidiMode)
    , fAudioInMode(aAudioInMode)
{
}

// The press and the score are dropped first, so instruments that let go of the manager below find
// no lock to release and no score.
tMngrBase::~tMngrBase()
{
    fMouseDownLocker = nullptr;
    fVoices = nullptr;
    // The list is moved out before the loop. Instruments that unregister while it runs erase from
    // the empty member, not from the vector being walked.
    for (tInstBase* lInstrument : std::exchange(fInstList, {}))
        Guarded("tMngrBase.Destroy", [&] { lInstrument->SetInstrumentManager(nullptr); });
    // The callback is moved out as well, so the member is already empty while the exercise handles
    // its last message.
    Guarded("tMngrBase.Destroy",
            [this] { Fire(std::exchange(fExerciseProc, {}), tManagerEvent::meManagerUnregister, tInstMsgData(), 0); });
}

// Registering and unregistering both ask this first and return on true, so a standalone manager
// keeps the voice list its owner has set.
bool tMngrBase::RefusesExercises(const char* aCaller) const
{
    if (StandaloneName())
        Fail("_WARNINTERNAL_%s should not be used in %s", aCaller, StandaloneName());
    return StandaloneName() != nullptr;
}

void tMngrBase::RegisterExercise(const void* aExercise, tExerciseProc aExerciseProc, tVoiceListStaff* aVoiceList)
{
    if (RefusesExercises("RegisterExercise"))
        return;
    Check(aExercise && aExerciseProc && aVoiceList, "tMngrBase.RegisterExercise: parameters not assigned");
    // The former exercise is told through its own callback, which must happen before the new one
    // overwrites it. Registering the same exercise again takes this path too.
    if (fRegisteredExercise)
        UnregisterExercise(fRegisteredExercise);

    fRegisteredExercise = aExercise;
    fExerciseProc = std::move(aExerciseProc);
    // The score is set before ieExerciseAssigned goes out, so instruments that ask for Voices() in
    // response get the new one.
    SetVoiceList(aVoiceList);
    NotifyAllInstruments(ieExerciseAssigned);
    Refresh();
}

void tMngrBase::UnregisterExercise(const void* aExercise)
{
    if (RefusesExercises("UnregisterExercise"))
        return;
    Check(aExercise, "tMngrBase.UnregisterExercise: aSender not assigned");
    // Sent while callback and score are still in place; after the next lines the message would
    // have no receiver.
    NotifyExercise(tManagerEvent::meManagerUnregister);
    fRegisteredExercise = nullptr;
    fExerciseProc = nullptr;
    SetVoiceList(nullptr);
}

void tMngrBase::NotifyExercise(tManagerEvent aEvent, const tInstMsgData& aData, int aDataInteger)
{
    // A missing callback is accepted for meManagerUnregister, because unregistering may happen
    // with no exercise assigned, and for standalone managers, which never take one.
    Check(fExerciseProc || aEvent == tManagerEvent::meManagerUnregister || StandaloneName(),
          "_WARNINTERNAL_tMngrBase.NotifyExercise: Sending message to exercise, but none is assigned");
    Fire(fExerciseProc, aEvent, aData, aDataInteger);
}

void tMngrBase::RegisterInstrument(tInstBase& aInstrument)
{
    fInstList.push_back(&aInstrument);
}

void tMngrBase::UnRegisterInstrument(tInstBase& aInstrument)
{
    // Removed from the list before the press is abandoned, so messages that AbandonPress may cause
    // no longer reach an instrument that is going away.
    std::erase(fInstList, &aInstrument);
    ReleaseMouseDownLock(aInstrument);
}

void tMngrBase::ReleaseMouseDownLock(const tInstBase& aInstrument)
{
    if (fMouseDownLocker != &aInstrument)
        return;
    // Cleared before AbandonPress, so an override already sees no holder and other instruments can
    // post again.
    fMouseDownLocker = nullptr;
    AbandonPress();
}

void tMngrBase::NotifyAllInstruments(tInstEvent aEvent, const tInstMsgData& aData)
{
    NotifyInstrumentTypes(cAllInstrumentTypes, aEvent, aData);
}

// Works on a copy of the list and looks each instrument up in the real one before touching it,
// since its pointer may have become invalid during an earlier call. An instrument that registers
// during the loop misses this message.
void tMngrBase::NotifyInstrumentTypes(tInstrumentTypeSet aTypes, tInstEvent aEvent, const tInstMsgData& aData)
{
    // A receiver may post an event that ends the exercise, and with it other instruments' registration.
    for (tInstBase* lInstrument : std::vector(fInstList))
        if (IsIn(fInstList, lInstrument) && aTypes.Contains(lInstrument->InstrumentType()))
            NotifyInstrument(*lInstrument, aEvent, aData);
}

void tMngrBase::Refresh(bool aShowEvaluationAnimation)
{
    if (!IsInUpdate())
        NotifyAllInstruments(ieCompleteRefresh);
    if (aShowEvaluationAnimation)
        NotifyAllInstruments(ieEvaluationAnimation);
}

void tMngrBase::EndUpdate()
{
    if (Check(IsInUpdate(), "_WARNINTERNAL_tMngrBase.EndUpdate"))
        --fBeginUpdateCount;
    // After two BeginUpdate calls, the first EndUpdate lowers the count from 2 to 1 and Refresh
    // sends nothing; the second reaches 0 and ieCompleteRefresh goes out.
    Refresh();
}

void tMngrBase::SetBarPlaying(int aBarNum)
{
    if (!fVoices || fVoices->BarPlaying() == aBarNum)
        return;
    // The event carries no data, so the score must hold the new bar before the instruments are
    // told.
    fVoices->SetBarPlaying(aBarNum);
    NotifyInstrumentTypes({instStaff, instToneNames, instToneLadder}, ieBarPlayingUpdated);
}

void tMngrBase::RegenerateMultipleChoiceInstrument()
{
    NotifyInstrumentTypes({instMultipleChoice}, ieMultipleChoiceListChange);
}

void tMngrBase::RegenerateChordQualityInstrument()
{
    NotifyAllInstruments(ieChordQualityListChange);
}

void tMngrBase::NotifyToneRangeChanged()
{
    NotifyAllInstruments(ieToneRangeChanged);
}

bool tMngrBase::ProcessKeyboardShortCut(const tKeyboardShortCut& aShortCut)
{
    // The shortcut is offered in a local object that receivers mark as handled. The loop does not
    // stop at the first taker, so later instruments get the object with the mark already set.
    tHandledKeyboardShortCut lOffered{aShortCut};
    if (aShortCut.IsSet())
        NotifyAllInstruments(ieKeyboardShortcut, &lOffered);
    return lOffered.IsHandled;
}

tMidiPlayer* tMngrBase::TonePlayer() const
{
    // Also null when there is no player at all, so callers have to test the result.
    return fPlayTones ? gMidiPlayer.get() : nullptr;
}

tMainProfileID tMngrBase::GetMainProfileID(const tInstBase& aSender)
{
    switch (aSender.InstrumentType()) {
    case instPiano: return tMainProfileID::ptPiano;
    case instGuitar: return tMainProfileID::ptStrings;
    default: return tMainProfileID::ptPrimary;
    }
}

int tMngrBase::VelocityAccentuation(const tInstBase& aSender, const tNote& aNote) const
{
    // A value equal to the lowest one counts. Any sender other than the MIDI input yields 0,
    // whatever its note says.
    const bool lCounts = aSender.InstrumentType() == instMidiInput && fMidiInUseVelocity
                         && aNote.Accentuation() >= cLowestVelocityAccentuation;
    return lCounts ? aNote.Accentuation() : 0;
}

void tMngrBase::DoInstrumentMultipleChoiceClick(tInstEvent aEvent, const tMultipleChoiceOption& aOption)
{
    // With evaluation on and only the primary click in the set, a primary click asks for
    // evaluation and a secondary click plays the option. With evaluation off, both play it,
    // provided tones are on.
    if (fMultipleChoiceDoEvaluate && fMultipleChoiceEvaluateEvents.Contains(aEvent))
        NotifyExercise(tManagerEvent::meRequestEvaluate, &aOption);
    else if (fPlayTones)
        PlayVoice(aOption);
}

void tMngrBase::PlayVoice(const tMultipleChoiceOption& aOption)
{
    tVoiceStandAlone lVoice;
    aOption.Elements.ConvertToVoice(lVoice);
    tVoiceStandAlone lBackward;
    // An option without its own backward version uses its normal elements for both directions.
    aOption.BackwardPlaying.value_or(aOption.Elements).ConvertToVoice(lBackward);
    PlayOutsideExercise(lVoice, &lBackward);
}

void tMngrBase::PlayOutsideExercise(const tVoiceStaff& aVoice, const tVoiceStaff* aBackwardVoice) const
{
    if (!gMidiPlayer)
        return;
    // The guard reads the current ID when it is created, so it must stand before the next line. It
    // puts that ID back on return and on an exception alike.
    const QScopeGuard lRestore([lID = gMidiPlayer->CallingExerciseID()] { gMidiPlayer->SetCallingExerciseID(lID); });
    gMidiPlayer->SetCallingExerciseID(tExerciseID::excNone);
    gMidiPlayer->PlaySingleVoiceOnly(aVoice, fVoices ? &fVoices->PlayType() : nullptr, aBackwardVoice);
}

} // namespace velkora
