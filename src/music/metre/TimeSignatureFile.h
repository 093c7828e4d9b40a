#pragma once

#include "music/metre/MetreTypes.h"

#include <cstdint>

namespace velkora {

/// A metre in the files of version 6.
enum class tTimeSignatureFileV6 : std::uint8_t {
    tsV6NoTime,
    tsV6_2_2,
    tsV6_2_4,
    tsV6_3_4,
    tsV6_4_4,
    tsV6_3_8,
    tsV6_6_8,
    tsV6_3_2,
    tsV6_4_2,
    tsV6_7_8,
    tsV6_9_8,
    tsV6_12_8,
    tsV6_5_4,
    tsV6_4_8,
    tsV6_5_8,
    tsV6_6_4,
    tsV6_9_4,
    tsV6_3_1,
};

/// One bit for each `tTimeSignatureFileV6` up to 5/8. The later metres have no place in it.
using tTimeSignatureSetFileV6 = std::uint16_t;

/// An unknown value warns and gives `tsNotSet`, on which a reader of scores must fail.
tTimeSignatureIndex TimeSignatureFromV6(tTimeSignatureFileV6 aTimeSignature);
tTimeSignatureFileV6 TimeSignatureToV6(tTimeSignatureIndex aIndex);
tTimeSignatureIndexSet TimeSignatureSetFromV6(tTimeSignatureSetFileV6 aSet);
tTimeSignatureSetFileV6 TimeSignatureSetToV6(tTimeSignatureIndexSet aSet);

} // namespace velkora
