// Starting and stopping the microphone, and choosing its device.

#include "sound/input/AudioInput.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "sound/TextIds.h"
#include "sound/audio/AudioDef.h"
#include "sound/audio/AudioDevice.h"
#include "sound/platform/SoundPlatform.h"

namespace velkora {
namespace {

using enum tAudioInputPermission;

/// A quarter of a block, so that a block is analysed soon after its last sample.
constexpr int cPeriodFrames = 512;

void Alert(int aTextID, int aHintID)
{
    OSShowMessage(omtAlert, sncPlatformDelay, Text(aTextID), Text(aHintID));
}

} // namespace

// May be null: StartAudioInput then returns false, and StopAudioInput only clears the exercise
// index.
std::unique_ptr<tAudioInputProcess> gAudioInput;
int gAudioInputExerciseIndex = 0;

tAudioInputProcess::~tAudioInputProcess()
{
    // Ends the stream while the detectors and buffers that its callback uses still exist.
    CloseDevice();
}

bool tAudioInputProcess::Start(tAudioProcessingType aProcessingType, bool aStopFirst, bool aTellUser)
{
    if (aStopFirst)
        Stop();
    // DeviceName also chooses a device when none is set, so fDevice is filled in before
    // StartStream reads its name.
    if (DeviceName().isEmpty()) {
        if (aTellUser)
            Alert(text::NoMicrophone, text::NoMicrophoneHint);
        return false;
    }
    // Before the stream starts, because PitchDetect.StartStream sizes its channel by the mode that
    // is set here.
    SetProcessingType(aProcessingType);
    if (!IsRecording())
        StartStream();
    if (!IsRecording() && aTellUser)
        Alert(text::MicrophoneFailed, text::MicrophoneFailedHint);
    return IsRecording();
}

void tAudioInputProcess::SetProcessingType(tAudioProcessingType aProcessingType)
{
    Check(!IsRecording(),
          "_WARNINTERNAL_tAudioInputApi.SetProcessingType: Do not set audio processing type while recording");
    PitchDetect.SetRealTimeDetection(aProcessingType == tAudioProcessingType::aptPitchRealTime);
    fProcessingType = aProcessingType;
}

void tAudioInputProcess::StartStream()
{
    // The stream's thread owns these fields while it runs, so they are reset before Record creates
    // it. An average of 0 makes NextTimeStamp take the clock as it is for the first block.
    fSamplesInBlock = 0;
    fAvgTimeStamp = 0;
    fStopIt = false;
    // Drops the blocks that nobody took, but moves the numbering past them. With a first number of
    // 7 and three blocks waiting it becomes 10, so late messages for 7, 8 and 9 find nothing.
    fFirstPostedNumber += CountOf(std::exchange(fPostedBlocks, {}));
    fRecording.Renew();
    RhythmDetect.StartStream();
    PitchDetect.StartStream();

    // If Record throws, fStream stays null, which is how Start learns of the failure.
    Guarded(omtExceptionInternal, "tAudioInputProcess.StartStream", [&] {
        fStream = AudioSystem().Record({fDevice.Name, tAudioDef::SampleRate(), cPeriodFrames},
                                       [this](std::span<const float> aSamples) { AddRecordedSamples(aSamples); });
    });
}

void tAudioInputProcess::Stop()
{
    if (!IsRecording())
        return;
    // The stream goes first, so that its thread does not overwrite the silent level set below.
    // Posted blocks stay until the next StartStream and can still be taken after a stop.
    fStream.reset();
    PitchDetect.StopStream();
    SetPeakValue(cSilentLevel);
}

void tAudioInputProcess::CloseDevice()
{
    Stop();
    gAudioInputExerciseIndex = 0;
}

tAudioInputPermission tAudioInputProcess::GetPermissionState() const
{
    return AudioSystem().RecordPermission();
}

void tAudioInputProcess::StartAudioCheckPermission(tAudioProcessingType aProcessingType,
                                                   const tRequestPermissionCompletedEvent& aOnCompleted, bool aTellUser)
{
    // Read before Start, so aOnCompleted gets the state as it was then, even if starting changes
    // it.
    const tAudioInputPermission lPermission = GetPermissionState();
    if (lPermission != aipDenied)
        Start(aProcessingType, false, aTellUser);
    Fire(aOnCompleted, lPermission);
}

void tAudioInputProcess::CheckNotifyRecordingPermission() const
{
    if (IsAnyOf(GetPermissionState(), aipDidNotAskYet, aipDenied))
        OSShowMessage(omtGeneral, GetNoMicPermissionStr(false));
}

QString tAudioInputProcess::GetNoMicPermissionStr(bool aForPreferences)
{
    return Text(aForPreferences ? text::NoMicPermissionInPreferences : text::NoMicPermission);
}

const tAudioDeviceInfoList& tAudioInputProcess::DeviceList()
{
    // Listed once and then kept until DoDevicesChanged drops the list.
    if (!fDeviceList)
        fDeviceList = tAudioDevice::GetDeviceList(tAudioDirection::adInput);
    return *fDeviceList;
}

QStringList tAudioInputProcess::ListDevices()
{
    return DeviceNames(DeviceList());
}

const QString& tAudioInputProcess::DeviceName()
{
    // While no device is found, each call tries again, but with the kept list. A microphone
    // plugged in later is thus seen only after DoDevicesChanged.
    if (IsNoDevice())
        ChooseDevice();
    return fDevice.Name;
}

void tAudioInputProcess::SetUserChosenDeviceName(const QString& aName)
{
    fUserChosenDeviceName = aName;
    // Without a device the choice can wait for the next call of DeviceName.
    if (!IsNoDevice())
        ChooseDevice();
}

void tAudioInputProcess::DoDevicesChanged()
{
    // A list that was never asked for counts as empty, so any device found now is a change.
    const QStringList lOldNames = DeviceNames(fDeviceList.value_or(tAudioDeviceInfoList()));
    fDeviceList.reset();
    if (ListDevices() == lOldNames)
        return;
    // Before the event, so that its handlers already see the new device.
    ChooseDevice();
    Fire(OnDevicesChanged);
}

void tAudioInputProcess::ChooseDevice()
{
    // The user's choice is kept while its device is away, and it is tried first. The input
    // therefore moves back to that microphone when it returns.
    for (const QString& lName : {fUserChosenDeviceName, fDevice.Name})
        if (const tAudioDeviceInfo lDevice = DeviceByName(DeviceList(), lName); !lDevice.IsNoDevice())
            return SetDevice(lDevice);
    SetDevice(FirstDevice(DeviceList()));
}

void tAudioInputProcess::SetDevice(const tAudioDeviceInfo& aDevice)
{
    // The new details are stored in any case, but only another name interrupts a recording.
    if (std::exchange(fDevice, aDevice).Name == aDevice.Name)
        return;
    const bool lWasRecording = IsRecording();
    // CloseDevice clears the index, so it is saved here and put back only if the recording goes
    // on.
    const int lExerciseIndex = gAudioInputExerciseIndex;
    CloseDevice();
    if (lWasRecording && !IsNoDevice() && Start(fProcessingType))
        gAudioInputExerciseIndex = lExerciseIndex;
}

bool StartAudioInput(int aExerciseIndex, tAudioProcessingType aProcessingType)
{
    if (!gAudioInput || !gAudioInput->Start(aProcessingType))
        return false;
    // Only after Start, which may choose a device and so clear the index through SetDevice and
    // CloseDevice.
    gAudioInputExerciseIndex = aExerciseIndex;
    return true;
}

void StopAudioInput()
{
    if (gAudioInput)
        gAudioInput->Stop();
    gAudioInputExerciseIndex = 0;
}

} // namespace velkora
