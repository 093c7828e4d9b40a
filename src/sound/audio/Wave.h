#pragma once

#include "foundation/streams/Stream.h"

#include <optional>
#include <vector>

namespace velkora {

/// Sound in the output's sample format.
struct tWave {
    int ChannelCount = 1;
    int SampleRate = 0;
    /// Whole frames, interleaved.
    std::vector<std::int16_t> Samples;
};

/// Reads WAVE data of 16-bit integers or 32-bit floats from the stream's start; other formats warn. Nothing for damaged
/// data. No size in it is trusted, so a file that was cut short gives what it still holds.
std::optional<tWave> ReadWave(tStream& aStream);
/// Reads bare 32-bit floats of one channel, as the microphone gives them.
tWave ReadRawWave(tStream& aStream, int aSampleRate);

/// Writes such bare floats as WAVE data.
void WriteWave(tStream& aRawSource, tStream& aDestination, int aSampleRate, bool aToInt16);

} // namespace velkora
