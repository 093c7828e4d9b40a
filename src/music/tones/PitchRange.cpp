/*
 * Merges tone ranges, passing over those that are not set.
 */
#include "music/tones/PitchRange.h"

#include "foundation/core/Format.h"

namespace velkora {

void tPitchRangeFileV6::ExtendWithRange(tPitchRangeFileV6 aPitchRange)
{
    if (!aPitchRange.IsSet())
        return;
    Hi = std::max(Hi, aPitchRange.Hi);
    // An unset Lo of -1 would win the minimum, so it is replaced.
    Lo = Lo < 1 ? aPitchRange.Lo : std::min(Lo, aPitchRange.Lo);
}

QString tPitchRangeFileV6::DebugStr() const
{
    return OSFormat("(%d,%d)", Lo, Hi);
}

} // namespace velkora
