#pragma once

#include <array>

namespace velkora {

/// The microphone's signal is analysed in blocks of this many samples, 46 ms at 44.1 kHz.
inline constexpr int cAudioBlockSize = 2048;
using tAudioBlock = std::array<float, cAudioBlockSize>;

} // namespace velkora
