#pragma once

#include <cstdint>

namespace velkora {

/// The steps of the tempo choice that the exercise options offer, slowest first.
enum class tTempoEnum : std::uint8_t { teSuperSlow, teSlow, teMedium, teFast, teTooFast };

/// In beats per minute.
int EnumToTempo(tTempoEnum aStep);
/// The first step at least as fast as the tempo; the fastest for anything faster.
tTempoEnum TempoToEnum(int aTempo);

} // namespace velkora
