/*
 * The ordinals are written into a label's stored look byte, so their order is fixed.
 */
#pragma once

#include <cstdint>

namespace velkora {

enum class tHorizontalAlignment : uint8_t { haLeft, haCenter, haRight };
enum class tVerticalAlignment : uint8_t { vaTop, vaCenter, vaBottom };
enum class tLabelStyle : uint8_t { lsNone, lsCorrect, lsWrong, lsChord };

} // namespace velkora
