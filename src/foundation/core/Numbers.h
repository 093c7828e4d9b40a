#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velkora {

/// Cuts off the fraction. Unlike a cast it is defined for every value: it saturates, and NaN gives 0.
template <class tInteger = int>
constexpr tInteger Trunc(double aValue)
{
    using tLimits = std::numeric_limits<tInteger>;
    if (aValue >= static_cast<double>(tLimits::max()))
        return tLimits::max();
    if (aValue > static_cast<double>(tLimits::min()))
        return static_cast<tInteger>(aValue);
    return aValue <= 0 ? tLimits::min() : 0;
}

/// The nearest integer, halves going to the even one: 0.5 gives 0, 1.5 and 2.5 give 2.
template <class tInteger = int>
tInteger Round(double aValue)
{
    return Trunc<tInteger>(std::nearbyint(aValue));
}

/// What `Trunc` cuts off; it has the sign of the value.
inline double Frac(double aValue)
{
    return aValue - std::trunc(aValue);
}

/// The remainder in 0..divisor-1, also for a negative value. The divisor is positive.
constexpr int Mod(int aValue, int aDivisor)
{
    const int lRemainder = aValue % aDivisor;
    return lRemainder < 0 ? lRemainder + aDivisor : lRemainder;
}

/// The quotient that goes with `Mod`: rounded down, also for a negative value.
constexpr int FloorDiv(int aValue, int aDivisor)
{
    return aValue / aDivisor - (aValue % aDivisor < 0 ? 1 : 0);
}

template <class T>
constexpr int Sign(T aValue)
{
    return (aValue > 0) - (aValue < 0);
}

/// Both bounds belong to the range.
template <class T>
constexpr bool InRange(T aValue, std::type_identity_t<T> aMin, std::type_identity_t<T> aMax)
{
    return aMin <= aValue && aValue <= aMax;
}

/// Unlike `std::clamp` it is defined for crossed bounds: the upper one is tried first.
template <class T>
constexpr T Clamp(T aValue, std::type_identity_t<T> aMin, std::type_identity_t<T> aMax)
{
    return aValue > aMax ? aMax : std::max(aValue, aMin);
}

/// The value as a 32.32 fixed-point number.
inline std::int64_t DoubleToFixed32(double aValue)
{
    return Round<std::int64_t>(std::ldexp(aValue, 32));
}

} // namespace velkora
