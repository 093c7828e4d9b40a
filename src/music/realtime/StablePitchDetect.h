#pragma once

#include "foundation/core/CircularBuffer.h"
#include "music/realtime/PitchItem.h"

#include <span>

namespace velkora {

/// Keeps the latest pitch readings, and tells when the singer has settled on a tone.
class tStablePitchDetect {
public:
    /// The newest `aStableBuffers` readings must agree; all of them, when that is 0 or less.
    tStablePitchDetect(int aBufferSize, int aStableBuffers);

    void AddPitchData(std::span<const tPitchData> aPitchList);
    void AddPitchData(const tListOfPitch& aPitchList);
    bool AddIsStable(const tListOfPitch& aPitchList);
    void Clear() { fReadings.Clear(); }

    int Count() const { return fReadings.Count(); }
    /// Counted from the oldest.
    const tPitchItem& GetItems(int aIndex) const { return fReadings[aIndex]; }

    /// Whether the newest readings all hear a tone, and lie within 10 % of each other.
    bool IsStablePitch() const;
    /// The mean frequency of the last moment, which may have short gaps; 0 when the readings disagree.
    float GetImmediatePitch() const;

private:
    tCircularBuffer<tPitchItem> fReadings;
    int fStableCount;
};

} // namespace velkora
