/*
 * Lists sound cards and opens streams on them through RtAudio, with PulseAudio tried first and
 * ALSA only when that shows no device. A watcher repeats the scan on its own thread and hands
 * changes to the main thread, where they become events. Opening a stream scans again under the
 * same lock, finds the device by name and passes its current index to a stream object, which
 * starts at once and forwards the library's buffers to the caller's callback.
 */
#include "foundation/core/Exception.h"
#include "sound/platform/DeviceWatcher.h"
#include "sound/platform/SystemDevices.h"

#include <QFileInfo>

#include <RtAudio.h>

namespace velkora {
namespace {

constexpr unsigned cInputChannels = 1;
constexpr unsigned cOutputChannels = 2;
/// How many callbacks' worth of sound the system may hold. Left to itself, a sound server takes two seconds.
constexpr unsigned cPeriodCount = 4;

/// An id is the library's index plus one, because 0 means no device.
struct tAudioListing {
    // An index means something only within this API, so a stream is opened with the API its
    // listing came from.
    RtAudio::Api Api = RtAudio::UNSPECIFIED;
    unsigned DeviceCount = 0;
    tAudioDeviceInfoList Inputs;
    tAudioDeviceInfoList Outputs;

    const tAudioDeviceInfoList& Of(tAudioDirection aDirection) const
    {
        return aDirection == tAudioDirection::adInput ? Inputs : Outputs;
    }
    bool operator==(const tAudioListing&) const = default;
};

tAudioListing ListDevices(RtAudio::Api aApi, const tAudioListing& aLast)
{
    RtAudio lAudio(aApi);
    lAudio.showWarnings(false);
    tAudioListing lListing{aApi, lAudio.getDeviceCount()};

    // ALSA describes a device by opening it, so that one in use would seem to be gone.
    if (aApi == RtAudio::LINUX_ALSA && aLast.Api == aApi && aLast.DeviceCount == lListing.DeviceCount)
        return aLast;

    for (unsigned lIndex = 0; lIndex < lListing.DeviceCount; ++lIndex) {
        const RtAudio::DeviceInfo lInfo = lAudio.getDeviceInfo(lIndex);
        const auto lAddTo = [&](tAudioDeviceInfoList& aList, bool aIsDefault) {
            // The default goes to the front, where FirstDevice looks for it, and the rest keep
            // their order. If index 2 of three is the default, the ids end up as 3, 1, 2.
            aList.insert(aIsDefault ? aList.begin() : aList.end(), {QString::fromStdString(lInfo.name), lIndex + 1});
        };
        // A device that both records and plays enters both lists under the same id.
        if (lInfo.probed && lInfo.inputChannels > 0)
            lAddTo(lListing.Inputs, lInfo.isDefaultInput);
        if (lInfo.probed && lInfo.outputChannels > 0)
            lAddTo(lListing.Outputs, lInfo.isDefaultOutput);
    }
    return lListing;
}

class tRtAudioStream final : public tAudioStream {
public:
    using tProcess = std::function<void(void* aBuffer, std::size_t aFrameCount)>;

    tRtAudioStream(RtAudio::Api aApi, unsigned aIndex, tAudioDirection aDirection, const tAudioStreamRequest& aRequest,
                   tProcess aProcess)
        : fProcess(std::move(aProcess))
        , fAudio(aApi)
    {
        const bool lIsInput = aDirection == tAudioDirection::adInput;
        RtAudio::StreamParameters lParameters{aIndex, lIsInput ? cInputChannels : cOutputChannels};
        RtAudio::StreamOptions lOptions{.numberOfBuffers = cPeriodCount, .streamName = "Velkora"};
        // The library writes the size it settled on back into this variable. It is not kept, since
        // the callback is told its frame count each time.
        unsigned lFrameCount = aRequest.FrameCount;
        fAudio.showWarnings(false);
        // The sample formats must match the casts in Play and Record: 16-bit integers going out,
        // floats coming in.
        fAudio.openStream(lIsInput ? nullptr : &lParameters, lIsInput ? &lParameters : nullptr,
                          lIsInput ? RTAUDIO_FLOAT32 : RTAUDIO_SINT16, aRequest.SampleRate, &lFrameCount, &Callback,
                          this, &lOptions);
        fAudio.startStream();
    }

    void SetPaused(bool aPaused) override
    {
        Guarded(omtExceptionInternal, "tRtAudioStream.SetPaused", [&] {
            // Asking for the state first makes a repeated call do nothing.
            if (aPaused && fAudio.isStreamRunning())
                fAudio.stopStream();
            else if (!aPaused && !fAudio.isStreamRunning())
                fAudio.startStream();
        });
    }

private:
    static int Callback(void* aOutput, void* aInput, unsigned aFrameCount, double, RtAudioStreamStatus, void* aStream)
    {
        // Any other value would make RtAudio end the stream.
        constexpr int cGoOn = 0;
        Guarded(omtExceptionInternal, "tRtAudioStream.Callback",
                [&] { static_cast<tRtAudioStream*>(aStream)->fProcess(aOutput ? aOutput : aInput, aFrameCount); });
        return cGoOn;
    }

    // Declared before fAudio so that it outlives it: the callback may use it until the library has
    // closed the stream.
    tProcess fProcess;
    RtAudio fAudio;
};

class tRtAudioSystem final : public tAudioSystem {
public:
    tAudioDeviceInfoList Devices(tAudioDirection aDirection) override { return fWatcher.Current().Of(aDirection); }

    std::unique_ptr<tAudioStream> Play(const tAudioStreamRequest& aRequest, tRenderCallback aRender) override
    {
        // The library counts frames, the span counts samples: 512 stereo frames make 1024.
        return Open(tAudioDirection::adOutput, aRequest, [aRender](void* aBuffer, std::size_t aFrameCount) {
            aRender({static_cast<std::int16_t*>(aBuffer), aFrameCount * cOutputChannels});
        });
    }

    std::unique_ptr<tAudioStream> Record(const tAudioStreamRequest& aRequest, tCaptureCallback aCapture) override
    {
        return Open(tAudioDirection::adInput, aRequest, [aCapture](void* aBuffer, std::size_t aFrameCount) {
            aCapture({static_cast<const float*>(aBuffer), aFrameCount * cInputChannels});
        });
    }

private:
    tAudioListing Scan()
    {
        const std::scoped_lock lLock(fLibraryLock);
        tAudioListing lListing = ListDevices(RtAudio::LINUX_PULSE, fLastScan);
        // Without a sound card, ALSA would fill the terminal with complaints.
        if (lListing.DeviceCount == 0 && QFileInfo::exists("/dev/snd"))
            lListing = ListDevices(RtAudio::LINUX_ALSA, fLastScan);
        return fLastScan = lListing;
    }

    std::unique_ptr<tAudioStream> Open(tAudioDirection aDirection, const tAudioStreamRequest& aRequest,
                                       tRtAudioStream::tProcess aProcess)
    {
        // Held until the stream is open, so that the watcher's scan cannot shift the indexes in
        // between. Scan locks it again on the same thread, hence the recursive mutex.
        const std::scoped_lock lLock(fLibraryLock);
        const tAudioListing lListing = Scan();
        const tAudioDeviceInfo lDevice = DeviceByName(lListing.Of(aDirection), aRequest.DeviceName);
        if (lDevice.IsNoDevice())
            Raise("the audio device \"%s\" is gone", aRequest.DeviceName);
        return std::make_unique<tRtAudioStream>(lListing.Api, lDevice.ID - 1, aDirection, aRequest,
                                                std::move(aProcess));
    }

    void Announce(const tAudioListing& aBefore)
    {
        // Names are compared because an id can shift while the default stays the same. Losing the
        // last output counts as a change too, as the name becomes empty.
        if (FirstDevice(aBefore.Outputs).Name != FirstDevice(fWatcher.Current().Outputs).Name)
            Fire(OnDefaultOutputChanged);
        Fire(OnDevicesChanged);
    }

    /// The library keeps its device list in a global, which listing and opening both rewrite.
    std::recursive_mutex fLibraryLock;
    // Used only under fLibraryLock, because both the watcher's thread and Open scan.
    tAudioListing fLastScan;
    // Must stay the last member: its constructor already scans, using the lock and fLastScan, and
    // its thread has to end before they are destroyed.
    tDeviceWatcher<tAudioListing> fWatcher{[this] { return Scan(); },
                                           [this](const tAudioListing& aBefore) { Announce(aBefore); }};
};

} // namespace

std::unique_ptr<tAudioSystem> MakeAudioSystem()
{
    return std::make_unique<tRtAudioSystem>();
}

} // namespace velkora
