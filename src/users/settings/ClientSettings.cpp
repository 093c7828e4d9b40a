/*
 * Keeps the machine's device names, latencies and remembered cloud login in members that mirror
 * the settings store. `Load` fills them; latency and login setters write through at once, while
 * device names are public and reach the store only through `SaveMidiDeviceSettings`. The password
 * itself goes to the credential store, and the settings store holds just a flag that there is one.
 */
#include "users/settings/ClientSettings.h"

#include "foundation/settings/RegAccess.h"
#include "users/platform/CredentialStore.h"

namespace velkora {

std::unique_ptr<tClientSettings> gClientSettings;

namespace {

constexpr auto cMain = tOSregAccess::cMainSection;
constexpr auto cMidi = tOSregAccess::cMidiSection;
constexpr auto cLatencyKeys = EnumNames<tLatencyCompensateType>("LatencyBuiltin", "LatencyBluetooth");
constexpr char cAccountKey[] = "CloudDefaultAccount";
constexpr char cUsernameKey[] = "CloudDefaultUsername";
constexpr char cRememberKey[] = "CloudLoginRemembered";

// Pairs each key with its member, so that loading and saving cannot disagree about where a name
// belongs.
constexpr std::pair<const char*, QString tClientSettings::*> cDeviceKeys[] = {
    {"MidiIn", &tClientSettings::MidiInDeviceName},
    {"MidiOutPitch", &tClientSettings::MidiOutPitchDeviceName},
    {"MidiOutPercussion", &tClientSettings::MidiOutPercussionDeviceName},
    {"AudioOutput", &tClientSettings::AudioOutputDeviceName},
    {"AudioInput", &tClientSettings::AudioInputDeviceName},
};

tIniFile* Registry()
{
    return gRegAccess ? gRegAccess->Registry() : nullptr;
}

} // namespace

void tClientSettings::Load()
{
    const tIniFile* lRegistry = Registry();
    if (!lRegistry)
        return;
    for (const auto& [lKey, lName] : cDeviceKeys)
        this->*lName = lRegistry->ReadString(cMidi, lKey);
    // A negative stored latency is raised to zero: -50 loads as 0.
    for (const tLatencyCompensateType lRoute : cLatencyKeys.Values())
        fLatencyCompensate[lRoute] =
            std::max(lRegistry->ReadInteger(cMidi, cLatencyKeys.Name(lRoute), cDefaultLatencies[lRoute]), 0);
    fCloudDefaultAccount = lRegistry->ReadString(cMain, cAccountKey);
    fCloudDefaultUsername = lRegistry->ReadString(cMain, cUsernameKey);
    fHasPassword = lRegistry->ReadBool(cMain, cRememberKey);
}

void tClientSettings::SaveMidiDeviceSettings() const
{
    for (const auto& [lKey, lName] : cDeviceKeys) {
        // Names that already match the store are not written again.
        if (tIniFile* lRegistry = Registry(); lRegistry && lRegistry->ReadString(cMidi, lKey) != this->*lName)
            lRegistry->WriteString(cMidi, lKey, this->*lName);
    }
}

void tClientSettings::SetLatencyCompensate(tLatencyCompensateType aRoute, int aMilliseconds)
{
    // The exchange updates the member first, so the new latency applies even without a settings
    // store; setting 200 over 200 writes nothing.
    if (std::exchange(fLatencyCompensate[aRoute], aMilliseconds) != aMilliseconds && Registry())
        Registry()->WriteInteger(cMidi, cLatencyKeys.Name(aRoute), aMilliseconds);
}

QString tClientSettings::CloudDefaultPassword() const
{
    return fHasPassword && gCredentialStore ? gCredentialStore->ReadPassword() : QString();
}

bool tClientSettings::SetSaveCloudDefaults(const QString& aAccount, const QString& aUsername, const QString& aPassword)
{
    // Must run before `fHasPassword` changes, since `CloudDefaultPassword` depends on it. An
    // unchanged password skips the write. Without a credential store, only an empty password
    // counts as kept.
    const bool lIsKept = aPassword == CloudDefaultPassword()
                         || (gCredentialStore ? gCredentialStore->WritePassword(aPassword) : aPassword.isEmpty());
    // The store holds no password that it refused, and one that it failed to remove is no longer used.
    fHasPassword = !aPassword.isEmpty() && lIsKept;
    fCloudDefaultAccount = aAccount.toLower();
    fCloudDefaultUsername = aUsername.toLower();
    if (tIniFile* lRegistry = Registry()) {
        lRegistry->WriteString(cMain, cAccountKey, fCloudDefaultAccount);
        lRegistry->WriteString(cMain, cUsernameKey, fCloudDefaultUsername);
        // The next `Load` takes the flag from here and so knows whether to ask the credential
        // store.
        lRegistry->WriteBool(cMain, cRememberKey, fHasPassword);
    }
    // Forgetting succeeds even if the removal failed, because the cleared flag already keeps the
    // old password from being read.
    return lIsKept || aPassword.isEmpty();
}

} // namespace velkora
