#pragma once

namespace velkora {

/// A stored score counts its voices and its staves in a byte each, and the notes of each voice in 16 bits.
inline constexpr int cMaxStoredVoices = 255;
inline constexpr int cMaxStoredStaves = 255;
inline constexpr int cMaxStoredNotes = 65535;

} // namespace velkora
