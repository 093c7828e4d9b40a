#pragma once

#include "sound/audio/IdleOutput.h"
#include "sound/audio/SoundObject.h"

#include <QStringList>

#include <map>
#include <mutex>

namespace velkora {

/// Mixes the sound that is not MIDI, such as feedback sounds and recorded answers, onto the default output. It starts
/// when it is first given a device name. Main thread only, but for RenderAudio.
class tAudioOutput {
public:
    /// The cached sound of that name, or null.
    tSoundObjectPtr GetPreloadSoundObject(const QString& aName) const;
    /// These decode and cache a sound unless it is cached already. Null for an empty name or a missing file.
    tSoundObjectPtr PreloadStream(tStream& aStream, const QString& aName);
    tSoundObjectPtr PreloadFile(const QString& aFileName);
    /// Also stops all that plays.
    void ClearCache();

    /// Null for no sound. While the output does not run, the entry is never heard.
    tPlaylistObjectPtr PlaySoundObject(const tSoundObjectPtr& aSoundObject);
    /// A sound for single use does not stay in the cache.
    tPlaylistObjectPtr PlayStream(tStream& aStream, const QString& aName, bool aSingleUse);
    tPlaylistObjectPtr PlayFile(const QString& aFileName, bool aSingleUse);
    /// Plays bare mono floats once.
    tPlaylistObjectPtr PlayRawStream(tStream& aStream, const QString& aName);

    /// An entry that is null or has ended is left alone.
    void Stop(const tPlaylistObjectPtr& aEntry);
    void StopAll();
    static void Pause(tPlaylistObject& aEntry) { aEntry.Playing = false; }
    static void Resume(tPlaylistObject& aEntry) { aEntry.Playing = true; }
    void PauseAll() { SetAllPlaying(false); }
    void ResumeAll() { SetAllPlaying(true); }

    /// 0 to 100. The gain is its square.
    int Volume() const;
    void SetVolume(int aVolume);

    /// Mixes the next interleaved stereo frames, and answers whether a sound is still under way. Runs on the stream's
    /// thread.
    bool RenderAudio(std::span<std::int16_t> aBuffer);

    /// The output always follows the system's default, so that is the only one listed.
    QStringList ListDevices() const;
    const QString& OutputDeviceName() const { return fDevice.Name; }
    /// Starts the output. Whatever name was stored, the only device to choose is the default one.
    void SetOutputDeviceName(const QString& aName);
    bool IsNoDevice() const { return fDevice.IsNoDevice(); }
    bool IsOutputBluetooth() const;
    QString PrintDeviceStr() const { return fDevice.PrintDeviceStr(); }
    /// To be called when the system's devices have changed.
    void DoDevicesChanged();

    /// Whether it runs afterwards. A failure is logged.
    bool StartAudio();
    void StopAudio();
    int BufferFrameCount() const { return fBufferFrameCount; }
    void SetBufferFrameCount(int aCount);

    /// After the output has moved to another device.
    tNotifyEvent OnDevicesChanged;

private:
    void SetAllPlaying(bool aPlaying);
    /// Whether the default device is another one than before.
    bool UpdateDevices();

    std::map<QString, tSoundObjectPtr> fSoundObjects;
    std::mutex fPlaylistLock;
    std::vector<tPlaylistObjectPtr> fPlaylist;
    std::atomic<float> fGain = 1;
    tAudioDeviceInfo fDevice;
    int fBufferFrameCount = 512;
    /// Last, so that it ends before what its callback uses.
    std::unique_ptr<tIdleOutput> fStream;
};

extern std::unique_ptr<tAudioOutput> gAudioOutput;

} // namespace velkora
