#pragma once

#include "foundation/streams/Stream.h"

// A stored list of claps or pitches spends 16 bits on each time when all its times fit, and 32 bits otherwise.

namespace velkora {

constexpr bool TimeFitsInt16(int aTime)
{
    return aTime >= INT16_MIN && aTime < INT16_MAX;
}

inline bool ReadStoredTime(tStream& aStream, bool aIsInt16, int& aTime)
{
    return aIsInt16 ? OSStreamReadAs<int16_t>(aStream, aTime) : OSStreamReadAs<int32_t>(aStream, aTime);
}

inline int WriteStoredTime(tStream& aStream, bool aIsInt16, int aTime)
{
    return aIsInt16 ? OSStreamWriteAs<int16_t>(aStream, aTime) : OSStreamWriteAs<int32_t>(aStream, aTime);
}

} // namespace velkora
