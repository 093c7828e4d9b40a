#pragma once

#include "foundation/core/Numbers.h"

#include <cstdint>

namespace velkora {

/// A set of key signatures, from seven flats (-7) to seven sharps.
struct tKeySignaturesFileV7 {
    static constexpr int cMaxSigns = 7;
    /// The twelve keys that differ in sound, and that questions are asked in.
    static constexpr int cFirstDistinctKey = -6;
    static constexpr int cLastDistinctKey = 5;

    static constexpr bool IsKey(int aKey) { return InRange(aKey, -cMaxSigns, cMaxSigns); }

    static constexpr tKeySignaturesFileV7 Range(int aFirstKey, int aLastKey)
    {
        tKeySignaturesFileV7 lKeys;
        for (int lKey = aFirstKey; lKey <= aLastKey; ++lKey)
            lKeys.Set(lKey, true);
        return lKeys;
    }

    constexpr bool Contains(int aKey) const { return (Bits & Bit(aKey)) != 0; }
    constexpr void Set(int aKey, bool aIncluded) { Bits = aIncluded ? Bits | Bit(aKey) : Bits & ~Bit(aKey); }
    bool operator==(const tKeySignaturesFileV7&) const = default;

    std::uint16_t Bits = 0;

private:
    static constexpr int Bit(int aKey) { return IsKey(aKey) ? 1 << (aKey + cMaxSigns) : 0; }
};

} // namespace velkora
