#pragma once

#include "sound/platform/AudioSystem.h"

namespace velkora {

/// What the program asks about the machine's audio devices. Main thread only.
struct tAudioDevice {
    /// The default device comes first.
    static tAudioDeviceInfoList GetDeviceList(tAudioDirection aDirection);
    /// The no-device entry when there is none.
    static tAudioDeviceInfo GetDefaultDeviceInfo(tAudioDirection aDirection);
    /// Bluetooth delays the sound so much that it needs a latency setting of its own.
    static bool IsDefaultOutputBluetooth();

    /// The two are called in this order whenever devices come or go. They replace the pair set before.
    static void AddDeviceChangeCallback(tNotifyEvent aInputChanged, tNotifyEvent aOutputChanged);
};

} // namespace velkora
