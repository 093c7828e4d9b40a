#pragma once

// The numbers of the MIDI standard.

#include <cstdint>

namespace velkora {

inline constexpr int cMidiChannelCount = 16;
inline constexpr int cMaxMidiNote = 127;
/// The highest program, velocity or controller value.
inline constexpr int cMaxMidiValue = 127;
inline constexpr int cPercussionChannel = 9;
inline constexpr int cPercussionBank = 128;

/// The upper half of a status byte.
enum class tMidiStatus : std::uint8_t {
    msNoteOff = 0x80,
    msNoteOn = 0x90,
    msKeyPressure = 0xA0,
    msControlChange = 0xB0,
    msProgramChange = 0xC0,
    msChannelPressure = 0xD0,
    msPitchBend = 0xE0,
    msSystem = 0xF0
};

constexpr tMidiStatus MidiStatusOf(std::uint8_t aStatusByte)
{
    return tMidiStatus(aStatusByte & 0xF0);
}

constexpr int MidiChannelOf(std::uint8_t aStatusByte)
{
    return aStatusByte & 0x0F;
}

/// The bytes of a channel message, its status included; 0 for a system message or a data byte.
constexpr int MidiMessageLength(std::uint8_t aStatusByte)
{
    using enum tMidiStatus;
    const tMidiStatus lStatus = MidiStatusOf(aStatusByte);
    if (lStatus < msNoteOff || lStatus == msSystem)
        return 0;
    return lStatus == msProgramChange || lStatus == msChannelPressure ? 2 : 3;
}

} // namespace velkora
