/*
 * Connects the sound devices with the selected exercise and its screen. Player callbacks deliver
 * timing, recorded blocks become pitches, and detected claps go to the clap manager of a rhythm
 * exercise. `SetWaveRecording` starts and stops the recording behind this, and the callback for
 * recorded blocks uses it to stop after an error. The remaining methods decide when the microphone
 * wizard or the Bluetooth warning appears, keep the player's delay in line with the stored setting
 * for the current output, and pass on tempo changes. The exercises, the screen and the global
 * devices may be absent, so many steps test for them first.
 */
#include "controls/clap/Clap.h"
#include "controls/meters/Microphone.h"
#include "exercises/rhythm/ExcRhythmRealTime.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Texts.h"
#include "instruments/external/InstAudioInput.h"
#include "instruments/managers/MngrClap.h"
#include "kernel/Kernel.h"
#include "kernel/TextIds.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/audio/AudioOutput.h"
#include "sound/player/CallbackData.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/Profiles.h"
#include "users/people/LocalUsers.h"

namespace velkora {

void tVelKernel::MidiPlayerCallback(std::uint64_t aData, int aTimeStamp)
{
    // Unpacked outside the guard, because the error message at the end needs the `CallingID`.
    const tPlayerCallbackData lData = UnpackCallbackData(aData);
    const bool lDone = Guarded(omtException, "", [&] {
        if (!fExercises)
            return;
        const int lSelected = fExercises->SelectedIndex();
        tExcBase* lExercise = fExercises->Selected();
        const bool lActive = lExercise && lExercise->IsActive();
        // An ID of 1 or more is the index of an exercise and must be the selected one. A callback
        // for exercise 3 while 5 is selected is reported and not delivered; one for the selected
        // exercise is dropped silently if that is not active.
        if (lData.CallingID >= 1) {
            if (lData.CallingID != lSelected || lSelected < 1)
                Fail("_WARNINTERNAL_tVelKernel.MidiPlayerCallback: lCallingID:%d <> "
                     "VelKernel.Exercises.SelectedIndex:%d",
                     lData.CallingID, lSelected);
            else if (lActive)
                lExercise->ReceiveTiming(lData, aTimeStamp);
        } else if (lData.CurrentBeat == tPlayerCallbackData::cPlayingAborted) {
            // An abort carries no exercise index, so it goes to whichever exercise is selected and
            // active.
            if (lSelected < 1)
                Fail("_WARNINTERNAL_tVelKernel.MidiPlayerCallback: lCallingID:%d VelKernel.Exercises.SelectedIndex:%d",
                     lData.CallingID, lSelected);
            else if (lActive)
                lExercise->ReceiveTiming(lData, aTimeStamp);
        } else if (gMidiPlayer && gMidiPlayer->OnPlayerNotification()) {
            if (lActive)
                Fail("_WARNINTERNAL_tVelKernel.MidiPlayerCallback: Exercise:%d is active", lSelected);
            gMidiPlayer->OnPlayerNotification()(aTimeStamp, lData.BarNum, lData.BeatsInBar, lData.CurrentBeat);
        }
    });
    // The player is cleared before the message is shown, so the order matters if the message waits
    // for the user.
    if (!lDone) {
        if (gMidiPlayer)
            gMidiPlayer->ClearAll(true, true);
        OSShowMessage(omtException, OSFormat("tVelKernel.MidiPlayerCallback: CallingID:%d", lData.CallingID));
    }
}

void tVelKernel::MessageCallBack(int aMessageID, int aData1, std::intptr_t aData2)
{
    if (!fExerciseScreen)
        return;
    // For this message `aData1` is the index of the recorded block and `aData2` its time stamp.
    if (aMessageID == cRecordedBlockMessage)
        WaveSoundCallBack(aData1, static_cast<int>(aData2));
}

void tVelKernel::WaveSoundCallBack(int aIndex, int aTimeStamp)
{
    tArrayOfPitchData lItems;
    // Detection and delivery are guarded separately, so each failure stops the recording with its
    // own message. A block that can no longer be taken is no error: the list stays empty and the
    // method ends quietly below.
    const bool lDetected = Guarded(omtException, "", [&] {
        // The audio thread reuses its blocks: take a copy before analysing.
        if (const std::optional<tAudioBlock> lBlock = gAudioInput->TakeRecordedBlock(aIndex))
            lItems = gAudioInput->PitchDetect.GetMidiTone(*lBlock, aTimeStamp);
    });
    if (!lDetected) {
        SetWaveRecording(false, false);
        OSShowMessage(omtException, "Recording stopped due to an error!\ntVelKernel.WaveSoundCallBack: GetMidiTone "
                                        + gAudioInput->PitchDetect.GetDebugInfo());
        return;
    }
    if (lItems.empty())
        return;
    const bool lPassed = Guarded(omtException, "", [&] {
        if (!gProfiles)
            Fail("gProfiles.Primary not assigned");
        const tProfile& lPrimary = gProfiles->Primary();
        // Tone and frequency are converted together so that they keep describing the same pitch. A
        // tone of 11 or less passes unchanged; 12 is the first to be converted.
        for (tPitchData& lItem : lItems)
            if (lItem.Tone > 11) {
                lItem.Tone = lPrimary.SoundToNotation(lItem.Tone);
                lItem.Frequency = lPrimary.SoundToNotation(lItem.Frequency);
            }
        // Valid indexes start at 1. Outside the range the pitches are dropped without an error,
        // and the recording goes on.
        if (gAudioInputExerciseIndex >= 1 && gAudioInputExerciseIndex <= Ordinal(cLastExerciseID) && fExerciseScreen)
            fExerciseScreen->AudioInput().AudioInData(lItems);
    });
    if (!lPassed) {
        SetWaveRecording(false, false);
        OSShowMessage(omtException,
                      "Recording stopped due to an error!\ntVelKernel.WaveSoundCallBack: Error processing Microphone "
                      "pitches");
    }
}

void tVelKernel::WaveRhythmCallBack(int aTimeStamp)
{
    Guarded("Error using Microphone claps", [&] {
        if (gAudioInputExerciseIndex != Ordinal(tExerciseID::excRhythmImit)
            && gAudioInputExerciseIndex != Ordinal(tExerciseID::excRhythmRead))
            return;
        // The clap belongs to the exercise in `gAudioInputExerciseIndex`, which is not looked up
        // through the selection. The cast gives null for another type of exercise, and the clap is
        // then ignored.
        auto* lExercise = dynamic_cast<tExcRhythmRealTime*>(fExercises->GetItem(gAudioInputExerciseIndex));
        tMngrClap* lManager = lExercise ? lExercise->ClapManager() : nullptr;
        if (!lManager)
            return;
        lManager->ClapDown(aTimeStamp, 0, tAnswerInputMethod::aipAudio);
        if (fExerciseScreen)
            fExerciseScreen->CtrlMicrophone().DoClapDetected();
    });
}

void tVelKernel::SetWaveRecording(bool aOn, bool aMicrophoneLocked)
{
    tExcBase* lExercise = fExercises ? fExercises->Selected() : nullptr;
    // Asking to record without a selected exercise or an audio input ends in the other branch,
    // which stops the input.
    if (aOn && lExercise && gAudioInput) {
        // Recording that runs already stays on.
        if (!gAudioInput->IsRecording()) {
            const tAudioProcessingType lType = lExercise->AudioProcessingType();
            // With `aptNone` the input is not started at all, and this counts as a failed start.
            // The nested call below then takes the stopping branch, so it does not recurse
            // further.
            const bool lStarted =
                lType != tAudioProcessingType::aptNone && StartAudioInput(fExercises->SelectedIndex(), lType);
            if (lStarted) {
                if (fExerciseScreen)
                    fExerciseScreen->CtrlMicrophone().SetClapInputMode(lType == tAudioProcessingType::aptClaps);
                Fire(OnAllowMicWizardChange, true);
            } else
                SetWaveRecording(false, false);
        }
    } else {
        StopAudioInput();
        Fire(OnAllowMicWizardChange, false);
    }
    if (fExerciseScreen)
        fExerciseScreen->CtrlMicrophone().SetMicrophoneLocked(aMicrophoneLocked);
}

bool tVelKernel::CheckShowMicWizard()
{
    if (!OnShowMicWizard)
        Fail("_WARNINTERNAL_tVelKernel.CheckShowMicWizard: OnShowMicWizard not assigned");
    tExcBase* lExercise = fExercises ? fExercises->Selected() : nullptr;
    // The wizard is relevant when no exercise is selected, or when the selected one has its
    // `lsWave` setting checked.
    const bool lNeeded =
        OnShowMicWizard && fExercises && (!lExercise || lExercise->ControlSettings().GetChecked(lsWave));
    if (!lNeeded)
        return false;
    // Without an exercise nothing is percussive.
    const bool lPercussive = lExercise && lExercise->GetExerciseProperty(tExerciseProperty::epUsesClapInput);
    // Without an audio input the permission counts as granted, and the record of earlier success
    // alone decides.
    const tAudioInputPermission lPermission =
        gAudioInput ? gAudioInput->GetPermissionState() : tAudioInputPermission::aipGranted;
    // Success is remembered separately for claps and pitches. With permission granted and only the
    // pitch wizard completed, a clap exercise still asks for the wizard.
    bool lShow = lPermission == tAudioInputPermission::aipDidNotAskYet
                 || lPermission == tAudioInputPermission::aipDenied
                 || !(lPercussive ? fMicWizShownWithSuccessRhythm : fMicWizShownWithSuccessPitch);
    if (lShow)
        Fire(OnCanShowMicWizard, lShow);
    // Tested again because the event before it can withdraw the wish to show the wizard.
    if (lShow) {
        if (gAudioInput && gAudioInput->IsRecording())
            Fail("_WARNINTERNAL_tVelKernel.CheckShowMicWizard: Already recording");
        // An active exercise is paused before the wizard opens, so that it does not run on behind
        // it.
        if (fExercises->SelectedState() == tExerciseState::esSelectedActive)
            fExercises->SetSelectedState(tExerciseState::esSelectedPaused);
        OnShowMicWizard(lPercussive, true, tMicWizardConfigMode::mcmLessonIntro);
    }
    return lShow;
}

void tVelKernel::ShowPreferencesMicWizard()
{
    if (!OnShowMicWizard) {
        Fail("_WARNINTERNAL_tVelKernel.ShowMicWizard: OnShowMicWizard not assigned");
        return;
    }
    OnShowMicWizard(false, false, tMicWizardConfigMode::mcmPreferences);
}

bool tVelKernel::IsOutputBluetooth() const
{
    return gAudioOutput && gAudioOutput->IsOutputBluetooth();
}

tLatencyCompensateType tVelKernel::GetLatencyCompensateType() const
{
    return IsOutputBluetooth() ? tLatencyCompensateType::lctBluetooth : tLatencyCompensateType::lctBuiltin;
}

int tVelKernel::GetLatencyCompensate() const
{
    return gMidiPlayer ? gMidiPlayer->BufferPlayer().CallbackDelay() : 0;
}

void tVelKernel::SetLatencyCompensate(int aMilliseconds)
{
    if (gMidiPlayer)
        gMidiPlayer->BufferPlayer().SetCallbackDelay(aMilliseconds);
}

bool tVelKernel::UpdateLatencyCompensate(const QString& /*aCaller*/)
{
    if (!gClientSettings)
        return false;
    // The stored delay depends on the output, so changing to a Bluetooth device can change it. If
    // the player has 0 and the setting is 120, the player gets 120 and the result is true; the
    // same call again finds them equal and returns false.
    const int lValue = gClientSettings->GetLatencyCompensate(GetLatencyCompensateType());
    if (lValue == GetLatencyCompensate())
        return false;
    SetLatencyCompensate(lValue);
    // A device may change before anyone logs in; the screen needs a user for the tap sound.
    if (fExerciseScreen && LoginUser())
        fExerciseScreen->UpdateClapIsAudible();
    AppStateChanged(tAppStateChanged::ascSettings);
    return true;
}

namespace {

bool UsesTimedInput(const tExcBase* aExercise)
{
    return aExercise
           && (aExercise->GetExerciseProperty(tExerciseProperty::epUsesClapInput)
               || aExercise->GetExerciseProperty(tExerciseProperty::epRealTimePitchInput));
}

} // namespace

void tVelKernel::CheckLatencyCompensate()
{
    const tExcBase* lExercise = fExercises ? fExercises->Selected() : nullptr;
    // This also rejects a missing exercise, which the use of `lExercise` below relies on.
    if (!UsesTimedInput(lExercise))
        return;
    UpdateLatencyCompensate("tVelKernel.CheckLatencyCompensate");
    if (lExercise->IsActive())
        CheckShowBluetoothWarning();
}

bool tVelKernel::IsClapControlActive() const
{
    const tExcBase* lExercise = fExercises ? fExercises->Selected() : nullptr;
    // `isVisible` is false in Qt if a parent widget is hidden, so the property of the exercise
    // alone is not enough.
    return lExercise && lExercise->GetExerciseProperty(tExerciseProperty::epUsesClapInput) && fExerciseScreen
           && fExerciseScreen->CtrlClap().isVisible();
}

void tVelKernel::CheckShowBluetoothWarning()
{
    if (fBluetoothWarningHasBeenShown || !fExercises || !UsesTimedInput(fExercises->Selected()) || !IsOutputBluetooth())
        return;
    // Set before the question opens, so that another call in the meantime cannot open a second one
    // or pause again.
    fBluetoothWarningHasBeenShown = true;
    fExercises->SetSelectedPaused(true);
    OSAskQuestion(omtGeneral,
                  gProgStr[text::BluetoothDelay] + "\n\n" + gProgStr[text::BluetoothDelayAdvice] + ' '
                      + gProgStr[text::BluetoothDelayLatency],
                  {}, {mbOK}, mtWarning, [lLifetime = tOwner(fDelayed), this](tModalResult) {
                      // The answer may arrive after the kernel is gone. `IsAlive` must come first,
                      // since the other tests read members; the exercise may also have been
                      // deselected by then.
                      if (lLifetime.IsAlive() && fExercises && fExercises->Selected())
                          fExercises->SetSelectedPaused(false);
                  });
}

void tVelKernel::DoMidiOutOpen()
{
    if (gMidiPlayer)
        gMidiPlayer->BufferPlayer().TimerInit();
    UpdateLatencyCompensate("tVelKernel.DoMidiOutOpen");
}

void tVelKernel::DoAudioOutputDevicesChanged()
{
    // The notification depends on a changed delay: if the old and new outputs have the same stored
    // value, none is sent from here. The Bluetooth check below runs either way, but only for an
    // active exercise.
    if (UpdateLatencyCompensate("tVelKernel.DoOutputDevicesChanged"))
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyAudioDevicesChanged);
    if (fExercises && fExercises->Selected() && fExercises->Selected()->IsActive())
        CheckShowBluetoothWarning();
}

void tVelKernel::DoAudioInputDevicesChanged()
{
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyAudioDevicesChanged);
}

void tVelKernel::ChangeTempo(int aTempo, int aSource)
{
    if (aTempo < 1)
        return;
    tNoteValue lBaseBeat = tNoteValue::nvQuarter;
    if (tExcBase* lExercise = fExercises ? fExercises->Selected() : nullptr) {
        // With a positive `aSource` the tempo is written directly, to the exercise if its setup
        // has tempo control and otherwise to the metronome setting. Other sources go through the
        // `lsTempo` event instead.
        if (aSource > 0) {
            const tExSetupPtr& lSetup = lExercise->ExerciseSetup();
            if (lSetup && lSetup->TempoControl() != tExSetupTempoControl::tclNoTempo)
                lExercise->SetTempo(aTempo);
            else if (gSettings)
                gSettings->D.MetronomeSpeed = aTempo;
        } else
            Fire(OnCtrlSettingIntegerAction, lsTempo, aTempo);
        // The tempo counts beats of the time signature, so the player needs their note value too.
        // Without an exercise or a voice list the quarter note stands.
        if (lExercise->VoiceList())
            lBaseBeat = lExercise->VoiceList()->TimeSignature().GetTempoBaseBeat();
    }
    if (gMidiPlayer)
        gMidiPlayer->SetTempo(aTempo, lBaseBeat);
}

void tVelKernel::OnCtrlSettingTempForceValue(tControlledSetting aSetting, bool aForce, bool aValue)
{
    Fire(OnCtrlSettingTempForce, aSetting, aForce, aValue);
}

} // namespace velkora
