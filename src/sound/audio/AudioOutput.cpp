/*
 * Keeps decoded sounds in a cache by name and mixes those being played into the output stream's
 * buffer. The Play methods end in PlaySoundObject, which adds an entry to the playlist and wakes
 * the stream; the stream's thread then calls RenderAudio, which moves each playing entry on and
 * drops it at its end. Both threads share the playlist, which is touched only under fPlaylistLock,
 * while the gain and an entry's changing fields are atomic. When the default device changes, the
 * old stream ends before another one starts.
 */
#include "sound/audio/AudioOutput.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "sound/audio/AudioDef.h"
#include "sound/audio/AudioDevice.h"
#include "sound/platform/SoundPlatform.h"

#include <QFile>

namespace velkora {
namespace {

constexpr int cFullVolume = 100;

tSoundObjectPtr ReadSoundFile(const QString& aFileName)
{
    QFile lFile(aFileName);
    if (!Check(lFile.open(QIODevice::ReadOnly), "_WARNINTERNAL_tSoundObject.Create: cannot open %s", aFileName))
        return nullptr;
    return std::make_shared<tSoundObject>(lFile, false, aFileName);
}

tAudioDeviceInfo DefaultOutput()
{
    return tAudioDevice::GetDefaultDeviceInfo(tAudioDirection::adOutput);
}

/// Adds the entry's next frames to the buffer. False when that was the end of its sound.
bool MixInto(std::span<std::int16_t> aBuffer, tPlaylistObject& aEntry, float aGain)
{
    constexpr int cChannels = tAudioDef::cOutputChannelCount;
    const tSoundObject& lSound = *aEntry.SoundObject;
    const float lGain = aGain * aEntry.Volume;
    const int lStart = aEntry.Index;
    // The sound may end inside the buffer: with 512 frames to fill and Index at 600 of 1000, only
    // 400 frames are mixed, Index becomes 1000 and the answer is false.
    const int lFrameCount = std::min(int(aBuffer.size()) / cChannels, lSound.SampleCount() - lStart);
    for (int lIndex = 0; lIndex < lFrameCount * cChannels; ++lIndex) {
        const int lSample = lSound.Sample(lStart + lIndex / cChannels, lIndex % cChannels);
        aBuffer[lIndex] = Round<std::int16_t>(aBuffer[lIndex] + lGain * float(lSample));
    }
    aEntry.Index = lStart + lFrameCount;
    return aEntry.Index < lSound.SampleCount();
}

} // namespace

std::unique_ptr<tAudioOutput> gAudioOutput;

tSoundObjectPtr tAudioOutput::GetPreloadSoundObject(const QString& aName) const
{
    const auto lFound = fSoundObjects.find(aName);
    return lFound == fSoundObjects.end() ? nullptr : lFound->second;
}

tSoundObjectPtr tAudioOutput::PreloadStream(tStream& aStream, const QString& aName)
{
    // The stream is read only when the name is new. Data that cannot be decoded is cached too, as
    // the silent sample that tSoundObject falls back on.
    if (!aName.isEmpty() && !GetPreloadSoundObject(aName))
        fSoundObjects[aName] = std::make_shared<tSoundObject>(aStream, false, aName);
    return GetPreloadSoundObject(aName);
}

tSoundObjectPtr tAudioOutput::PreloadFile(const QString& aFileName)
{
    // A file that cannot be opened leaves a null in the cache, which counts as not cached, so the
    // next call tries again.
    if (!aFileName.isEmpty() && !GetPreloadSoundObject(aFileName))
        fSoundObjects[aFileName] = ReadSoundFile(aFileName);
    return GetPreloadSoundObject(aFileName);
}

void tAudioOutput::ClearCache()
{
    StopAll();
    fSoundObjects.clear();
}

tPlaylistObjectPtr tAudioOutput::PlaySoundObject(const tSoundObjectPtr& aSoundObject)
{
    if (!aSoundObject)
        return nullptr;
    auto lEntry = std::make_shared<tPlaylistObject>(aSoundObject);
    // Sounds that waited for a device would all burst out together when one is plugged in.
    if (fStream) {
        {
            // The entry must be in the list before Wake, so that the first period finds it. The
            // lock is released by then, because RenderAudio needs it on the stream's thread.
            const std::scoped_lock lLock(fPlaylistLock);
            fPlaylist.push_back(lEntry);
        }
        fStream->Wake();
    }
    return lEntry;
}

tPlaylistObjectPtr tAudioOutput::PlayStream(tStream& aStream, const QString& aName, bool aSingleUse)
{
    return PlaySoundObject(aSingleUse ? std::make_shared<tSoundObject>(aStream, false, aName)
                                      : PreloadStream(aStream, aName));
}

tPlaylistObjectPtr tAudioOutput::PlayFile(const QString& aFileName, bool aSingleUse)
{
    return PlaySoundObject(aSingleUse ? ReadSoundFile(aFileName) : PreloadFile(aFileName));
}

tPlaylistObjectPtr tAudioOutput::PlayRawStream(tStream& aStream, const QString& aName)
{
    return PlaySoundObject(std::make_shared<tSoundObject>(aStream, true, aName));
}

void tAudioOutput::Stop(const tPlaylistObjectPtr& aEntry)
{
    const std::scoped_lock lLock(fPlaylistLock);
    std::erase(fPlaylist, aEntry);
}

void tAudioOutput::StopAll()
{
    const std::scoped_lock lLock(fPlaylistLock);
    fPlaylist.clear();
}

void tAudioOutput::SetAllPlaying(bool aPlaying)
{
    const std::scoped_lock lLock(fPlaylistLock);
    for (const tPlaylistObjectPtr& lEntry : fPlaylist)
        lEntry->Playing = aPlaying;
}

int tAudioOutput::Volume() const
{
    // Undoes the square in SetVolume: 50 gives a share of 0.5 and a gain of 0.25, whose root times
    // 100 is 50 again.
    return Round(std::sqrt(fGain) * cFullVolume);
}

void tAudioOutput::SetVolume(int aVolume)
{
    const float lShare = float(aVolume) / cFullVolume;
    fGain = lShare * lShare;
}

bool tAudioOutput::RenderAudio(std::span<std::int16_t> aBuffer)
{
    std::ranges::fill(aBuffer, 0);
    const std::scoped_lock lLock(fPlaylistLock);
    // Ended entries are only set to null here and erased after the loop, because erasing inside it
    // would invalidate its iterators. Paused entries stay in the list, so they keep the answer
    // true.
    for (tPlaylistObjectPtr& lEntry : fPlaylist)
        if (lEntry->Playing && !MixInto(aBuffer, *lEntry, fGain))
            lEntry.reset();
    std::erase(fPlaylist, nullptr);
    return !fPlaylist.empty();
}

QStringList tAudioOutput::ListDevices() const
{
    const tAudioDeviceInfo lDevice = DefaultOutput();
    return lDevice.IsNoDevice() ? QStringList() : QStringList{lDevice.Name};
}

void tAudioOutput::SetOutputDeviceName(const QString&)
{
    UpdateDevices();
}

bool tAudioOutput::IsOutputBluetooth() const
{
    return tAudioDevice::IsDefaultOutputBluetooth();
}

void tAudioOutput::DoDevicesChanged()
{
    if (UpdateDevices())
        Fire(OnDevicesChanged);
}

bool tAudioOutput::UpdateDevices()
{
    const QString lOldName = std::exchange(fDevice, DefaultOutput()).Name;
    const bool lMoved = fDevice.Name != lOldName;
    if (lMoved)
        StopAudio();
    // Also needed when the name is the same, since the output may not be running yet; a running
    // stream is left as it is.
    StartAudio();
    return lMoved;
}

bool tAudioOutput::StartAudio()
{
    if (!fStream && !IsNoDevice())
        Guarded(omtExceptionInternal, "tAudioOutput.StartAudio", [&] {
            fStream = std::make_unique<tIdleOutput>(
                tAudioStreamRequest{fDevice.Name, tAudioDef::SampleRate(), fBufferFrameCount},
                [this](std::span<std::int16_t> aBuffer) { return RenderAudio(aBuffer); });
        });
    return fStream != nullptr;
}

void tAudioOutput::StopAudio()
{
    fStream.reset();
}

void tAudioOutput::SetBufferFrameCount(int aCount)
{
    // StartAudio does nothing while a stream exists, so the new size needs a new one. The playlist
    // is kept, and its entries go on from their Index.
    StopAudio();
    fBufferFrameCount = aCount;
    StartAudio();
}

} // namespace velkora
