#pragma once

#include <array>
#include <cstdint>

namespace velkora {

/// The look that a control has under the pointer and the keyboard.
enum class tSkinState : std::uint8_t { bsNormal, bsDown, bsDisabled, bsHover };

/// One value for each state, in the order normal, down, disabled, hover.
template <typename tValue>
struct tPerSkinState {
    std::array<tValue, 4> Values;

    static constexpr tPerSkinState All(const tValue& aValue) { return {aValue, aValue, aValue, aValue}; }

    constexpr tValue& operator[](tSkinState aState) { return Values[static_cast<std::size_t>(aState)]; }
    constexpr const tValue& operator[](tSkinState aState) const { return Values[static_cast<std::size_t>(aState)]; }
};

} // namespace velkora
