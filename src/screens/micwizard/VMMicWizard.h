#pragma once

#include "foundation/core/CircularBuffer.h"
#include "foundation/core/Events.h"
#include "foundation/core/Owner.h"
#include "foundation/types/PitchData.h"
#include "foundation/types/Windows.h"
#include "sound/platform/AudioSystem.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velkora {

class tStablePitchDetect;
enum class tMicWizardConfigMode : std::uint8_t;

/// What the microphone setup does, without its controls. It runs the global audio input from `Start` to `Close`:
/// for singing it waits for a steady tone, for clapping for four evenly spaced claps, and it tells its panel what
/// to show. All runs on the main thread.
class tVMMicWizard {
public:
    static constexpr int cClapCount = 4;
    static constexpr int cLedCount = 40;
    /// How long after a success the panel stays, so that its check mark is seen.
    static constexpr int cDelayPerFactor = 600;
    static constexpr int cBaseCloseDelay = 50;

    tVMMicWizard();
    ~tVMMicWizard();
    tVMMicWizard(const tVMMicWizard&) = delete;
    tVMMicWizard& operator=(const tVMMicWizard&) = delete;

    /// Shows the panel through the callback and starts listening. Cancels what a previous `Close` still had to do.
    void Start(bool aPercussive, bool aSetActiveWhenClosed, tMicWizardConfigMode aMode,
               tShowWindowAction aShowWindowAction);
    /// Stops listening and hides the panel; the rest follows `aDelayFactor` × 600 + 50 ms later. Only the first call
    /// after a `Start` acts, since reports that were queued before may still arrive.
    void Close(int aDelayFactor);
    /// Between `Start` and `Close`.
    bool IsOpen() const { return fIsOpen; }

    bool IsPercussiveMode() const { return fIsPercussiveMode; }
    bool SetActiveWhenClosed() const { return fSetActiveWhenClosed; }
    tMicWizardConfigMode ConfigMode() const { return fConfigMode; }
    /// Whether the second page, with the device and the meters, shows.
    bool ShowsDetails() const { return fShowsDetails; }
    /// The first page asks for help, which moves to the second.
    void ShowDetails();

    /// `Label_SubTitle`: a missing permission or a device that does not open, else what the check is for.
    QString StatusText() const;
    /// The status line tells of a problem: a permission or a device.
    bool StatusIsProblem() const;
    QString AskForActionText() const;
    /// A heading of the instructions with what it stands over.
    struct tStepsSection {
        QString Heading;
        QString Body;
    };
    /// The instructions of the second page.
    std::vector<tStepsSection> StepsSections() const;
    /// The same as one text: each heading on a line of its own, and a blank line between the sections.
    QString StepsText() const;
    QString SkipText() const;
    bool Succeeded() const { return fSucceeded; }

    /// The names of the input devices, and the one in use; empty without any.
    QStringList DeviceNames() const;
    QString CurrentDevice() const;
    /// Moves the input to that device and remembers the one that opened.
    void ChooseDevice(const QString& aName);

    int ClapSensitivity() const;
    void SetClapSensitivity(int aSensitivity);
    /// The lamp that the last clap lit, 0 to 3; -1 for none.
    int CurrentClapLamp() const { return fCurrentClapLamp; }

    static bool CanOpenSoundSettings();
    void OpenSoundSettings() const;

    /// The number of lit LEDs for an input level in dB.
    static int LedValue(int aLevelDB);
    /// Whether the claps, oldest first, are evenly spaced at a pace that can be clapped. Needs at least three.
    static bool ClapsAreEven(const tCircularBuffer<int>& aTimes);

    // The reports of the audio input, on the main thread. Public so that the panel's tests can feed them.
    void DoPeakLevel(int aLevelDB);
    void DoPitchData(const tArrayOfPitchData& aPitchList);
    void DoClapDetected(int aTimeStamp);
    void DoPermissionCompleted(tAudioInputPermission aPermission);
    void DoDevicesChanged();

    // For the panel.
    /// The LEDs to light and the level in dB.
    std::function<void(int aLeds, int aLevelDB)> OnLevelChanged;
    /// The sung tone with its octave and its frequency, or "--" and nothing.
    std::function<void(const QString& aTone, const QString& aFrequency)> OnPitchChanged;
    /// The lamp that lights, and a clap for the microphone.
    tIntegerNotifyEvent OnClapLamp;
    /// A steady tone or even claps were heard: the check mark shows.
    tNotifyEvent OnSuccess;
    /// The status line, the request or the device list changed.
    tNotifyEvent OnTextsChanged;
    tNotifyEvent OnDevicesChanged;
    /// The delayed part of `Close`: the panel may go.
    tNotifyEvent OnClosed;
    /// Whether another screen has come over the exercise since `Close`, which then stays paused for that screen.
    std::function<bool()> IsExerciseCovered;

private:
    void Subscribe();
    void Unsubscribe();
    void StartListening();
    void ShowPitch(int aTimeStamp);
    void CloseDelayed();

    tShowWindowAction fShowWindowAction;
    bool fIsOpen = false;
    bool fIsPercussiveMode = false;
    bool fSetActiveWhenClosed = false;
    bool fShowsDetails = false;
    bool fSucceeded = false;
    bool fHearsDeviceChanges = false;
    /// The input did not start although it is allowed.
    bool fStartFailed = false;
    tMicWizardConfigMode fConfigMode{};
    tAudioInputPermission fMicPermissionState = tAudioInputPermission::aipDidNotAskYet;
    std::unique_ptr<tStablePitchDetect> fStablePitchDetector;
    std::optional<int> fLastPitchShowedTimestamp;
    int fCurrentClapLamp = -1;
    tCircularBuffer<int> fClapTimeStamps{cClapCount};
    /// Subscriptions and the delayed part of `Close`; renewed by each `Start`.
    tLifetime fSession;
};

} // namespace velkora
