#pragma once

#include <cstdint>

namespace velkora {

/// What the player tells the main thread: a beat, or that playing is over.
struct tPlayerCallbackData {
    /// These stand in the place of the beat.
    static constexpr int cPlayingEnded = -2;
    static constexpr int cPlayingAborted = -3;

    /// The ordinal of the exercise that plays; 0 for none.
    int CallingID = 0;
    /// The lead-in's bars count up to -1, and the music starts at 0.
    int BarNum = 0;
    /// 0, like the beat, for a pulse that belongs to no metre.
    int BeatsInBar = 0;
    /// From 1.
    int CurrentBeat = 0;
    /// From the start of the playback.
    int CurrentTicks = 0;

    bool operator==(const tPlayerCallbackData&) const = default;
};

/// From the lowest bit: 7 of the id, a flag for the two special beats, 4 of the beat, 4 of the beats in the bar, the
/// bar's sign, 15 of its magnitude, and 32 of the ticks.
std::uint64_t PackCallbackData(const tPlayerCallbackData& aData);
tPlayerCallbackData UnpackCallbackData(std::uint64_t aData);

} // namespace velkora
