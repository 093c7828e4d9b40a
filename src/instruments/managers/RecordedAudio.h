#pragma once

#include "foundation/time/Timer.h"

#include <QByteArray>

#include <memory>
#include <span>

namespace velkora {

struct tPlaylistObject;

/// The sound of a sung answer, as it came from the microphone.
class tRecordedAudio {
public:
    tRecordedAudio();
    ~tRecordedAudio();

    void Clear() { fSamples.clear(); }
    void Append(std::span<const float> aSamples);
    /// In milliseconds.
    int Duration() const;

    /// Stops all other sound of `gAudioOutput`.
    void Play();
    void Stop();
    bool IsPlaying() const { return fPlaybackTimer.Enabled(); }

    /// As a WAV file; without a path, in the export folder under the present date and time.
    void Save(bool aAskFirst, QString aFilePath) const;

    /// Not after `Stop`, but at once when there is nothing to play.
    tNotifyEvent OnPlaybackEnd;

private:
    QByteArray fSamples;
    std::shared_ptr<tPlaylistObject> fPlaylistEntry;
    tTimer fPlaybackTimer;
};

} // namespace velkora
