#pragma once

#include "foundation/core/Lists.h"

#include <cstdint>
#include <utility>

namespace velkora {

// The program's one source of chance. A seed gives the same numbers on every platform. Not for secrets.

void SeedRandom(std::uint32_t aSeed);
/// Seeds from the system's entropy.
void Randomize();

/// One of 0..count-1; 0 when the count is below 1.
int Random(int aCount);
/// One of min..max, both included.
int RandomBetween(int aMin, int aMax);
/// At least 0 and less than 1.
double RandomFraction();

/// Throws for an empty list.
template <class tList>
decltype(auto) RandomItem(tList&& aList)
{
    return At(aList, Random(CountOf(aList)));
}

template <class tList>
void Shuffle(tList& aList)
{
    for (int lLast = CountOf(aList) - 1; lLast > 0; --lLast)
        std::swap(aList[lLast], aList[Random(lLast + 1)]);
}

} // namespace velkora
