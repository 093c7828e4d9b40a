#pragma once

#include "sound/midi/MidiIn.h"
#include "sound/midi/MidiMessage.h"

#include <bitset>

namespace velkora {

/// Who receives MIDI input: the ordinal of an exercise, or one of the two values below.
extern int gMidiInIndex;
inline constexpr int cMidiInNone = 0;
inline constexpr int cMidiInPreferences = 15;

/// Every MIDI input, of which one is listened to, and what is held down on it. Main thread only.
class tMidiInList {
public:
    tMidiInList();
    Q_DISABLE_COPY_MOVE(tMidiInList)

    QStringList ListDevices() const;
    /// Null when no input has exactly that name.
    tMidiIn* DeviceByName(const QString& aName) const;
    /// Follows the system's ports, and goes back to the chosen device when it returns. False if none changed.
    bool UpdateDevices();

    /// Null while none is selected. Valid until the devices change.
    tMidiIn* SelectedDevice() const { return fSelectedDevice; }
    /// An empty name keeps the selection; an unknown one gives the first input that is no loop-back.
    tMidiIn* SelectDeviceByName(const QString& aName);
    const QString& UserChosenDevice() const { return fUserChosenDevice; }
    void SetUserChosenDevice(const QString& aName);

    /// Listens to the chosen input, now or as soon as one is plugged in. The user is told of a failure.
    void Start();
    void Stop();

    /// The held notes, ascending. Whoever handles the events keeps them, because it may transpose them first.
    const std::vector<int>& MidiNotesOn() const { return fMidiNotesOn; }
    int MidiNotesOnCount() const { return int(fMidiNotesOn.size()); }
    /// A note held twice counts twice. Notes beyond the 128th are dropped.
    void AddNotesOn(int aNote);
    void RemoveNotesOn(int aNote);
    void ClearNotesOn() { fMidiNotesOn.clear(); }
    /// Makes a switch of a controller: true when its value has just risen into the upper half of the range.
    bool SetMidiCtrlsOn(int aController, int aValue);

    tMidiInEvent OnMidiInEvent;

private:
    void AddOSDevices();
    tMidiIn* DefaultDevice() const;
    void SetSelectedDevice(tMidiIn* aDevice);
    void StartSelectedDevice();

    std::vector<std::unique_ptr<tMidiIn>> fDevices;
    tMidiIn* fSelectedDevice = nullptr;
    QString fUserChosenDevice;
    bool fListening = false;
    std::vector<int> fMidiNotesOn;
    std::bitset<cMaxMidiValue + 1> fMidiCtrlsOn;
};

} // namespace velkora
