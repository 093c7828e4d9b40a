#pragma once

#include "foundation/core/Enums.h"
#include "music/instruments/InstrumentSound.h"
#include "sound/midi/MidiOut.h"

namespace velkora {

class tSF2MidiOut;

/// What an output is used for: tones, or the metronome and claps.
enum class tMidiOutDevice : std::uint8_t { modPitch, modPercussion };

using tMidiOutDeviceNotify = std::function<void(tMidiOut& aDevice)>;

/// Every output, the sampler first, and the two that have a role. An output is open while it has one. No role is
/// filled until the user's choice is set; a choice that is not there gives the sampler. Main thread only.
class tMidiOutList {
public:
    tMidiOutList();
    ~tMidiOutList();
    Q_DISABLE_COPY_MOVE(tMidiOutList)

    const std::vector<tMidiOutPtr>& Devices() const { return fDevices; }
    tSF2MidiOut& Sampler() const;
    /// Null when no output has exactly that name.
    tMidiOutPtr DeviceByName(const QString& aName) const;
    QStringList ListDevices() const;
    QStringList ListSoundFonts() const;
    /// Follows the system's ports, and gives a role back to the chosen device when it returns. False if none changed.
    bool UpdateDevices();

    /// Null while the role is not filled.
    const tMidiOutPtr& DeviceByTag(tMidiOutDevice aRole) const { return fRoles[aRole].Device; }
    const tMidiOutPtr& PitchDevice() const { return DeviceByTag(tMidiOutDevice::modPitch); }
    const tMidiOutPtr& PercussionDevice() const { return DeviceByTag(tMidiOutDevice::modPercussion); }
    /// The pitch device, else the percussion device.
    const tMidiOutPtr& ActiveDevice() const { return PitchDevice() ? PitchDevice() : PercussionDevice(); }
    /// Of the active device; empty without one.
    QString DeviceName() const;

    const QString& UserChosenPitchDevice() const { return fRoles[tMidiOutDevice::modPitch].UserChosen; }
    const QString& UserChosenPercussionDevice() const { return fRoles[tMidiOutDevice::modPercussion].UserChosen; }
    void SetUserChosenPitchDevice(const QString& aName) { Choose(tMidiOutDevice::modPitch, aName); }
    void SetUserChosenPercussionDevice(const QString& aName) { Choose(tMidiOutDevice::modPercussion, aName); }

    // These do nothing for a role that is not filled.
    void ProgramSelect(tMidiOutDevice aRole, int aChannel, int aBank, int aProgram) const;
    void ProgramSelect(tMidiOutDevice aRole, const tInstrumentSoundV6& aSound) const;
    void ProgramChange(tMidiOutDevice aRole, int aChannel, int aProgram) const;
    void NoteOn(tMidiOutDevice aRole, int aChannel, int aNote, int aVelocity) const;
    void NoteOff(tMidiOutDevice aRole, int aChannel, int aNote) const;
    void NoteOn(tMidiOutDevice aRole, const tInstrumentSoundV6& aSound);
    /// On the channel of the last sound that was started as a tInstrumentSoundV6.
    void NoteOff(tMidiOutDevice aRole, int aNote) const;
    void ResetControllers() const;
    void AllNotesOff() const;

    tMidiOutDeviceNotify OnDeviceOpen;
    tMidiOutDeviceNotify OnDeviceClose;

private:
    struct tRole {
        tMidiOutPtr Device;
        QString UserChosen;
    };

    void Add(tMidiOutPtr aDevice);
    void Retire(const tMidiOutPtr& aDevice);
    void Choose(tMidiOutDevice aRole, const QString& aName);
    void FillRole(tMidiOutDevice aRole);
    void SetDevice(tMidiOutDevice aRole, const tMidiOutPtr& aDevice);
    std::vector<tMidiOutPtr> DevicesInUse() const;

    std::vector<tMidiOutPtr> fDevices;
    tEnumArray<tMidiOutDevice::modPercussion, tRole> fRoles;
    int fNoteOnChannel = 0;
};

} // namespace velkora
