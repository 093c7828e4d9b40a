/*
 * Keeps a set as one 64-bit word, so membership, union, intersection and difference are plain bit
 * operations and copying needs no allocation. Operations on single values take their mask from one
 * function, which answers an empty mask for an ordinal that doesn't fit. A loop walks a copy of
 * the word and strips one bit at each step, so changing the set inside the loop leaves that loop's
 * course as it was.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

namespace velkora {

/// A set of the values of an enumeration with ordinals below 64, one bit for each. Iterates in their order.
template <class tEnum>
class tEnumSet {
public:
    class tIterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::forward_iterator_tag;
        using value_type = tEnum;
        using difference_type = std::ptrdiff_t;
        using reference = tEnum;
        using pointer = void;

        // The position of the lowest bit is the ordinal. An end iterator has no bits, and counting
        // its zeros would give 64, so it must not be dereferenced.
        constexpr tEnum operator*() const { return static_cast<tEnum>(std::countr_zero(Remaining)); }
        constexpr tIterator& operator++()
        {
            // Clears the lowest set bit: binary 1010 minus 1 is 1001, and the two together leave
            // 1000.
            Remaining &= Remaining - 1;
            return *this;
        }
        constexpr tIterator operator++(int)
        {
            const tIterator lBefore = *this;
            ++*this;
            return lBefore;
        }
        bool operator==(const tIterator&) const = default;

        // The values still to visit. Zero marks the end, which is why a default iterator serves as
        // `end()`.
        std::uint64_t Remaining = 0;
    };

    constexpr tEnumSet() = default;
    constexpr tEnumSet(std::initializer_list<tEnum> aValues)
    {
        for (const tEnum lValue : aValues)
            Include(lValue);
    }

    /// The values from `aFirst` to `aLast`, both included.
    static constexpr tEnumSet Range(tEnum aFirst, tEnum aLast)
    {
        // For ordinals 1 to 3 this is 8 - 2 = 6, which sets bits 1 and 2, and then bit 3 is added:
        // 14. The subtraction leaves out the last bit, so nothing has to be shifted by 64 when the
        // last ordinal is 63.
        return aFirst > aLast ? tEnumSet() : FromBits((Bit(aLast) - Bit(aFirst)) | Bit(aLast));
    }

    /// The stored form: bit n stands for the value with ordinal n. Intersect what was read with a `Range`.
    static constexpr tEnumSet FromBits(std::uint64_t aBits)
    {
        tEnumSet lSet;
        lSet.fBits = aBits;
        return lSet;
    }
    constexpr std::uint64_t Bits() const { return fBits; }

    constexpr bool Contains(tEnum aValue) const { return (fBits & Bit(aValue)) != 0; }
    // True for an empty `aOther`, whereas `ContainsAny` is then false.
    constexpr bool ContainsAll(tEnumSet aOther) const { return (aOther.fBits & ~fBits) == 0; }
    constexpr bool ContainsAny(tEnumSet aOther) const { return (aOther.fBits & fBits) != 0; }
    constexpr bool IsEmpty() const { return fBits == 0; }
    constexpr int Count() const { return std::popcount(fBits); }

    constexpr void Include(tEnum aValue) { fBits |= Bit(aValue); }
    constexpr void Exclude(tEnum aValue) { fBits &= ~Bit(aValue); }
    constexpr void Set(tEnum aValue, bool aIncluded) { aIncluded ? Include(aValue) : Exclude(aValue); }
    constexpr void Clear() { fBits = 0; }

    constexpr tEnumSet operator|(tEnumSet aOther) const { return FromBits(fBits | aOther.fBits); }
    constexpr tEnumSet operator&(tEnumSet aOther) const { return FromBits(fBits & aOther.fBits); }
    constexpr tEnumSet operator-(tEnumSet aOther) const { return FromBits(fBits & ~aOther.fBits); }
    constexpr tEnumSet& operator|=(tEnumSet aOther) { return *this = *this | aOther; }
    constexpr tEnumSet& operator&=(tEnumSet aOther) { return *this = *this & aOther; }
    constexpr tEnumSet& operator-=(tEnumSet aOther) { return *this = *this - aOther; }
    bool operator==(const tEnumSet&) const = default;

    constexpr tIterator begin() const { return {fBits}; }
    constexpr tIterator end() const { return {}; }

private:
    static constexpr std::uint64_t cCapacity = 64;

    static constexpr std::uint64_t Bit(tEnum aValue)
    {
        const auto lOrdinal = static_cast<std::uint64_t>(aValue);
        // Shifting by 64 or more is undefined. With an empty mask such a value is never contained,
        // and including or excluding it changes nothing. A negative ordinal has become a huge
        // unsigned one and ends here too.
        return lOrdinal < cCapacity ? std::uint64_t{1} << lOrdinal : 0;
    }

    std::uint64_t fBits = 0;
};

} // namespace velkora
