#include "support/sound/FakeAudioSystem.h"

#include "foundation/core/Exception.h"

namespace velkora::test {

class tFakeAudioSystem::tFakeStream final : public tAudioStream {
public:
    tFakeStream(std::list<tStreamData>& aStreams, tStreamData aData)
        : fStreams(aStreams)
        , fData(aStreams.insert(aStreams.end(), std::move(aData)))
    {
    }
    ~tFakeStream() override { fStreams.erase(fData); }

    void SetPaused(bool aPaused) override { fData->Paused = aPaused; }

private:
    std::list<tStreamData>& fStreams;
    std::list<tStreamData>::iterator fData;
};

void tFakeAudioSystem::SetInputs(const QStringList& aNames)
{
    fInputs = aNames;
    Fire(OnDevicesChanged);
}

void tFakeAudioSystem::SetOutputs(const QStringList& aNames)
{
    if (std::exchange(fOutputs, aNames).value(0) != aNames.value(0))
        Fire(OnDefaultOutputChanged);
    Fire(OnDevicesChanged);
}

std::vector<float> tFakeAudioSystem::Listen(int aFrameCount)
{
    std::vector<float> lHeard(aFrameCount);
    std::vector<std::int16_t> lBuffer(2 * aFrameCount);
    for (const tStreamData& lStream : fStreams) {
        if (!lStream.Render || lStream.Paused)
            continue;
        lStream.Render(lBuffer);
        for (int lFrame = 0; lFrame < aFrameCount; ++lFrame)
            lHeard[lFrame] += lBuffer[2 * lFrame] / 32768.0f;
    }
    return lHeard;
}

void tFakeAudioSystem::Feed(std::span<const float> aSamples)
{
    constexpr std::size_t cPiece = 750;
    for (std::size_t lStart = 0; lStart < aSamples.size(); lStart += cPiece)
        for (const tStreamData& lStream : fStreams)
            Fire(lStream.Capture, aSamples.subspan(lStart, std::min(cPiece, aSamples.size() - lStart)));
}

QStringList tFakeAudioSystem::DevicesInUse() const
{
    QStringList lNames;
    for (const tStreamData& lStream : fStreams)
        lNames << lStream.DeviceName;
    return lNames;
}

QStringList tFakeAudioSystem::DevicesPlaying() const
{
    QStringList lNames;
    for (const tStreamData& lStream : fStreams)
        if (lStream.Render && !lStream.Paused)
            lNames << lStream.DeviceName;
    return lNames;
}

tAudioDeviceInfoList tFakeAudioSystem::Devices(tAudioDirection aDirection)
{
    tAudioDeviceInfoList lDevices;
    for (const QString& lName : aDirection == tAudioDirection::adInput ? fInputs : fOutputs)
        lDevices.push_back({lName, std::uint32_t(lDevices.size() + 1)});
    return lDevices;
}

std::unique_ptr<tAudioStream> tFakeAudioSystem::Play(const tAudioStreamRequest& aRequest, tRenderCallback aRender)
{
    return Open({.DeviceName = aRequest.DeviceName, .Render = std::move(aRender)});
}

std::unique_ptr<tAudioStream> tFakeAudioSystem::Record(const tAudioStreamRequest& aRequest, tCaptureCallback aCapture)
{
    return Open({.DeviceName = aRequest.DeviceName, .Capture = std::move(aCapture)});
}

std::unique_ptr<tAudioStream> tFakeAudioSystem::Open(tStreamData aData)
{
    if (Busy || !(aData.Render ? fOutputs : fInputs).contains(aData.DeviceName))
        Raise("%s is busy or gone", aData.DeviceName);
    return std::make_unique<tFakeStream>(fStreams, std::move(aData));
}

} // namespace velkora::test
