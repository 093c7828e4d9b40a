#pragma once

#include "foundation/core/Events.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace velkora {

/// The default value stands for no device. Ids shift when devices come and go, so only the name identifies one.
struct tAudioDeviceInfo {
    QString Name;
    std::uint32_t ID = 0;

    bool IsNoDevice() const { return *this == tAudioDeviceInfo(); }
    QString PrintDeviceStr() const;
    bool operator==(const tAudioDeviceInfo&) const = default;
};
using tAudioDeviceInfoList = std::vector<tAudioDeviceInfo>;

QStringList DeviceNames(const tAudioDeviceInfoList& aDevices);
/// The no-device entry when none has exactly that name.
tAudioDeviceInfo DeviceByName(const tAudioDeviceInfoList& aDevices, const QString& aName);
/// The no-device entry for an empty list.
tAudioDeviceInfo FirstDevice(const tAudioDeviceInfoList& aDevices);

enum class tAudioDirection : std::uint8_t { adInput, adOutput };

enum class tAudioInputPermission : std::uint8_t { aipNotSupported, aipDidNotAskYet, aipDenied, aipGranted };

/// A stream runs for as long as it exists. Destroying it waits for its callback, so the callback must never do that.
class tAudioStream {
public:
    virtual ~tAudioStream() = default;

    /// A paused stream keeps its device but calls back no more. One that cannot pause goes on. Never from the callback.
    virtual void SetPaused(bool /*aPaused*/) {}
};

struct tAudioStreamRequest {
    QString DeviceName;
    int SampleRate = 0;
    /// The wish for the size of a callback. The system has the last word.
    int FrameCount = 0;
};

// The callbacks run on a thread of the stream's own.
/// Fills interleaved stereo frames.
using tRenderCallback = std::function<void(std::span<std::int16_t>)>;
/// Receives mono samples.
using tCaptureCallback = std::function<void(std::span<const float>)>;

/// The machine's sound cards. Main thread only.
class tAudioSystem {
public:
    virtual ~tAudioSystem() = default;

    /// The default device comes first.
    virtual tAudioDeviceInfoList Devices(tAudioDirection aDirection) = 0;
    /// These throw when the device is gone or refuses the request.
    virtual std::unique_ptr<tAudioStream> Play(const tAudioStreamRequest& aRequest, tRenderCallback aRender) = 0;
    virtual std::unique_ptr<tAudioStream> Record(const tAudioStreamRequest& aRequest, tCaptureCallback aCapture) = 0;

    /// Linux asks for none.
    virtual tAudioInputPermission RecordPermission() const { return tAudioInputPermission::aipGranted; }

    tNotifyEvent OnDevicesChanged;
    tNotifyEvent OnDefaultOutputChanged;
};

} // namespace velkora
