/*
 * Passes questions about audio devices on to the platform's audio system and keeps no state of its
 * own.
 */
#include "sound/audio/AudioDevice.h"

#include "sound/platform/SoundPlatform.h"

namespace velkora {

tAudioDeviceInfoList tAudioDevice::GetDeviceList(tAudioDirection aDirection)
{
    return AudioSystem().Devices(aDirection);
}

tAudioDeviceInfo tAudioDevice::GetDefaultDeviceInfo(tAudioDirection aDirection)
{
    return FirstDevice(GetDeviceList(aDirection));
}

bool tAudioDevice::IsDefaultOutputBluetooth()
{
    // Bluetooth is recognised by the device name alone, in lower case so that "BlueZ" matches too.
    const QString lName = GetDefaultDeviceInfo(tAudioDirection::adOutput).Name.toLower();
    return lName.contains("bluez") || lName.contains("bluetooth");
}

void tAudioDevice::AddDeviceChangeCallback(tNotifyEvent aInputChanged, tNotifyEvent aOutputChanged)
{
    // The handlers are captured by value, because they run long after this call has returned.
    AudioSystem().OnDevicesChanged = [aInputChanged, aOutputChanged] {
        Fire(aInputChanged);
        Fire(aOutputChanged);
    };
}

} // namespace velkora
