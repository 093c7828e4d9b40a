#pragma once

#include "foundation/core/Events.h"
#include "music/midi/MidiData.h"
#include "sound/midi/MidiMessage.h"

#include <QStringList>

#include <atomic>
#include <bitset>
#include <memory>
#include <mutex>

namespace velkora {

enum class tMidiOutType : std::uint8_t { mtSoundFontDefault, mtSoundFont, mtDeviceSoftSynth, mtDeviceOutport };

struct tInstrumentName {
    QString Name;
    int Program = 0;
};

/// Names a General MIDI program. Without it a program is named by its number, counted from 1.
extern std::function<QString(int aProgram)> gMidiInstrumentNameProvider;

/// Where MIDI sounds. It remembers the notes that are on, so that it can silence them.
///
/// Messages may be sent from any thread, and a closed output drops them; so whoever shares an output can go on using it
/// after its device was unplugged. All else is for the main thread.
class tMidiOut {
public:
    virtual ~tMidiOut() = default;

    /// Recognises the device among those of a later listing.
    int DeviceID() const { return fInfo.DeviceID; }
    /// The place in the system's list; -1 for the sampler.
    int DeviceIndex() const { return fInfo.Index; }
    void SetDeviceIndex(int aIndex) { fInfo.Index = aIndex; }
    const QString& DeviceName() const { return fInfo.Name; }
    tMidiOutType DeviceType() const { return fDeviceType; }
    bool IsSoundFont() const;
    virtual bool IsDefaultSoundFont() const { return false; }
    virtual bool IsReducedDefaultSoundFont() const { return false; }

    bool Opened() const { return fOpened; }
    /// Closes first if it is open. A failure is logged.
    bool Open();
    /// Ends the sounding notes.
    void Close();

    void SendMidiEvent(tMidiData aEvent);
    void NoteOn(int aChannel, int aNote, int aVelocity);
    void NoteOff(int aChannel, int aNote);
    void AllNotesOff();
    void ControlChange(int aChannel, int aController, int aValue);
    void PitchBend(int aChannel, int aLSB, int aMSB);
    void KeyPressure(int aChannel, int aNote, int aValue);
    void ChannelPressure(int aChannel, int aValue);
    void ProgramChange(int aChannel, int aProgram);
    /// Selects the bank too.
    void ProgramSelect(int aChannel, int aBank, int aProgram);
    /// That of the last ProgramSelect.
    int InstrumentBank() const { return fInstrumentBank; }

    /// 0 to 100, for all channels.
    int Volume() const { return fVolume; }
    void SetVolume(int aVolume);

    virtual QStringList ListBanks() const = 0;
    static std::vector<tInstrumentName> ListInstruments(int aBank);
    /// Empty for a program that does not exist.
    static QString InstrumentNameByProgram(int aProgram);

    tNotifyEvent OnDeviceOpen;
    tNotifyEvent OnDeviceClose;

protected:
    tMidiOut(tMidiDeviceInfo aInfo, tMidiOutType aDeviceType);

private:
    // These three never overlap, and the last two come only between a successful Connect and Disconnect.
    virtual bool Connect() = 0;
    virtual void Transmit(tMidiData aEvent) = 0;
    virtual void Disconnect() = 0;

    void Send(tMidiStatus aStatus, int aChannel, int aData1, int aData2 = 0);

    tMidiDeviceInfo fInfo;
    tMidiOutType fDeviceType;
    int fInstrumentBank = 0;
    int fVolume = 80;
    std::recursive_mutex fLock;
    std::atomic<bool> fOpened = false;
    std::array<std::bitset<cMaxMidiNote + 1>, cMidiChannelCount> fMidiNotesOn;
};

using tMidiOutPtr = std::shared_ptr<tMidiOut>;

} // namespace velkora
