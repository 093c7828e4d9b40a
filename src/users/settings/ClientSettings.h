#pragma once

#include "foundation/core/Enums.h"

#include <QString>

#include <memory>

namespace velkora {

/// The way that the sound takes to the ear.
enum class tLatencyCompensateType : std::uint8_t { lctBuiltin, lctBluetooth };

/// What belongs to this machine, whoever is logged in. It is kept in the settings store `gRegAccess`.
class tClientSettings {
public:
    void Load();
    void SaveMidiDeviceSettings() const;

    /// In milliseconds. A change is saved at once.
    int GetLatencyCompensate(tLatencyCompensateType aRoute) const { return fLatencyCompensate[aRoute]; }
    void SetLatencyCompensate(tLatencyCompensateType aRoute, int aMilliseconds);
    void ResetLatencyCompensate(tLatencyCompensateType aRoute)
    {
        SetLatencyCompensate(aRoute, cDefaultLatencies[aRoute]);
    }

    /// The remembered cloud login, with its names in lower case.
    const QString& CloudDefaultAccount() const { return fCloudDefaultAccount; }
    const QString& CloudDefaultUsername() const { return fCloudDefaultUsername; }
    /// Comes from the desktop's credential store, and is empty without one.
    QString CloudDefaultPassword() const;
    /// An empty password forgets the one remembered. False when a password was given and the credential store, missing
    /// or refusing, does not keep it: the names are remembered all the same, and the next start logs in locally.
    bool SetSaveCloudDefaults(const QString& aAccount, const QString& aUsername, const QString& aPassword);

    // An empty name is the default device.
    QString MidiInDeviceName;
    QString MidiOutPitchDeviceName;
    QString MidiOutPercussionDeviceName;
    QString AudioOutputDeviceName;
    QString AudioInputDeviceName;

private:
    using tLatencies = tEnumArray<tLatencyCompensateType::lctBluetooth, int>;
    static constexpr tLatencies cDefaultLatencies{{0, 200}};

    tLatencies fLatencyCompensate = cDefaultLatencies;
    QString fCloudDefaultAccount;
    QString fCloudDefaultUsername;
    /// Spares a start without a remembered password the trip to the credential store.
    bool fHasPassword = false;
};

/// Created and destroyed by the kernel.
extern std::unique_ptr<tClientSettings> gClientSettings;

} // namespace velkora
