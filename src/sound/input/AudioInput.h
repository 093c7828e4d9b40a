#pragma once

#include "sound/input/PitchDetect.h"
#include "sound/input/RhythmDetect.h"
#include "sound/platform/AudioSystem.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace velkora {

enum class tAudioProcessingType : std::uint8_t { aptNone, aptClaps, aptPitchRealTime, aptPitchSlow };

using tPitchNotifyEvent = std::function<void(const tArrayOfPitchData& aPitchList)>;
using tRequestPermissionCompletedEvent = std::function<void(tAudioInputPermission aPermissionState)>;

/// Posted to gMessageHandler for each block whose pitch the main thread is to detect. Its first value is for
/// TakeRecordedBlock, its second is the block's time stamp.
inline constexpr int cRecordedBlockMessage = 1281;

/// The microphone. It cuts the signal into blocks and analyses each on the stream's thread; the results arrive as
/// events on the main thread, to which all that is public belongs.
class tAudioInputProcess {
public:
    /// The meter's level for silence, in dB. A sine of full scale is 0.
    static constexpr int cSilentLevel = -100;

    tAudioInputProcess() = default;
    ~tAudioInputProcess();

    /// Whether it records afterwards; if not, the user is told why, unless a screen of the caller's shows that itself.
    /// A running recording goes on with the new type, and warns, unless it is stopped first.
    bool Start(tAudioProcessingType aProcessingType, bool aStopFirst = false, bool aTellUser = true);
    void Stop();
    /// Also forgets the exercise that started the input.
    void CloseDevice();
    bool IsRecording() const { return fStream != nullptr; }
    tAudioProcessingType ProcessingType() const { return fProcessingType; }

    tAudioInputPermission GetPermissionState() const;
    /// Starts unless the microphone is forbidden, and then reports the permission.
    void StartAudioCheckPermission(tAudioProcessingType aProcessingType,
                                   const tRequestPermissionCompletedEvent& aOnCompleted, bool aTellUser = true);
    /// Tells the user if the permission is missing.
    void CheckNotifyRecordingPermission() const;
    static QString GetNoMicPermissionStr(bool aForPreferences);

    QStringList ListDevices();
    /// The chosen device if it is there, else the one used last, else the system's default. Empty without any.
    const QString& DeviceName();
    const QString& UserChosenDeviceName() const { return fUserChosenDeviceName; }
    /// A running recording moves to the new device.
    void SetUserChosenDeviceName(const QString& aName);
    bool IsNoDevice() const { return fDevice.IsNoDevice(); }
    QString PrintDeviceStr() const { return fDevice.PrintDeviceStr(); }
    /// To be called when the system's devices have changed.
    void DoDevicesChanged();

    /// The samples that a cRecordedBlockMessage announces, however long it has waited. Nothing if they belong to an
    /// earlier recording.
    std::optional<tAudioBlock> TakeRecordedBlock(int aBlockNumber);

    /// While this is set, pitch is detected on the stream's thread and no message is posted.
    void SetOnPitchData(tPitchNotifyEvent aEvent);
    const tPitchNotifyEvent& OnPitchData() const { return fOnPitchData; }
    /// The level in dB after each block, and cSilentLevel at a stop. It falls by 2 dB a block at most. One slot for
    /// each meter that may show at the same time: the exercise screen's, the microphone setup's and the preferences'.
    tIntegerNotifyEvent OnPeakMeter1;
    tIntegerNotifyEvent OnPeakMeter2;
    tIntegerNotifyEvent OnPeakMeter3;
    tNotifyEvent OnDevicesChanged;

    tAudioPitchDetect PitchDetect;
    tAudioRhythmDetect RhythmDetect;

private:
    void StartStream();
    void SetProcessingType(tAudioProcessingType aProcessingType);

    const tAudioDeviceInfoList& DeviceList();
    void ChooseDevice();
    void SetDevice(const tAudioDeviceInfo& aDevice);

    // On the stream's thread.
    void AddRecordedSamples(std::span<const float> aSamples);
    void ProcessCallback();
    int NextTimeStamp();
    void DetectPitch(int aTimeStamp);
    void PostBlock(int aTimeStamp);
    void SetPeakValue(int aLevel);

    void DeliverPitchData(const tArrayOfPitchData& aPitchList);

    std::optional<tAudioDeviceInfoList> fDeviceList;
    tAudioDeviceInfo fDevice;
    QString fUserChosenDeviceName;
    tPitchNotifyEvent fOnPitchData;

    std::atomic<tAudioProcessingType> fProcessingType = tAudioProcessingType::aptNone;
    std::atomic<bool> fHasPitchEvent = false;
    std::atomic<int> fPeakmeterDB = cSilentLevel;

    // The stream's thread has these to itself while it runs.
    tAudioBlock fBlock{};
    std::size_t fSamplesInBlock = 0;
    double fAvgTimeStamp = 0;
    bool fStopIt = false;

    /// Guards the two below.
    std::mutex fPostedLock;
    std::deque<tAudioBlock> fPostedBlocks;
    int fFirstPostedNumber = 0;

    tLifetime fLifetime;
    /// Renewed at each start, so that nothing queued by one recording acts on the next.
    tLifetime fRecording;
    std::unique_ptr<tAudioStream> fStream;
};

extern std::unique_ptr<tAudioInputProcess> gAudioInput;
/// The ordinal of the exercise that started the input; 0 for none.
extern int gAudioInputExerciseIndex;

bool StartAudioInput(int aExerciseIndex, tAudioProcessingType aProcessingType);
void StopAudioInput();

} // namespace velkora
