#pragma once

#include "music/metre/MetreTypes.h"

#include <array>

namespace velkora {

/// What there is to know about one metre.
struct tTimeSignatureData {
    int BeatUp;
    int BeatDown;
    std::array<int, 5> BeatsInGroups; ///< 0 after the last group.
    int SplitGroupInParts;
    tTimeSignatureInherentClickType InherentClickType;

    int BeatLength() const;
    int BarLength() const { return BeatUp * BeatLength(); }
};

/// Both throw for a value outside its enumeration.
const tTimeSignatureData& TimeSignatureData(tTimeSignatureIndex aIndex);
int TonicToneLength(tTimeSignatureIndex aIndex, tTimesignTonictoneValueIndex aValueIndex);

} // namespace velkora
