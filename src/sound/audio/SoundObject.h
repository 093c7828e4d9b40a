#pragma once

#include "sound/audio/Wave.h"

#include <atomic>
#include <memory>
#include <utility>

namespace velkora {

/// A decoded sound. It never changes, so any thread may read it.
class tSoundObject {
public:
    /// Data that cannot be read gives one silent sample. The rate is not converted: another one than the output's
    /// warns.
    tSoundObject(tStream& aStream, bool aRaw, QString aName);

    const QString& Name() const { return fName; }
    bool ValidData() const { return fValidData; }
    int ChannelCount() const { return fWave.ChannelCount; }
    /// In frames.
    int SampleCount() const { return int(fWave.Samples.size() / fWave.ChannelCount); }
    /// The last channel stands in for those that the sound lacks.
    int Sample(int aFrame, int aChannel) const
    {
        return fWave.Samples[std::size_t(aFrame) * ChannelCount() + std::min(aChannel, ChannelCount() - 1)];
    }

private:
    QString fName;
    bool fValidData = false;
    tWave fWave{.Samples = {0}};
};

using tSoundObjectPtr = std::shared_ptr<const tSoundObject>;

/// One playing of a sound. The output lets go of it at its end; a caller may keep it for as long as it likes.
struct tPlaylistObject {
    // Spelt out, because not every compiler makes an aggregate from parentheses, as `std::make_shared` needs.
    explicit tPlaylistObject(tSoundObjectPtr aSoundObject)
        : SoundObject(std::move(aSoundObject))
    {
    }

    const tSoundObjectPtr SoundObject;
    /// False while it is paused.
    std::atomic<bool> Playing = true;
    std::atomic<float> Volume = 1;
    /// The next frame to mix.
    std::atomic<int> Index = 0;
};

using tPlaylistObjectPtr = std::shared_ptr<tPlaylistObject>;

} // namespace velkora
