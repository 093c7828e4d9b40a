#pragma once

#include "foundation/types/Basic.h"

#include <QString>
#include <QVersionNumber>

namespace velkora {

/// The version of the operating system, or of its kernel when the system has none.
QVersionNumber OSGetVersion();
/// Always three numbers: "12.0.0".
QString OSGetVersionText();
/// The system's name, directly followed by its version: "Debian12.0.0".
QString OSGetOSName();

/// The cores that this process may run on: those of `taskset`, where it is pinned. At least one.
int OSUsableCores();

struct tHardwareInfo {
    /// What the system tells of the machine's model: its processor architecture.
    static QString GetDeviceModel();
};

/// Two capital letters, or empty for a locale without a country.
QString OSGetCountryCode();
bool OSIsChinaRegion();
QString OSGetUserName(bool aFullName);

/// These end in "/". A machine without such a folder gives the home folder.
QString OSGetDesktopFolder();
QString OSGetDocumentsFolder();

/// How late, in milliseconds, an answer given in that way usually arrives.
int OSDefaultInputLatency(tAnswerInputMethod aInputMethod);

enum class tScreenSizeAdaption : std::uint8_t { ssaNormal, ssaSmall, ssaVerySmall };

constexpr tScreenSizeAdaption GetScreenSizeAdaption()
{
    return tScreenSizeAdaption::ssaNormal;
}

constexpr bool IsSmallScreen()
{
    return GetScreenSizeAdaption() != tScreenSizeAdaption::ssaNormal;
}

constexpr bool IsMobilePlatform()
{
    return false;
}

} // namespace velkora
