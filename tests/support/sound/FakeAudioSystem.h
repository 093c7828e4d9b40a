#pragma once

#include "sound/platform/AudioSystem.h"

#include <list>

namespace velkora::test {

/// Sound cards without a thread: their streams run when the test plays or listens.
class tFakeAudioSystem final : public tAudioSystem {
public:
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
        bool Paused = false;
    };
    class tFakeStream;

    std::unique_ptr<tAudioStream> Open(tStreamData aData);

    QStringList fInputs;
    QStringList fOutputs;
    std::list<tStreamData> fStreams;
};

} // namespace velkora::test
