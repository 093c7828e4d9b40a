/*
 * Judges from a buffer of recent readings whether a pitch is steady. Both adding methods fill the
 * same buffer, and both queries gather the newest readings through TonesOfNewest. The stable test
 * accepts no gaps, while the immediate pitch tolerates some.
 */
#include "music/realtime/StablePitchDetect.h"

#include <limits>

namespace velkora {

namespace {

/// A little under 1.7 semitones.
constexpr double cWidestRatio = 1.1;
constexpr int cImmediateReadings = 8;
constexpr int cFewestImmediateTones = 5;

/// The frequencies of those readings that heard a tone.
struct tHeardTones {
    // With 200 Hz as the lowest, 219 still agrees and 221 does not. It is also true when no tone
    // was heard, so callers must test Count as well.
    bool Agree() const { return Lowest * cWidestRatio > Highest; }

    int Count = 0;
    float Sum = 0;
    float Lowest = std::numeric_limits<float>::max();
    float Highest = 0;
};

tHeardTones TonesOfNewest(const tCircularBuffer<tPitchItem>& aReadings, int aCount)
{
    tHeardTones lTones;
    // Index 0 is the oldest reading. aCount must not exceed the number held, or the loop would
    // start below 0; both callers check this first.
    for (int lIndex = aReadings.Count() - aCount; lIndex < aReadings.Count(); ++lIndex) {
        const tPitchItem& lReading = aReadings[lIndex];
        if (!lReading.GetOption(tPitchItemOption::pioAudioTriggerOpen) || lReading.MidiTone < 1)
            continue;
        ++lTones.Count;
        lTones.Sum += lReading.Frequency;
        lTones.Lowest = std::min(lTones.Lowest, lReading.Frequency);
        lTones.Highest = std::max(lTones.Highest, lReading.Frequency);
    }
    return lTones;
}

} // namespace

tStablePitchDetect::tStablePitchDetect(int aBufferSize, int aStableBuffers)
    : fReadings(aBufferSize)
    , fStableCount(aStableBuffers > 0 ? aStableBuffers : fReadings.Capacity())
{
}

void tStablePitchDetect::AddPitchData(std::span<const tPitchData> aPitchList)
{
    for (const tPitchData& lReading : aPitchList)
        fReadings.Add(tPitchItem(lReading, -1));
}

void tStablePitchDetect::AddPitchData(const tListOfPitch& aPitchList)
{
    // Copies keep the buffer unaffected by later changes to the shared items.
    for (const auto& lItem : aPitchList)
        fReadings.Add(lItem->Copy());
}

bool tStablePitchDetect::AddIsStable(const tListOfPitch& aPitchList)
{
    AddPitchData(aPitchList);
    return IsStablePitch();
}

bool tStablePitchDetect::IsStablePitch() const
{
    if (Count() < fStableCount)
        return false;
    const tHeardTones lTones = TonesOfNewest(fReadings, fStableCount);
    return lTones.Count == fStableCount && lTones.Agree();
}

float tStablePitchDetect::GetImmediatePitch() const
{
    if (Count() < cImmediateReadings)
        return 0;
    const tHeardTones lTones = TonesOfNewest(fReadings, cImmediateReadings);
    // The mean covers only the tones heard: five readings of 220 Hz among eight give 1100 / 5 =
    // 220.
    return lTones.Count >= cFewestImmediateTones && lTones.Agree() ? lTones.Sum / static_cast<float>(lTones.Count) : 0;
}

} // namespace velkora
