#pragma once

#include "foundation/core/EnumSet.h"

#include <cstdint>

namespace velkora {

enum class tClefFileV6 : std::uint8_t {
    ctV6G,
    ctV6F,
    ctV6C,
    ctV6PercussionLine,
    ctV6PercussionStaff,
    ctV6NoClef,
    ctV6G_8vb,
};

enum class tStaveOptionFileV6 : std::uint8_t { ssoV6GrandStaff, ssoV6HasLabel };

/// A stave in a score of version 6: one byte for each field.
struct tStaveFileV6 {
    tClefFileV6 Clef = tClefFileV6::ctV6G;
    tEnumSet<tStaveOptionFileV6> Options;
};

/// The bits of a stave's option byte in a score of version 8. The last four are never written, only skipped.
enum class tStaveOptionV8 : std::uint8_t {
    stoHasGroupBracket,
    stoHasMarking,
    stoMarkingDimmed,
    stoHasTitle,
    stoHasAdditionalValues,
    stoReservedByte,
    stoReservedCardinal,
    stoReservedStr,
};
using tStaveOptionsV8 = tEnumSet<tStaveOptionV8>;

} // namespace velkora
