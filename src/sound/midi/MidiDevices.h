#pragma once

#include "sound/midi/MidiInList.h"
#include "sound/midi/MidiOutList.h"

namespace velkora {

/// All MIDI outputs and inputs, kept in step with the system. Main thread only.
class tMidiDevices {
public:
    tMidiDevices();
    ~tMidiDevices();
    Q_DISABLE_COPY_MOVE(tMidiDevices)

    tMidiOutList& Output() { return fOutputDeviceList; }
    tMidiInList& Input() { return fInputDeviceList; }

    /// After either list has changed.
    tNotifyEvent OnDevicesChanged;

private:
    void DoDevicesChanged();

    tMidiOutList fOutputDeviceList;
    tMidiInList fInputDeviceList;
};

extern std::unique_ptr<tMidiDevices> gMidi;

} // namespace velkora
