#pragma once

// The pitch tracker's whole interface. A channel follows one monophonic stream. It allocates only when it is made, and
// may be used from any one thread at a time.

#include <cstdint>

namespace velkora {

class tPitchTracker;

/// A channel that analyses the latest `aBufferSize` samples each time that it is given `aStepSize` new ones, or null
/// when the sizes or the rate are unusable. Its window starts as silence. The two unnamed arguments are reserved: pass
/// 1 and -1.
tPitchTracker* NewPitchChannel(std::int32_t aBufferSize, std::int32_t aStepSize, std::int32_t, std::int32_t,
                               double aSampleRate);
void FreePitchChannel(tPitchTracker* aChannel);

std::int32_t getBufferSizeChannel(const tPitchTracker* aChannel);
std::int32_t getStepSizeChannel(const tPitchTracker* aChannel);
/// Identifies the channel's analyser in error reports.
const void* getPitchCoreChannel(const tPitchTracker* aChannel);

/// Takes one step of samples in -1..1 and answers for the window that ends with them; false for silence, noise and
/// unpitched sound. The outputs are always finite: see tPitchReading for their units.
bool processDataStepChannel(tPitchTracker* aChannel, const float* aSamples, double& aFrequency, double& aLogPower,
                            float& aConfidence);

} // namespace velkora
