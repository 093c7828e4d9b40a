/*
 * Cuts the packets of an input port into events and delivers them on the main thread. Open hands
 * the port a callback that runs ReadMidiPacket on what arrives and queues one call of fOnEvent for
 * each event found. The queued calls are tied to fLifetime, which Close renews, so events still
 * waiting from an earlier opening are dropped.
 */
#include "sound/midi/MidiIn.h"

#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/time/Deferred.h"
#include "sound/midi/MidiMessage.h"
#include "sound/platform/SoundPlatform.h"

namespace velkora {
namespace {

using enum tMidiStatus;

constexpr std::uint8_t cSystemExclusive = 0xF0;

/// The message that the bytes begin with, if it is whole and of a kind that the program listens to.
std::optional<tMidiData> ReadMessage(tMidiBytes aBytes)
{
    const std::uint8_t lStatusByte = aBytes.front();
    const int lLength = MidiMessageLength(lStatusByte);
    if (!IsAnyOf(MidiStatusOf(lStatusByte), msNoteOff, msNoteOn, msControlChange, msProgramChange)
        || CountOf(aBytes) < lLength)
        return std::nullopt;

    std::uint32_t lWord = lStatusByte;
    for (int lIndex = 1; lIndex < lLength; ++lIndex) {
        if (aBytes[lIndex] > cMaxMidiValue)
            return std::nullopt;
        // The first byte ends up lowest: 0x90 0x3C 0x40 becomes 0x403C90.
        lWord |= aBytes[lIndex] << 8 * lIndex;
    }
    tMidiData lEvent(lWord);
    if (MidiStatusOf(lStatusByte) == msNoteOn && lEvent.Data2() == 0)
        lEvent.SetDataType(tMidiType::mtNoteOff);
    return lEvent;
}

} // namespace

std::vector<tMidiData> ReadMidiPacket(tMidiBytes aPacket)
{
    std::vector<tMidiData> lEvents;
    if (aPacket.empty() || aPacket.front() == cSystemExclusive)
        return lEvents;
    // Moving on one byte at a time needs no message length: data bytes are below 0x80, so
    // ReadMessage refuses to start at one.
    for (; !aPacket.empty(); aPacket = aPacket.subspan(1))
        if (const std::optional<tMidiData> lEvent = ReadMessage(aPacket))
            lEvents.push_back(*lEvent);
    return lEvents;
}

tMidiIn::tMidiIn(QString aDeviceName, tMidiInEvent aOnEvent)
    : fDeviceName(std::move(aDeviceName))
    , fOnEvent(std::move(aOnEvent))
{
}

bool tMidiIn::Open()
{
    Close();
    const auto lReceive = [this](tMidiBytes aPacket) {
        for (const tMidiData lEvent : ReadMidiPacket(aPacket))
            RunQueued(fLifetime, [this, lEvent] { Fire(fOnEvent, lEvent); });
    };
    return Guarded(omtExceptionInternal, "tMidiIn.Open",
                   [&] { fPort = MidiSystem().OpenInput(fDeviceName, lReceive); });
}

void tMidiIn::Close()
{
    fStarted = false;
    fPort.reset();
    fLifetime.Renew();
}

} // namespace velkora
