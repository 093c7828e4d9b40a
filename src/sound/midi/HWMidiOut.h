#pragma once

#include "sound/midi/MidiOut.h"
#include "sound/platform/MidiSystem.h"

namespace velkora {

/// An output to a port of the system: a synthesizer, a MIDI interface or another program. It finds the port by name
/// whenever it opens.
class tHWMidiOut final : public tMidiOut {
public:
    explicit tHWMidiOut(const tMidiDeviceInfo& aInfo);

    QStringList ListBanks() const override;

private:
    bool Connect() override;
    void Transmit(tMidiData aEvent) override;
    void Disconnect() override;

    std::unique_ptr<tMidiOutPort> fPort;
};

} // namespace velkora
