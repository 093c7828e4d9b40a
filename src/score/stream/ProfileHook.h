#pragma once

#include "score/voice/VoiceTypes.h"

#include <functional>

namespace velkora {

/// What the player makes of a sound profile.
struct tProfileInstrument {
    int Instrument = -1;
    int Bank = 0;
    /// The key that a percussive profile plays.
    int Tone = -1;
    int Velocity = 0;
    int Transpose = 0;
};

/// Lets a self-contained score store the instruments that played it. The player sets it, and clears it as it dies.
extern std::function<tProfileInstrument(tVoiceMidiProfile)> gOnResolveProfileToInstrument;

} // namespace velkora
