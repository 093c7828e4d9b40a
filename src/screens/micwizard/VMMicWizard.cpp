/*
 * Runs a microphone check on the global audio input and reports the outcome to its panel through
 * callbacks. `Start` resets the state, takes the input's callback slots and begins recording;
 * levels, pitch data or claps then come in through the `Do...` methods, which ignore reports while
 * the wizard is closed. A steady tone or four evenly spaced claps count as success. `Close` stops
 * the input and hides the window at once, while `CloseDelayed` later releases the slots and hands
 * control back to a paused exercise. Both halves share `fSession`, so a new `Start` cancels a
 * pending delayed part.
 */
#include "screens/micwizard/VMMicWizard.h"

#include "exercises/list/ExerciseList.h"
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/messages/Notifications.h"
#include "foundation/platform/Desktop.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "kernel/Kernel.h"
#include "music/keys/TonesNaming.h"
#include "music/realtime/StablePitchDetect.h"
#include "screens/TextIds.h"
#include "sound/input/AudioInput.h"
#include "users/settings/ClientSettings.h"
#include "users/settings/UserSettings.h"

namespace velkora {
namespace {

using enum tAudioInputPermission;
using enum tMicWizardConfigMode;

constexpr int cStablePitchReadings = 50;
/// Reports come several times a block; the tone that shows changes no faster than this, in milliseconds.
constexpr int cPitchShowInterval = 50;
constexpr float cLowestShownFrequency = 10;
// Both bounds apply to the average gap between claps, in the unit of the clap timestamps, and both
// values themselves still pass.
constexpr int cFewestClapGap = 400;
constexpr int cMostClapGap = 1000;
// A share of the average gap, not a fixed time: at an average of 600, single gaps from 540 to 660
// pass.
constexpr double cClapGapTolerance = 0.1;
/// Levels from this up light the LEDs in proportion; below it they go out in steps of 6 dB.
constexpr int cLowestProportionalDB = -48;

/// The wizard's handlers have a type of their own, so that it can tell whether a slot of the audio input still holds
/// one of them or another screen has taken it meanwhile.
template <class... tArguments>
struct tWizardHandler {
    std::function<void(tArguments...)> Call;
    void operator()(tArguments... aArguments) const { Call(aArguments...); }
};

template <class... tArguments>
bool IsWizards(const std::function<void(tArguments...)>& aSlot)
{
    // `target` matches the exact stored type, so a handler put into a slot as a bare lambda would
    // not be recognised here and would stay behind after `Unsubscribe`. The argument types must
    // match the slot's too, including const and reference.
    return aSlot.template target<tWizardHandler<tArguments...>>() != nullptr;
}

template <class... tArguments>
void ClearIfWizards(std::function<void(tArguments...)>& aSlot)
{
    if (IsWizards(aSlot))
        aSlot = nullptr;
}

} // namespace

// Defined here and not in the header, where `tStablePitchDetect` is only declared: the
// `unique_ptr` member needs the complete type to delete it.
tVMMicWizard::tVMMicWizard() = default;

tVMMicWizard::~tVMMicWizard()
{
    // The handlers capture `this`, so none of them may stay in the global input once the wizard is
    // gone. After a finished `CloseDelayed` this finds nothing left to remove.
    Unsubscribe();
}

void tVMMicWizard::Start(bool aPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aMode,
                         tShowWindowAction aShowWindowAction)
{
    // A delayed part of an earlier close that has not run would otherwise hide the panel that is about to show.
    fSession.Renew();
    // That also ended the subscriptions of the lifetime.
    fHearsDeviceChanges = false;
    fShowWindowAction = std::move(aShowWindowAction);
    if (!fShowWindowAction)
        Fail("_WARNINTERNAL_tMicTuningFrame.ShowWindowAction: ShowWindowAction not assigned");
    else
        fShowWindowAction(tWindowShowing::wsMicrophoneWizard, true, tWindowShowingAction::wsaNone, {});
    fIsPercussiveMode = aPercussive;
    fSetActiveWhenClosed = aSetActiveWhenClosed;
    fConfigMode = aMode;
    // The lesson introduction begins on the first page, the other modes directly on the second.
    fShowsDetails = aMode != mcmLessonIntro;
    fSucceeded = false;
    fStartFailed = false;
    fCurrentClapLamp = -1;
    fClapTimeStamps.Clear();
    fLastPitchShowedTimestamp.reset();
    // Must be set before listening starts, since reports that arrive while this is false are
    // dropped. Subscribing also comes first, so that the handlers are in place when the input
    // begins.
    fIsOpen = true;
    Subscribe();
    StartListening();
}

void tVMMicWizard::Subscribe()
{
    fHearsDeviceChanges = true;
    tGUINotify::AddNotifyEvent(
        fSession,
        [this](tGUINotifyEventType aType) {
            if (aType == tGUINotifyEventType::gnyAudioDevicesChanged)
                DoDevicesChanged();
        },
        "tMicTuningFrame.Show: DoDevicesChanged");
    if (!gAudioInput)
        return;
    gAudioInput->OnPeakMeter2 = tWizardHandler<int>{[this](int aLevel) { DoPeakLevel(aLevel); }};
    // One of the two slots is taken, depending on the mode. A `Start` in the other mode without a
    // finished close in between can leave the earlier handler in its slot, which is why
    // `DoPitchData` and `DoClapDetected` check the mode themselves.
    if (fIsPercussiveMode)
        gAudioInput->RhythmDetect.OnClapDetected2 = tWizardHandler<int>{[this](int aTime) { DoClapDetected(aTime); }};
    else
        gAudioInput->SetOnPitchData(tWizardHandler<const tArrayOfPitchData&>{
            [this](const tArrayOfPitchData& aPitchList) { DoPitchData(aPitchList); }});
}

void tVMMicWizard::Unsubscribe()
{
    // The exchange makes a second call harmless: `CloseDelayed` and the destructor both come
    // through here.
    if (std::exchange(fHearsDeviceChanges, false))
        tGUINotify::RemoveNotifyEvent(fSession);
    if (!gAudioInput)
        return;
    ClearIfWizards(gAudioInput->OnPeakMeter2);
    ClearIfWizards(gAudioInput->RhythmDetect.OnClapDetected2);
    if (IsWizards(gAudioInput->OnPitchData()))
        gAudioInput->SetOnPitchData(nullptr);
}

void tVMMicWizard::StartListening()
{
    // Also reached when a device is chosen or plugged in while nothing records. Claps and pitch
    // readings from before such a restart must not count towards the new attempt.
    if (fIsPercussiveMode)
        fClapTimeStamps.Clear();
    else
        fStablePitchDetector = std::make_unique<tStablePitchDetect>(cStablePitchReadings, -1);
    if (!gAudioInput) {
        fStartFailed = true;
        return;
    }
    // Nothing that it hears may reach an exercise.
    StopAudioInput();
    // The wizard shows a microphone that does not open in its own status line.
    gAudioInput->StartAudioCheckPermission(
        fIsPercussiveMode ? tAudioProcessingType::aptClaps : tAudioProcessingType::aptPitchRealTime,
        [this](tAudioInputPermission aPermission) { DoPermissionCompleted(aPermission); }, false);
}

void tVMMicWizard::DoPermissionCompleted(tAudioInputPermission aPermission)
{
    fMicPermissionState = aPermission;
    // Failure means that the input may be used and still does not record; `aipNotSupported` counts
    // as allowed, like `aipGranted`. A refused permission leaves this false. `ChooseDevice` and
    // `DoDevicesChanged` pass the known permission again just to have this worked out anew.
    fStartFailed = IsAnyOf(aPermission, aipNotSupported, aipGranted) && (!gAudioInput || !gAudioInput->IsRecording());
    Fire(OnTextsChanged);
}

void tVMMicWizard::ShowDetails()
{
    fShowsDetails = true;
}

QString tVMMicWizard::StatusText() const
{
    // The first matching case wins: permission, then a failed start, then the purpose of the
    // check. Until the permission is answered, its initial state also lands here.
    // `StatusIsProblem` tests the same first two conditions and has to change along with them.
    if (!IsAnyOf(fMicPermissionState, aipNotSupported, aipGranted))
        return tAudioInputProcess::GetNoMicPermissionStr(fConfigMode == mcmPreferences) + "\n\n";
    if (fStartFailed) {
        if (!gAudioInput || gAudioInput->DeviceName().isEmpty())
            return Text(text::NoMicrophone) + ' ' + Text(text::NoMicrophoneHint);
        return Text(text::MicrophoneFailed) + ' ' + Text(text::MicWizardDeviceFailed);
    }
    if (fConfigMode == mcmPreferences)
        return {};
    return fIsPercussiveMode ? Text(text::MicWizardClapIntro) + ' ' + Text(text::MicWizardClapGoal)
                             : Text(text::MicWizardPitchIntro) + ' ' + Text(text::MicWizardPitchGoal);
}

bool tVMMicWizard::StatusIsProblem() const
{
    return fStartFailed || !IsAnyOf(fMicPermissionState, aipNotSupported, aipGranted);
}

QString tVMMicWizard::AskForActionText() const
{
    return fIsPercussiveMode ? Text(text::MicWizardClapTimes, cClapCount) : Text(text::MicWizardSingTone);
}

std::vector<tVMMicWizard::tStepsSection> tVMMicWizard::StepsSections() const
{
    if (fIsPercussiveMode)
        return {{Text(text::MicWizardHowTo), Text(text::MicWizardHowToClap)},
                {Text(text::MicWizardIfNot), Text(text::MicWizardClapCloser) + ' ' + Text(text::MicWizardCheckDevice)},
                {Text(text::MicWizardWrongClaps), Text(text::MicWizardSensitivity)}};
    return {{Text(text::MicWizardHowTo), Text(text::MicWizardHowToSing)},
            {Text(text::MicWizardIfNot), Text(text::MicWizardSingCloser) + ' ' + Text(text::MicWizardCheckDevice)}};
}

QString tVMMicWizard::StepsText() const
{
    QStringList lSections;
    for (const tStepsSection& lSection : StepsSections())
        lSections.append(lSection.Heading + '\n' + lSection.Body);
    return lSections.join("\n\n");
}

QString tVMMicWizard::SkipText() const
{
    return Text(fConfigMode == mcmLessonIntro ? text::Skip : text::Close);
}

QStringList tVMMicWizard::DeviceNames() const
{
    return gAudioInput ? gAudioInput->ListDevices() : QStringList();
}

QString tVMMicWizard::CurrentDevice() const
{
    return gAudioInput ? gAudioInput->DeviceName() : QString();
}

void tVMMicWizard::ChooseDevice(const QString& aName)
{
    if (!gAudioInput)
        return;
    gAudioInput->SetUserChosenDeviceName(aName);
    // The name is read back from the input instead of taken from `aName`, because the device in
    // use may differ from the one asked for.
    if (gClientSettings)
        gClientSettings->AudioInputDeviceName = gAudioInput->DeviceName();
    // A device that failed may open now, or the other way round.
    if (fIsOpen && !gAudioInput->IsRecording())
        StartListening();
    else
        DoPermissionCompleted(fMicPermissionState);
}

int tVMMicWizard::ClapSensitivity() const
{
    return gAudioInput ? gAudioInput->RhythmDetect.ClapSensitivity() : 0;
}

void tVMMicWizard::SetClapSensitivity(int aSensitivity)
{
    if (gAudioInput)
        gAudioInput->RhythmDetect.SetClapSensitivity(aSensitivity);
}

bool tVMMicWizard::CanOpenSoundSettings()
{
    return OSHasSoundPreferences();
}

void tVMMicWizard::OpenSoundSettings() const
{
    OSOpenSoundPreferences();
}

int tVMMicWizard::LedValue(int aLevelDB)
{
    // The two branches meet at 2 LEDs: -48 dB gives -36.48 + 38.48 = 2. Above that, 0 dB gives 38
    // and 2 dB reaches all 40; below it, -54 dB gives 1 and -60 dB gives 0. The clamp catches
    // levels beyond both ends.
    const int lLeds = aLevelDB >= cLowestProportionalDB ? Round(aLevelDB * 0.76 + 38.48)
                                                        : 2 - Round((cLowestProportionalDB - aLevelDB) / 6.0);
    return std::clamp(lLeds, 0, cLedCount);
}

bool tVMMicWizard::ClapsAreEven(const tCircularBuffer<int>& aTimes)
{
    if (aTimes.Count() < 3)
        Fail("tMicTuningFrame.CheckClapTimeStamps: Count:%d", aTimes.Count());
    // The span divided by the number of gaps is their average, in whole numbers. Claps at 0, 600,
    // 1250 and 1800 average 600; their gaps of 600, 650 and 550 all lie within 540 to 660, so they
    // are even. A last clap at 1950 would raise the average to 650, and the final gap of 700 would
    // still pass below 715.
    const int lAverage = (aTimes.Last() - aTimes.First()) / (aTimes.Count() - 1);
    if (lAverage < cFewestClapGap || lAverage > cMostClapGap)
        return false;
    for (int lIndex = 1; lIndex < aTimes.Count(); ++lIndex) {
        const int lGap = aTimes[lIndex] - aTimes[lIndex - 1];
        if (lGap < (1 - cClapGapTolerance) * lAverage || lGap > (1 + cClapGapTolerance) * lAverage)
            return false;
    }
    return true;
}

void tVMMicWizard::DoPeakLevel(int aLevelDB)
{
    if (fIsOpen)
        Fire(OnLevelChanged, LedValue(aLevelDB), aLevelDB);
}

void tVMMicWizard::DoPitchData(const tArrayOfPitchData& aPitchList)
{
    if (!fIsOpen || fIsPercussiveMode || !fStablePitchDetector || aPitchList.empty())
        return;
    fStablePitchDetector->AddPitchData(aPitchList);
    if (fStablePitchDetector->IsStablePitch()) {
        fSucceeded = true;
        // Shown without regard to the interval, so that the tone on the panel is the one that
        // succeeded. Outside the lesson introduction the wizard stays open, and further steady
        // readings report success again.
        ShowPitch(aPitchList.back().Timestamp);
        Fire(OnSuccess);
        if (fConfigMode == mcmLessonIntro) {
            if (gVelKernel)
                gVelKernel->SetMicWizShownWithSuccessPitch(true);
            Close(1);
        }
        return;
    }
    const int lTimeStamp = aPitchList.back().Timestamp;
    // After a tone shown at 1000, a report at 1030 is skipped and one at 1050 shows. While the
    // first page is up no time is stored, so the first report after `ShowDetails` shows at once.
    if (!fLastPitchShowedTimestamp || lTimeStamp - *fLastPitchShowedTimestamp >= cPitchShowInterval)
        ShowPitch(lTimeStamp);
}

void tVMMicWizard::ShowPitch(int aTimeStamp)
{
    // The tone shows only on the second page.
    if (!fShowsDetails)
        return;
    fLastPitchShowedTimestamp = aTimeStamp;
    // Relies on `DoPitchData` having checked that the detector exists.
    const float lFrequency = fStablePitchDetector->GetImmediatePitch();
    if (lFrequency <= cLowestShownFrequency) {
        Fire(OnPitchChanged, QString("--"), QString());
        return;
    }
    const int lTone = gAudioInput ? gAudioInput->PitchDetect.FreqToMidi(lFrequency).Tone
                                  : tPitchData::FreqToMidi(lFrequency, 440).Tone;
    const QString lName = gTonesNaming ? gTonesNaming->GetStdToneNameWoctave(lTone).replace("{b}", "b") : QString();
    Fire(OnPitchChanged, lName.isEmpty() ? QString("--") : lName,
         Text(text::PitchInHertz, OSFormat("%.1f", lFrequency)));
}

void tVMMicWizard::DoClapDetected(int aTimeStamp)
{
    if (!fIsOpen || !fIsPercussiveMode)
        return;
    // Starting from -1 the lamps run 0, 1, 2, 3 and then 0 again, so a fifth clap lights the first
    // lamp.
    fCurrentClapLamp = (fCurrentClapLamp + 1) % cClapCount;
    fClapTimeStamps.Add(aTimeStamp);
    Fire(OnClapLamp, fCurrentClapLamp);
    // The count is tested first because `ClapsAreEven` fails on fewer than three times. An uneven
    // run is not cleared, so the next clap is judged together with the earlier ones still in the
    // buffer.
    if (fClapTimeStamps.Count() < cClapCount || !ClapsAreEven(fClapTimeStamps))
        return;
    fSucceeded = true;
    Fire(OnSuccess);
    if (gVelKernel)
        gVelKernel->SetMicWizShownWithSuccessRhythm(true);
    Close(1);
}

void tVMMicWizard::DoDevicesChanged()
{
    if (!fIsOpen)
        return;
    // Comes before any restart, so the panel hears of the new devices before the status that
    // follows from them.
    Fire(OnDevicesChanged);
    // The input follows the devices by itself; a first one that is plugged in starts it.
    if (gAudioInput && !gAudioInput->IsRecording())
        StartListening();
    else
        DoPermissionCompleted(fMicPermissionState);
}

void tVMMicWizard::Close(int aDelayFactor)
{
    if (!fIsOpen)
        return;
    // Cleared before anything else, so that a second call, or a report that arrives during the
    // steps below, does nothing.
    fIsOpen = false;
    if (gAudioInput && gAudioInput->IsRecording())
        gAudioInput->Stop();
    // `SetClapSensitivity` changes just the input; the user's setting takes over the value here,
    // and only after a clapping check.
    if (fIsPercussiveMode && gSettings && gAudioInput)
        gSettings->D.Wave.RhythmSensitiv = gAudioInput->RhythmDetect.ClapSensitivity();
    if (fShowWindowAction)
        fShowWindowAction(tWindowShowing::wsMicrophoneWizard, false, tWindowShowingAction::wsaNone, {});
    // A skip with factor 0 waits 50 ms, a success with factor 1 waits 650 ms. Until then the
    // handlers stay in their slots, held off by `fIsOpen`.
    RunDelayed(aDelayFactor * cDelayPerFactor + cBaseCloseDelay, fSession, [this] { CloseDelayed(); });
}

void tVMMicWizard::CloseDelayed()
{
    Unsubscribe();
    fStablePitchDetector.reset();
    Fire(OnClosed);
    tExerciseList* lExercises = gVelKernel ? &gVelKernel->Exercises() : nullptr;
    // A screen opened in the moment before, the lesson introduction say, has paused the exercise for itself.
    const bool lCovered = IsExerciseCovered && IsExerciseCovered();
    // The exercise resumes only if it is still selected and paused and nothing covers it; with no
    // `IsExerciseCovered` set, it counts as uncovered. The notification for the preferences goes
    // out only when the exercise is not resumed.
    if (fSetActiveWhenClosed && lExercises && lExercises->Selected()
        && lExercises->SelectedState() == tExerciseState::esSelectedPaused && !lCovered)
        lExercises->SetSelectedState(tExerciseState::esSelectedActive);
    else if (fConfigMode == mcmPreferences)
        tGUINotify::NotifyAll(tGUINotifyEventType::gnyRecordingStateChanged);
}

} // namespace velkora
