/*
 * Gathers the facts about the machine and the user that accompany analytics events. OfThisMachine
 * is asked once, when reporting starts, while Current is asked again at each login, since user,
 * language and cloud version may change. A fact that cannot be found stays an empty string, which
 * ComposeQuery later leaves out of the request.
 */
#include "cloud/analytics/Parameters.h"
#include "cloud/sync/CloudSync.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Lists.h"
#include "foundation/platform/System.h"
#include "foundation/streams/Base64.h"
#include "foundation/texts/Languages.h"
#include "foundation/texts/Texts.h"
#include "sound/midi/MidiDevices.h"
#include "users/people/LocalUsers.h"

#include <QGuiApplication>
#include <QScreen>

namespace velkora {
namespace {

// QtName is only compared with what Qt reports; the other three are sent.
struct tArchitecture {
    const char* QtName;
    const char* Name;
    const char* Family;
    const char* Bitness;
};

tArchitecture CurrentArchitecture()
{
    constexpr tArchitecture cKnown[] = {{"i386", "x86", "x86", "32"},
                                        {"x86_64", "x64", "x86", "64"},
                                        {"arm", "arm32", "arm", "32"},
                                        {"arm64", "arm64", "arm", "64"}};
    for (const tArchitecture& lArchitecture : cKnown) {
        // Qt names the processor the program runs on, which may differ from the one it was built
        // for. "x86_64" gives x64, family x86, 64 bits.
        if (QSysInfo::currentCpuArchitecture() == lArchitecture.QtName)
            return lArchitecture;
    }
    // The name "unknown" is still sent, the empty family and bitness are not.
    return {"", "unknown", "", ""};
}

QString ScreenResolution()
{
    const QScreen* lScreen = QGuiApplication::primaryScreen();
    // Without a screen the pointer is null. QScreen gives device-independent pixels, so a
    // 3840x2160 display scaled by 2 reads 1920x1080.
    return lScreen ? OSFormat("%dx%d", lScreen->size().width(), lScreen->size().height()) : QString();
}

/// The types of the two outputs and, when the built-in sampler is one of them, whether it has the complete bank.
QString SoundText()
{
    // Both devices are dereferenced below, so both have to be there.
    if (!gMidi || !gMidi->Output().PitchDevice() || !gMidi->Output().PercussionDevice())
        return {};
    const tMidiOut& lPitch = *gMidi->Output().PitchDevice();
    const tMidiOut& lPercussion = *gMidi->Output().PercussionDevice();
    const QString lTypes = OSFormat("%d%d", lPitch.DeviceType(), lPercussion.DeviceType());
    // Pitch is looked at before percussion, and the first that is the built-in sampler decides the
    // suffix: SF0 for the reduced bank, SF1 for the complete one.
    for (const tMidiOut* lDevice : {&lPitch, &lPercussion}) {
        if (lDevice->DeviceType() == tMidiOutType::mtSoundFontDefault)
            return lTypes + (lDevice->IsReducedDefaultSoundFont() ? "SF0" : "SF1");
    }
    return lTypes;
}

} // namespace

tAnalyticsEnvironment tAnalyticsEnvironment::OfThisMachine(const QString& aClientId)
{
    const tArchitecture lArchitecture = CurrentArchitecture();
    // ScreenResolution needs its namespace, for inside this method the plain name means the
    // struct's own field.
    return {.ClientId = aClientId,
            .DeviceModel = tHardwareInfo::GetDeviceModel(),
            .ScreenResolution = velkora::ScreenResolution(),
            .Architecture = lArchitecture.Name,
            .ArchitectureFamily = lArchitecture.Family,
            .Bitness = lArchitecture.Bitness,
            .OSLanguage = tLanguages::GetOSLanguageCode(),
            .OSCountry = OSGetCountryCode(),
            .OSVersion = OSGetVersionText(),
            .Sound = SoundText()};
}

tAnalyticsUser tAnalyticsUser::Current()
{
    tAnalyticsUser lUser{.Language = gProgStr.GetLanguageCode()};
    // Only cloud logins get an ID; for a local user it stays empty. Each half is encoded by
    // itself, and the dot is not in the Base64 alphabet, so it marks the border: account "school"
    // and user "anna" give "c2Nob29s.YW5uYQ==".
    if (const tLoginUser* lLogin = LoginUser();
        lLogin
        && IsAnyOf(lLogin->UserAuthentication, tUserAuthentication::uaCloudOnline, tUserAuthentication::uaCloudOffline))
        lUser.UserId =
            BytesToBase64(lLogin->CloudAccountname().toUtf8()) + '.' + BytesToBase64(lLogin->CloudUsername().toUtf8());
    // Any other version leaves CloudApi empty.
    if (gCloudSync
        && IsAnyOf(gCloudSync->CloudApiVersion(), tCloudApiVersion::cavRequest, tCloudApiVersion::cavApi11,
                   tCloudApiVersion::cavApi12))
        lUser.CloudApi = cCloudApiVersionNames.Name(gCloudSync->CloudApiVersion());
    return lUser;
}

} // namespace velkora
