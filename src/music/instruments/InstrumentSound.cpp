/*
 * Fills a stored sound from plain integers and tells drums from other sounds.
 */
#include "music/instruments/InstrumentSound.h"

#include "foundation/core/Check.h"

namespace velkora {

void tInstrumentSoundV6::SetValues(int aChannel, int aInstrument, int aAttack, int aTone, int aBank)
{
    Channel = static_cast<std::uint16_t>(aChannel);
    Instrument = static_cast<std::uint16_t>(aInstrument);
    Attack = static_cast<std::uint16_t>(aAttack);
    Tone = static_cast<std::uint16_t>(aTone);
    Bank = static_cast<std::uint16_t>(aBank);
}

bool tInstrumentSoundV6::IsPercussive() const
{
    // The bank alone decides: bank 128 on channel 3 is percussive as well, whereas channel 9 with
    // bank 0 fails the check.
    Check(Bank == cDrumBank || Channel != cDrumChannel, "tInstrumentSoundV6.IsPercussive");
    return Bank == cDrumBank;
}

} // namespace velkora
