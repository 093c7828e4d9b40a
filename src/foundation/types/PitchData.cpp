/*
 * Converts between frequencies and MIDI tones in equal temperament, counting semitones from the
 * concert pitch.
 */
#include "foundation/types/PitchData.h"

#include "foundation/core/Numbers.h"

namespace velkora {

namespace {

constexpr int cConcertTone = 69;
constexpr float cSemitonesPerOctave = 12;
constexpr int cCentsPerSemitone = 100;
constexpr float cLowestFrequency = 9;
constexpr float cHighestFrequency = 12500;

} // namespace

tPitchData::tToneAndCents tPitchData::FreqToMidi(float aFrequency, float aConcertPitch)
{
    // Written as a negation so that a NaN, which fails every comparison, also ends here.
    if (!(aFrequency > cLowestFrequency && aFrequency < cHighestFrequency && aConcertPitch > 0))
        return {};
    const auto lExact =
        static_cast<float>(std::log2(double{aFrequency} / aConcertPitch) * cSemitonesPerOctave + cConcertTone);
    const int lTone = Round(lExact);
    // At a concert pitch of 440, 445 Hz lies at about 69.196, which gives tone 69 and 20 cents.
    return {lTone, Round((double{lExact} - lTone) * cCentsPerSemitone)};
}

float tPitchData::MidiToFreq(int aMidiTone, float aConcertPitch)
{
    return aConcertPitch * std::exp2(static_cast<float>(aMidiTone - cConcertTone) / cSemitonesPerOctave);
}

} // namespace velkora
