/*
 * Wraps the tracker in free functions around a pointer that callers only pass back. Creation
 * checks its arguments and answers null when it turns them down or memory runs out; the other
 * functions go straight to the object. A null channel may therefore be freed, as delete ignores
 * it, but not queried or stepped.
 */
#include "pitch/PitchChannel.h"

#include "pitch/PitchTracker.h"

#include <new>

namespace velkora {
namespace {

constexpr int cSmallestWindow = 256;
constexpr int cLargestWindow = 65536;
constexpr double cLowestSampleRate = 16000;
constexpr double cHighestSampleRate = 192000;

} // namespace

tPitchTracker* NewPitchChannel(std::int32_t aBufferSize, std::int32_t aStepSize, std::int32_t, std::int32_t,
                               double aSampleRate)
{
    // The tracker writes a whole step into its window, so a step longer than the buffer would run
    // past the end.
    const bool lSizesFit =
        aBufferSize >= cSmallestWindow && aBufferSize <= cLargestWindow && aStepSize > 0 && aStepSize <= aBufferSize;
    // NaN fails both comparisons and is turned down too.
    const bool lRateFits = aSampleRate >= cLowestSampleRate && aSampleRate <= cHighestSampleRate;
    if (!lSizesFit || !lRateFits)
        return nullptr;
    try {
        return new tPitchTracker(aBufferSize, aStepSize, aSampleRate);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void FreePitchChannel(tPitchTracker* aChannel)
{
    delete aChannel;
}

std::int32_t getBufferSizeChannel(const tPitchTracker* aChannel)
{
    return aChannel->WindowSize();
}

std::int32_t getStepSizeChannel(const tPitchTracker* aChannel)
{
    return aChannel->StepSize();
}

const void* getPitchCoreChannel(const tPitchTracker* aChannel)
{
    return aChannel;
}

bool processDataStepChannel(tPitchTracker* aChannel, const float* aSamples, double& aFrequency, double& aLogPower,
                            float& aConfidence)
{
    // The caller's array must hold a full step, as its length is taken from the channel.
    const tPitchReading lReading = aChannel->Step({aSamples, std::size_t(aChannel->StepSize())});
    aFrequency = lReading.Frequency;
    aLogPower = lReading.LogPower;
    aConfidence = lReading.Clarity;
    return lReading.Frequency > 0;
}

} // namespace velkora
