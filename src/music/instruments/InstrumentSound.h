#pragma once

#include <cstdint>

namespace velkora {

/// A sound, as the files of version 6 store it: these five words in this order.
struct tInstrumentSoundV6 {
    /// The bank of the drum kits, and the channel index (MIDI channel 10) that plays nothing else.
    static constexpr std::uint16_t cDrumBank = 128;
    static constexpr std::uint16_t cDrumChannel = 9;

    std::uint16_t Channel = 0; ///< 0..15
    std::uint16_t Instrument = 0;
    std::uint16_t Attack = 0;
    std::uint16_t Tone = 0;
    std::uint16_t Bank = 0;

    void SetValues(int aChannel, int aInstrument, int aAttack, int aTone, int aBank);
    /// Throws for a sound that is on the drum channel but not from the drum bank.
    bool IsPercussive() const;
    bool operator==(const tInstrumentSoundV6&) const = default;
};

} // namespace velkora
