#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <cstdint>
#include <vector>

namespace velkora {

/// The metres that a score can have. `tsNoTime` is free time.
enum class tTimeSignatureIndex : std::uint8_t {
    tsNotSet,
    ts2_2,
    ts2_4,
    ts3_4,
    ts4_4,
    ts3_8,
    ts6_8,
    ts3_2,
    ts4_2,
    ts7_8,
    ts9_8,
    ts12_8,
    ts5_4,
    ts4_8,
    ts5_8,
    ts6_4,
    ts9_4,
    ts3_1,
    tsNoTime,
};
inline constexpr auto cTimeSignatureNames =
    EnumNames<tTimeSignatureIndex>("NotSet", "2/2", "2/4", "3/4", "4/4", "3/8", "6/8", "3/2", "4/2", "7/8", "9/8",
                                   "12/8", "5/4", "4/8", "5/8", "6/4", "9/4", "3/1", "NoTime");
using tTimeSignatureIndexSet = tEnumSet<tTimeSignatureIndex>;
using tTimeSignatureIndexArray = std::vector<tTimeSignatureIndex>;

/// Which beats the metronome sounds. The ordinals are stored in setups.
enum class tMetronomeClickTypeFileV6 : std::uint8_t { mcNone, mcFirstBeat, mcCompound, mcAll, mcV6UserChosen };

/// Whether a metre's beats may, or must, be clicked in groups.
enum class tTimeSignatureInherentClickType : std::uint8_t { tsicAll, tsicCompound, tsicAlwaysCompound };

/// The lengths that a metre gives to the tonic tones, and to the pause after each kind.
enum class tTimesignTonictoneValueIndex : std::uint8_t {
    ttvCadenceChord1,
    ttvCadenceChord2,
    ttvCadenceChord3,
    ttvCadenceChord4,
    ttvCadenceTimeAfter,
    ttvRootChord,
    ttvRootChordTimeAfter,
    ttvRootTone1,
    ttvRootTone2,
    ttvRootToneTimeAfter,
    ttvAscendingChordTone1,
    ttvAscendingChordTone2,
    ttvAscendingChordTone3,
    ttvAscendingChordTone4,
    ttvAscendingChordToneTimeAfter,
};

/// Beats that are beamed and clicked together.
struct tTimeSignatureGroup {
    int BeatsInGroup = 0;
    int SplitGroupInParts = 0; ///< How many equal sub-groups it has.
};

} // namespace velkora
