/*
 * Numbers the chord qualities from 0 without gaps.
 */
#pragma once

#include "foundation/core/EnumSet.h"

#include <cstdint>

namespace velkora {

enum class tChordQuality : uint8_t {
    cqNone,
    cqMaj,
    cqMi,
    cqMb5,
    cqPlus,
    cqSus2,
    cqSus4,
    cq7,
    cqMi7,
    cqMaj7,
    cqMiMaj7,
    cqDim7,
    cq7b5,
    cqMi7b5,
    cq7s5,
    cqSus47,
    cq6,
    cqMi6,
    cq7b9,
    cq7s9,
    cq9
};

// Taken from the last enumerator, so a quality added after cq9 must take its place here.
inline constexpr int cChordQualityCount = static_cast<int>(tChordQuality::cq9) + 1;

using tChordQualitySet = tEnumSet<tChordQuality>;

} // namespace velkora
