/*
 * Answers questions about the machine, the system and the account from Qt, the C library and the
 * scheduler. Most answers have a fallback, so that callers get a usable value where the system
 * tells nothing. The version feeds its text, which in turn ends the system's name.
 */
#include "foundation/platform/System.h"

#include "foundation/core/Format.h"
#include "foundation/files/Files.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <sched.h>
#include <unistd.h>

#include <thread>

namespace velkora {

namespace {

QString ExistingFolder(QStandardPaths::StandardLocation aLocation)
{
    const QString lFolder = QStandardPaths::writableLocation(aLocation);
    // The configured folder may never have been created, so its existence is checked here.
    return OSIncludeTrailingPathDelimiter(QFileInfo(lFolder).isDir() ? lFolder : QDir::homePath());
}

} // namespace

int OSUsableCores()
{
    cpu_set_t lCores;
    CPU_ZERO(&lCores);
    // The call fails where the kernel's mask is larger than `cpu_set_t`; the count of all cores
    // serves then, and 0, which means unknown, becomes 1.
    if (sched_getaffinity(0, sizeof lCores, &lCores) == 0)
        return std::max(CPU_COUNT(&lCores), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1U));
}

QVersionNumber OSGetVersion()
{
    const auto lVersion = QVersionNumber::fromString(QSysInfo::productVersion());
    // A product version without a leading number, such as "unknown", parses as null.
    return lVersion.isNull() ? QVersionNumber::fromString(QSysInfo::kernelVersion()) : lVersion;
}

QString OSGetVersionText()
{
    const QVersionNumber lVersion = OSGetVersion();
    if (lVersion.isNull())
        return "OS error";
    // Missing parts count as 0, so "12" becomes "12.0.0".
    return OSFormat("%d.%d.%d", lVersion.majorVersion(), lVersion.minorVersion(), lVersion.microVersion());
}

QString OSGetOSName()
{
    const QString lName = QSysInfo::productType();
    return lName.left(1).toUpper() + lName.mid(1) + OSGetVersionText();
}

QString tHardwareInfo::GetDeviceModel()
{
    return QSysInfo::currentCpuArchitecture();
}

QString OSGetCountryCode()
{
    // The default locale decides, not the place where the machine stands.
    return QLocale::territoryToCode(QLocale().territory());
}

bool OSIsChinaRegion()
{
    return OSGetCountryCode() == "CN";
}

QString OSGetUserName(bool aFullName)
{
    // The record belongs to the C library and a later lookup may overwrite it, so its strings are
    // copied out here.
    const passwd* lAccount = getpwuid(getuid());
    if (!lAccount)
        return qEnvironmentVariable("USER");
    // The field goes on with a room and telephone numbers.
    const QString lFullName = QString::fromLocal8Bit(lAccount->pw_gecos).section(u',', 0, 0);
    // An account without a full name gives its login name.
    return aFullName && !lFullName.isEmpty() ? lFullName : QString::fromLocal8Bit(lAccount->pw_name);
}

QString OSGetDesktopFolder()
{
    return ExistingFolder(QStandardPaths::DesktopLocation);
}

QString OSGetDocumentsFolder()
{
    return ExistingFolder(QStandardPaths::DocumentsLocation);
}

int OSDefaultInputLatency(tAnswerInputMethod aInputMethod)
{
    using enum tAnswerInputMethod;
    constexpr int cKeyboard = 40;
    constexpr int cPointer = 60;
    constexpr int cMidi = 70;
    switch (aInputMethod) {
    case aipMouse:
    case aipTouch: return cPointer;
    case aipMidi: return cMidi;
    case aipAudio: return 0;
    // Methods without a case of their own count as the keyboard.
    default: return cKeyboard;
    }
}

} // namespace velkora
