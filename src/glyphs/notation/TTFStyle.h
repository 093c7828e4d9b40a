#pragma once

#include <cstdint>

namespace velkora {

/// The look of the notation: engraved, or written by hand as in a jazz chart.
enum class tTTFStyle : std::uint8_t { ttNone, ttClassical, ttJazz };

} // namespace velkora
