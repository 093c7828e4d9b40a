/*
 * Keeps one tStreamData per open stream in a list; the tFakeStream handed to the caller refers to
 * its entry and erases it when destroyed. Play fills in only Render and Record only Capture, which
 * is how the other methods tell outputs from inputs. Callbacks run inside Listen and Feed on the
 * caller's thread, or in RunStream on a thread per stream after RunOnThreads.
 */
#include "support/sound/FakeAudioSystem.h"

#include "foundation/core/Exception.h"

namespace velkora::test {

namespace {

/// Neither a period of the sampler nor one of the microphone.
constexpr std::size_t cPiece = 750;

} // namespace

class tFakeAudioSystem::tFakeStream final : public tAudioStream {
public:
    tFakeStream(tFakeAudioSystem& aSystem, std::list<tStreamData>::iterator aData)
        : fSystem(aSystem)
        , fData(aData)
    {
        if (aSystem.fOnThreads)
            fThread = std::jthread([this](const std::stop_token& aStop) { fSystem.RunStream(aStop, *fData); });
    }

    /// Like a real stream, it waits for its callback.
    ~tFakeStream() override
    {
        // Assigning an empty jthread requests a stop and joins, so the thread no longer reads the
        // entry when it is erased. Left to the member's own destructor, the join would come after
        // the erasure.
        fThread = {};
        fSystem.fStreams.erase(fData);
    }

    void SetPaused(bool aPaused) override { fData->Paused = aPaused; }

private:
    // Used by the thread and the destructor, so each stream must be destroyed before the system.
    tFakeAudioSystem& fSystem;
    // A list iterator stays valid while other streams open and close.
    std::list<tStreamData>::iterator fData;
    std::jthread fThread;
};

tFakeAudioSystem::~tFakeAudioSystem() = default;

void tFakeAudioSystem::RunOnThreads(std::vector<float> aInputSignal)
{
    // The flag is read when a stream is constructed, so this call must come before the streams are
    // opened. Their threads read the signal without a lock.
    fOnThreads = true;
    fInputSignal = std::move(aInputSignal);
}

void tFakeAudioSystem::RunStream(const std::stop_token& aStop, const tStreamData& aStream)
{
    // Stereo, interleaved: 750 frames of two samples.
    std::vector<std::int16_t> lBuffer(2 * cPiece);
    std::span<const float> lSignal = fInputSignal;
    for (std::size_t lStart = 0; !aStop.stop_requested(); std::this_thread::yield()) {
        // A paused stream still yields and checks for a stop, and keeps its place in the signal.
        if (aStream.Paused)
            continue;
        if (aStream.Render) {
            aStream.Render(lBuffer);
        } else if (!lSignal.empty()) {
            // The last piece is cut at the end of the signal and the next starts over: 1000
            // samples arrive as 750, 250, 750 and so on.
            const std::size_t lCount = std::min(cPiece, lSignal.size() - lStart);
            aStream.Capture(lSignal.subspan(lStart, lCount));
            lStart = (lStart + lCount) % lSignal.size();
        }
        ++fCallbackCount;
    }
}

void tFakeAudioSystem::SetInputs(const QStringList& aNames)
{
    fInputs = aNames;
    Fire(OnDevicesChanged);
}

void tFakeAudioSystem::SetOutputs(const QStringList& aNames)
{
    // The new list is in place before either event fires. Going from A, B to A fires only
    // OnDevicesChanged; going to B, A fires both. An empty list counts as a default with an empty
    // name.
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
        // The buffer is shared by the streams and not cleared between them, so each renderer must
        // fill all of it.
        lStream.Render(lBuffer);
        for (int lFrame = 0; lFrame < aFrameCount; ++lFrame)
            lHeard[lFrame] += lBuffer[2 * lFrame] / 32768.0f;
    }
    return lHeard;
}

void tFakeAudioSystem::Feed(std::span<const float> aSamples)
{
    // 2000 samples go out as 750, 750 and 500, each piece to all streams before the next.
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
    // The numbers are positions counted from 1, so a device's number can change with the list.
    for (const QString& lName : aDirection == tAudioDirection::adInput ? fInputs : fOutputs)
        lDevices.push_back({lName, std::uint32_t(lDevices.size() + 1)});
    return lDevices;
}

std::unique_ptr<tAudioStream> tFakeAudioSystem::Play(const tAudioStreamRequest& aRequest, tRenderCallback aRender)
{
    return Open(aRequest.DeviceName, std::move(aRender), {});
}

std::unique_ptr<tAudioStream> tFakeAudioSystem::Record(const tAudioStreamRequest& aRequest, tCaptureCallback aCapture)
{
    return Open(aRequest.DeviceName, {}, std::move(aCapture));
}

std::unique_ptr<tAudioStream> tFakeAudioSystem::Open(QString aDeviceName, tRenderCallback aRender,
                                                     tCaptureCallback aCapture)
{
    // Checked before an entry is added, so a refused stream leaves nothing in fStreams.
    if (Busy || !(aRender ? fOutputs : fInputs).contains(aDeviceName))
        Raise("%s is busy or gone", aDeviceName);
    tStreamData& lData = fStreams.emplace_back();
    lData.DeviceName = std::move(aDeviceName);
    lData.Render = std::move(aRender);
    lData.Capture = std::move(aCapture);
    // Comes last because the constructor may start a thread that reads the entry at once.
    return std::make_unique<tFakeStream>(*this, std::prev(fStreams.end()));
}

} // namespace velkora::test
