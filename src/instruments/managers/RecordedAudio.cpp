/*
 * Collects microphone samples as raw float bytes, plays them back and writes them to a WAV file.
 * Playback has two halves: the audio output plays the stream, while a one-shot timer of the same
 * length decides when it counts as finished. The state of playing is therefore that of the timer
 * and not of the output. Every start goes through `Stop` first, so at most one playlist entry is
 * held at a time.
 */
#include "instruments/managers/RecordedAudio.h"

#include "foundation/core/Format.h"
#include "foundation/core/Numbers.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "foundation/streams/Stream.h"
#include "foundation/time/Clock.h"
#include "sound/audio/AudioDef.h"
#include "sound/audio/AudioOutput.h"

#include <QDateTime>

namespace velkora {

namespace {

/// The user is told of a failure.
void WriteWavFile(const QByteArray& aSamples, const QString& aFilePath)
{
    tMemoryStream lStream(aSamples);
    tAudioDef::SaveAudioStreamToWavFile(lStream, aFilePath, false);
}

} // namespace

tRecordedAudio::tRecordedAudio()
{
    fPlaybackTimer.OnTimer = [this] {
        // Stopping comes first, so a handler of `OnPlaybackEnd` finds `IsPlaying` false and may
        // start the next playback.
        Stop();
        Fire(OnPlaybackEnd);
    };
}

tRecordedAudio::~tRecordedAudio()
{
    Stop();
}

void tRecordedAudio::Append(std::span<const float> aSamples)
{
    fSamples.append(QByteArrayView(std::as_bytes(aSamples)));
}

int tRecordedAudio::Duration() const
{
    // The buffer counts bytes, four to a float. At 44100 samples per second, 88200 bytes are 22050
    // samples and give 500.
    const double lSampleCount = static_cast<double>(fSamples.size()) / sizeof(float);
    return Round(lSampleCount * cMillisecondsPerSecond / tAudioDef::SampleRate());
}

void tRecordedAudio::Play()
{
    Stop();
    if (gAudioOutput)
        gAudioOutput->StopAll();
    // A recording that rounds to 0 ms counts as empty. The event then fires before `Play` returns,
    // so callers must be ready for it.
    if (!gAudioOutput || Duration() <= 0) {
        Fire(OnPlaybackEnd);
        return;
    }
    tMemoryStream lStream(fSamples);
    fPlaylistEntry = gAudioOutput->PlayRawStream(lStream, "tMngrPitch.PlayRecordedAudioStream");
    fPlaybackTimer.StartOnce(Duration());
}

void tRecordedAudio::Stop()
{
    fPlaybackTimer.Stop();
    // The entry is cleared before the output is called, so a second `Stop` does nothing. The
    // destructor also comes here, possibly when the output is already gone.
    if (const auto lEntry = std::exchange(fPlaylistEntry, nullptr); lEntry && gAudioOutput)
        gAudioOutput->Stop(lEntry);
}

void tRecordedAudio::Save(bool aAskFirst, QString aFilePath) const
{
    if (aFilePath.isEmpty())
        aFilePath = gPath.GetDefaultExportPath()
                    + OSFormat("Recording_%s.wav", ToQDateTime(Now()).toString("yyyy_MM_dd_HH_mm_ss"));
    if (!aAskFirst) {
        WriteWavFile(fSamples, aFilePath);
        return;
    }
    // By the time of the answer the next recording may have begun.
    OSAskQuestion(omtGeneral, "Save recording?", aFilePath, {mbYes, mbNo}, mtConfirmation,
                  [lSamples = fSamples, aFilePath](tModalResult aAnswer) {
                      if (aAnswer == mrYes)
                          WriteWavFile(lSamples, aFilePath);
                  });
}

} // namespace velkora
