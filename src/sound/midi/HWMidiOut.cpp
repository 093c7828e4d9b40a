/*
 * Sends MIDI events as raw bytes to an output port of the system, which Connect opens by the
 * device's name and Disconnect releases.
 */
#include "sound/midi/HWMidiOut.h"

#include "foundation/core/Guarded.h"
#include "sound/platform/SoundPlatform.h"

namespace velkora {

tHWMidiOut::tHWMidiOut(const tMidiDeviceInfo& aInfo)
    : tMidiOut(aInfo, aInfo.IsSoftSynth ? tMidiOutType::mtDeviceSoftSynth : tMidiOutType::mtDeviceOutport)
{
}

QStringList tHWMidiOut::ListBanks() const
{
    return {"0", QString::number(cPercussionBank)};
}

bool tHWMidiOut::Connect()
{
    return Guarded(omtExceptionInternal, "tHWMidiOut.Open", [&] { fPort = MidiSystem().OpenOutput(DeviceName()); });
}

void tHWMidiOut::Transmit(tMidiData aEvent)
{
    const std::array lBytes{aEvent.Status(), aEvent.Data1(), aEvent.Data2()};
    // Needs the port of a successful Connect. A program change, for example, has one data byte, so
    // Data2 is left out.
    if (const int lLength = MidiMessageLength(aEvent.Status()); lLength > 0)
        fPort->Send(std::span(lBytes).first(lLength));
}

void tHWMidiOut::Disconnect()
{
    fPort.reset();
}

} // namespace velkora
