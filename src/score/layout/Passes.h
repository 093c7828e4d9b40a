#pragma once

#include "score/voice/VoiceTypes.h"

// The passes by which a staff voice lays itself out. They write their results to the notes, and all but
// `TrimLooseBeams` need a voice with a time signature.

namespace velkora {

/// Beams the short notes of each beat group together.
void CalculateBeaming(const tVoiceStaff& aVoice);
/// Mends beams that came with the notes, after some of those notes went or became rests.
void TrimLooseBeams(const tVoiceStaff& aVoice);
/// Directs stems and ties. Needs the beams.
void SetStemDirections(const tVoiceStaff& aVoice);
/// Gives the notes their played lengths and offsets; a monophonic voice only.
void ApplySwing(const tVoiceStaff& aVoice);
/// Accents each note by its place in the bar, unless it has a velocity.
void CalculateAccentuation(const tVoiceStaff& aVoice);

} // namespace velkora
