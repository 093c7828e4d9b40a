// The sub-commands that play a WAVE file into the microphone's analysis.

#include "Command.h"
#include "foundation/core/Numbers.h"
#include "foundation/settings/AudioSettings.h"
#include "sound/audio/AudioDef.h"
#include "sound/audio/Wave.h"
#include "sound/input/AudioInput.h"
#include "sound/platform/SoundPlatform.h"

#include <QCoreApplication>

#include <cstdio>

namespace velkora::probe {
namespace {

/// A sound card whose one input gives what it is told to.
class tFileMicrophone final : public tAudioSystem {
public:
    tAudioDeviceInfoList Devices(tAudioDirection) override { return {{"File", 1}}; }
    // Playing is not supported: the caller gets a null stream.
    std::unique_ptr<tAudioStream> Play(const tAudioStreamRequest&, tRenderCallback) override { return nullptr; }
    std::unique_ptr<tAudioStream> Record(const tAudioStreamRequest&, tCaptureCallback aCapture) override
    {
        // Keeps the callback instead of starting a device, so that Pitch can hand over the blocks
        // itself, at its own pace.
        Capture = std::move(aCapture);
        return std::make_unique<tAudioStream>();
    }

    // Empty until Record is called, so no block may be passed to it before then.
    tCaptureCallback Capture;
};

/// Also switches to the file's sample rate. Silence fills the last block.
std::vector<tAudioBlock> ReadBlocks(const QString& aPath)
{
    QFile lFile(aPath);
    const std::optional<tWave> lWave = lFile.open(QIODevice::ReadOnly) ? ReadWave(lFile) : std::nullopt;
    if (!lWave)
        throw tBadInput(aPath + " cannot be read as a WAVE file of 16-bit or float samples");
    // The setting has to change before the check below, which compares the file with the rate now
    // in force. A file at 22050 Hz turns the setting off and then fails against 44100.
    SetAudioSetting(tAudioDefSetting::adsSamplerate48000, lWave->SampleRate == 48000);
    if (lWave->ChannelCount != 1 || lWave->SampleRate != tAudioDef::SampleRate())
        throw tBadInput(aPath + " is not mono at 44100 or 48000 Hz");

    constexpr float cFullScale = 32768;
    // Rounds up, so that samples left over after the last full block get a block of their own; a
    // file without samples gives no blocks.
    std::vector<tAudioBlock> lBlocks((lWave->Samples.size() + cAudioBlockSize - 1) / cAudioBlockSize);
    // Dividing by 32768 brings the samples to the range around 1: 16384 becomes 0.5 and -32768
    // becomes -1.
    for (std::size_t lIndex = 0; lIndex < lWave->Samples.size(); ++lIndex)
        lBlocks[lIndex / cAudioBlockSize][lIndex % cAudioBlockSize] = lWave->Samples[lIndex] / cFullScale;
    return lBlocks;
}

double Milliseconds(std::size_t aSamples)
{
    // Uses the rate that ReadBlocks has set, so it is right for the file once that has run: 480
    // samples are 10 ms at 48000 Hz.
    return 1000.0 * double(aSamples) / tAudioDef::SampleRate();
}

void Pitch(const QStringList& aArguments)
{
    const std::vector<tAudioBlock> lBlocks = ReadBlocks(aArguments[0]);
    auto lSystem = std::make_unique<tFileMicrophone>();
    // The reference is taken before the pointer is moved into the platform. The object itself
    // stays where it is, so the loop below can still reach it.
    const tFileMicrophone& lMicrophone = *lSystem;
    const tSoundPlatform lPlatform(std::move(lSystem), nullptr);

    // A window is two steps long, so its centre is where its latest step begins.
    std::size_t lStepStart = 0;
    tAudioInputProcess lInput;
    lInput.SetOnPitchData([&](const tArrayOfPitchData& aItems) {
        for (const tPitchData& lItem : aItems) {
            // A step with a closed trigger still gets its line, with 0.00 as the frequency. The
            // time is printed before the step's length is added, so the first line is at 0.0.
            std::printf("%.1f,%.2f\n", Milliseconds(lStepStart), lItem.TriggerIsOpen ? lItem.Frequency : 0.0);
            lStepStart += lItem.Audio.size();
        }
    });
    lInput.Start(tAudioProcessingType::aptPitchRealTime);
    for (const tAudioBlock& lBlock : lBlocks) {
        lMicrophone.Capture(lBlock);
        // No event loop runs here, so events that the block caused to be posted are delivered by
        // this call, before the next block goes in.
        QCoreApplication::sendPostedEvents();
    }
}

void Claps(const QStringList& aArguments)
{
    tAudioRhythmDetect lDetector;
    if (aArguments.size() > 1) {
        bool lIsNumber = false;
        const int lSensitivity = aArguments[1].toInt(&lIsNumber);
        // toInt gives 0 for text that is not a number, and 0 is a valid sensitivity, so the flag
        // must be tested too.
        if (!lIsNumber || !InRange(lSensitivity, 0, tAudioRhythmDetect::cMaxClapSensitivity))
            throw tBadInput("the sensitivity is a number from 0 to 6");
        lDetector.SetClapSensitivity(lSensitivity);
    }
    lDetector.OnClapDetected1 = [](int aTime) { std::printf("%d\n", aTime); };

    // The detector allows half a block for the delay of a sound card, which a file does not have.
    const std::vector<tAudioBlock> lBlocks = ReadBlocks(aArguments[0]);
    // Read after ReadBlocks, which may have changed the sample rate that these parameters belong
    // to.
    const tSampleRateParameters lParameters = tAudioDef::GetSampleRateParameters();
    const int lStampOffset = lParameters.BufferLength + lParameters.SubBufferLength;
    // The stamp is the block's start in the file, rounded to whole milliseconds, plus the offset:
    // a block that starts at sample 4410 of a 44100 Hz file is stamped 100 + lStampOffset.
    for (std::size_t lIndex = 0; lIndex < lBlocks.size(); ++lIndex)
        lDetector.Findclap(lBlocks[lIndex], Round(Milliseconds(lIndex * cAudioBlockSize)) + lStampOffset);
    // Delivers what is still posted while lDetector exists.
    QCoreApplication::sendPostedEvents();
}

const bool cRegistered = Register({"pitch", "FILE.wav", Pitch}) && Register({"claps", "FILE.wav [SENSITIVITY]", Claps});

} // namespace
} // namespace velkora::probe
