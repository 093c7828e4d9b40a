#pragma once

#include "sound/platform/AudioSystem.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

namespace velkora::test {

/// Sound cards without a thread: their streams run when the test plays or listens, unless `RunOnThreads` gives each
/// stream a thread of its own, as real devices have.
class tFakeAudioSystem final : public tAudioSystem {
public:
    ~tFakeAudioSystem() override;

    /// From now on every stream calls back on a thread of its own, over and over until it is paused or ends: an output
    /// renders into nowhere, and an input hears the signal again and again. `Listen` and `Feed` are then not to be
    /// used.
    void RunOnThreads(std::vector<float> aInputSignal);
    /// The callbacks made on those threads so far.
    int CallbackCount() const { return fCallbackCount; }

    /// These replace the devices of one direction, the default first, and announce the change.
    void SetInputs(const QStringList& aNames);
    void SetOutputs(const QStringList& aNames);

    /// The next frames of all output streams together, left channel, in -1..1.
    std::vector<float> Listen(int aFrameCount);
    /// Hands samples to the input streams, in pieces that never match a block.
    void Feed(std::span<const float> aSamples);

    /// The device of each running stream.
    QStringList DevicesInUse() const;
    /// The device of each output stream that is not paused.
    QStringList DevicesPlaying() const;

    tAudioDeviceInfoList Devices(tAudioDirection aDirection) override;
    std::unique_ptr<tAudioStream> Play(const tAudioStreamRequest& aRequest, tRenderCallback aRender) override;
    std::unique_ptr<tAudioStream> Record(const tAudioStreamRequest& aRequest, tCaptureCallback aCapture) override;
    tAudioInputPermission RecordPermission() const override { return Permission; }

    tAudioInputPermission Permission = tAudioInputPermission::aipGranted;
    /// While set, no stream opens.
    bool Busy = false;

private:
    struct tStreamData {
        QString DeviceName;
        tRenderCallback Render;
        tCaptureCallback Capture;
        /// Set from any thread but the stream's own.
        std::atomic<bool> Paused = false;
    };
    class tFakeStream;

    std::unique_ptr<tAudioStream> Open(QString aDeviceName, tRenderCallback aRender, tCaptureCallback aCapture);
    void RunStream(const std::stop_token& aStop, const tStreamData& aStream);

    QStringList fInputs;
    QStringList fOutputs;
    std::list<tStreamData> fStreams;
    bool fOnThreads = false;
    std::vector<float> fInputSignal;
    std::atomic<int> fCallbackCount = 0;
};

} // namespace velkora::test
