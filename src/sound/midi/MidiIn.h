#pragma once

#include "foundation/core/Owner.h"
#include "music/midi/MidiData.h"
#include "sound/platform/MidiSystem.h"

namespace velkora {

using tMidiInEvent = std::function<void(tMidiData aEvent)>;

/// The notes, controllers and program changes in a packet. A note-on without velocity becomes a note-off. Running
/// status is not followed, and a message that is cut short is dropped.
std::vector<tMidiData> ReadMidiPacket(tMidiBytes aPacket);

/// One source of MIDI, such as a keyboard. Main thread only.
class tMidiIn {
public:
    /// While the input is open, started or not, its messages reach `aOnEvent` on the main thread.
    tMidiIn(QString aDeviceName, tMidiInEvent aOnEvent);
    Q_DISABLE_COPY_MOVE(tMidiIn)

    const QString& DeviceName() const { return fDeviceName; }

    bool Opened() const { return fPort != nullptr; }
    /// A failure is logged.
    bool Open();
    void Close();

    bool Started() const { return fStarted; }
    void Start() { fStarted = Opened(); }
    /// The port stays open, so that the receiver still learns which keys are down.
    void Stop() { fStarted = false; }

private:
    QString fDeviceName;
    tMidiInEvent fOnEvent;
    bool fStarted = false;
    tLifetime fLifetime;
    std::unique_ptr<tMidiInPort> fPort;
};

} // namespace velkora
