#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>

// Small ranges for loops and for the algorithms of std::ranges. The views of the standard library are not used: the
// GNU library's ones do not compile with every compiler that builds this program.

namespace velkora {

/// The ordinals from a first one up to, without, an end, each seen as a `T` (an integer or an enumeration).
template <class T>
class tOrdinalRange {
public:
    class tIterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::bidirectional_iterator_tag;
        using iterator_category = std::input_iterator_tag;

        constexpr tIterator() = default;
        constexpr explicit tIterator(int aOrdinal)
            : fOrdinal(aOrdinal)
        {
        }

        constexpr T operator*() const { return static_cast<T>(fOrdinal); }
        constexpr tIterator& operator++()
        {
            ++fOrdinal;
            return *this;
        }
        constexpr tIterator operator++(int)
        {
            const tIterator lBefore = *this;
            ++fOrdinal;
            return lBefore;
        }
        constexpr tIterator& operator--()
        {
            --fOrdinal;
            return *this;
        }
        constexpr tIterator operator--(int)
        {
            const tIterator lBefore = *this;
            --fOrdinal;
            return lBefore;
        }
        constexpr bool operator==(const tIterator&) const = default;

    private:
        int fOrdinal = 0;
    };

    /// An end before the first gives an empty range.
    constexpr tOrdinalRange(int aFirst, int aEnd)
        : fFirst(aFirst)
        , fEnd(aEnd < aFirst ? aFirst : aEnd)
    {
    }

    constexpr tIterator begin() const { return tIterator(fFirst); }
    constexpr tIterator end() const { return tIterator(fEnd); }
    constexpr std::size_t size() const { return static_cast<std::size_t>(fEnd - fFirst); }
    constexpr bool empty() const { return fEnd == fFirst; }
    constexpr T front() const { return static_cast<T>(fFirst); }

private:
    int fFirst;
    int fEnd;
};

/// The integers from `aFirst` up to, without, `aEnd`.
constexpr tOrdinalRange<int> IntRange(int aFirst, int aEnd)
{
    return {aFirst, aEnd};
}

/// A pair of iterators that a loop can run through.
template <class tIterator>
struct tIteratorRange {
    tIterator First;
    tIterator Last;

    constexpr tIterator begin() const { return First; }
    constexpr tIterator end() const { return Last; }
};

/// The items of a list from the last to the first. The list must outlive the loop.
template <class tList>
constexpr auto Reversed(tList& aList)
{
    using tReverse = decltype(std::make_reverse_iterator(std::end(aList)));
    return tIteratorRange<tReverse>{tReverse(std::end(aList)), tReverse(std::begin(aList))};
}

/// A range of ordinals owns its items, so also a temporary one may be reversed.
template <class T>
constexpr auto Reversed(const tOrdinalRange<T>& aRange)
{
    using tReverse = std::reverse_iterator<typename tOrdinalRange<T>::tIterator>;
    return tIteratorRange<tReverse>{tReverse(aRange.end()), tReverse(aRange.begin())};
}

} // namespace velkora

// Their iterators do not point into the range object, so an algorithm may hand them back from a temporary one.
template <class T>
inline constexpr bool std::ranges::enable_borrowed_range<velkora::tOrdinalRange<T>> = true;
template <class tIterator>
inline constexpr bool std::ranges::enable_borrowed_range<velkora::tIteratorRange<tIterator>> = true;
