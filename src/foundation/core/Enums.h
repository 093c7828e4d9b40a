#pragma once

#include "foundation/core/Ranges.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace velkora {

template <class tEnum>
requires std::is_enum_v<tEnum>
constexpr int Ordinal(tEnum aValue)
{
    return static_cast<int>(aValue);
}

/// The value with an ordinal that came from outside; none unless it lies between the first value and `aLast`.
template <class tEnum>
constexpr std::optional<tEnum> EnumFromOrdinal(std::int64_t aOrdinal, tEnum aLast)
{
    if (aOrdinal < 0 || aOrdinal > Ordinal(aLast))
        return std::nullopt;
    return static_cast<tEnum>(aOrdinal);
}

/// The values from `aFirst` to `aLast`, both included, for a range-based loop.
template <class tEnum>
constexpr tOrdinalRange<tEnum> EnumRange(tEnum aFirst, tEnum aLast)
{
    return {Ordinal(aFirst), Ordinal(aLast) + 1};
}

/// One item for each value of an enumeration, up to its last one: `tEnumArray<tExerciseGroup::egMelodies, int>`.
/// A value beyond that throws.
template <auto cLast, class T>
struct tEnumArray {
    using tEnum = decltype(cLast);

    constexpr T& operator[](tEnum aValue) { return Items.at(Ordinal(aValue)); }
    constexpr const T& operator[](tEnum aValue) const { return Items.at(Ordinal(aValue)); }
    constexpr auto begin() { return Items.begin(); }
    constexpr auto begin() const { return Items.begin(); }
    constexpr auto end() { return Items.end(); }
    constexpr auto end() const { return Items.end(); }
    bool operator==(const tEnumArray&) const = default;

    std::array<T, Ordinal(cLast) + 1> Items{};
};

/// The names of an enumeration's values, in their order. Made by `EnumNames`.
template <class tEnum, std::size_t cCount>
struct tEnumNames {
    /// Empty for a value that has no name.
    QString Name(tEnum aValue) const
    {
        const auto lIndex = static_cast<std::size_t>(aValue);
        return lIndex < cCount ? QString(Names[lIndex]) : QString();
    }

    /// The value with that name. An empty name matches nothing.
    std::optional<tEnum> Find(const QString& aName, Qt::CaseSensitivity aCase = Qt::CaseSensitive) const
    {
        for (std::size_t lIndex = 0; lIndex < cCount && !aName.isEmpty(); ++lIndex)
            if (aName.compare(QLatin1String(Names[lIndex]), aCase) == 0)
                return static_cast<tEnum>(lIndex);
        return std::nullopt;
    }

    constexpr auto Values() const { return EnumRange(tEnum{}, static_cast<tEnum>(cCount - 1)); }

    std::array<const char*, cCount> Names;
};

/// `inline constexpr auto cClefNames = EnumNames<tClef>("Treble", "Bass");` stands beside the enumeration.
template <class tEnum, class... tNames>
constexpr tEnumNames<tEnum, sizeof...(tNames)> EnumNames(tNames... aNames)
{
    return {{aNames...}};
}

} // namespace velkora
