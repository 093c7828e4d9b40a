/*
 * Looks up entries in lists of audio devices and turns them into names or log text, without asking
 * the system anything.
 */
#include "sound/platform/AudioSystem.h"

#include "foundation/core/Format.h"

namespace velkora {

QString tAudioDeviceInfo::PrintDeviceStr() const
{
    return OSFormat("DeviceName:%s DeviceID:%d%s", Name, ID, IsNoDevice() ? " - NoDevice" : "");
}

QStringList DeviceNames(const tAudioDeviceInfoList& aDevices)
{
    QStringList lNames;
    for (const tAudioDeviceInfo& lDevice : aDevices)
        lNames << lDevice.Name;
    return lNames;
}

tAudioDeviceInfo DeviceByName(const tAudioDeviceInfoList& aDevices, const QString& aName)
{
    // When two devices share a name the earlier entry wins, which is the default device if it is
    // one of them.
    const auto lFound = std::ranges::find(aDevices, aName, &tAudioDeviceInfo::Name);
    return lFound == aDevices.end() ? tAudioDeviceInfo() : *lFound;
}

tAudioDeviceInfo FirstDevice(const tAudioDeviceInfoList& aDevices)
{
    return aDevices.empty() ? tAudioDeviceInfo() : aDevices.front();
}

} // namespace velkora
