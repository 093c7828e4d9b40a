/*
 * Works out the spelling and the major or minor leaning of a single tone, and packs its four
 * fields into one word and back. The leaning comes from a table by pitch class, with a column for
 * each kind of chord quality.
 */
#include "music/tones/BasicNote.h"

#include "foundation/core/Check.h"

namespace velkora {

namespace {

using enum tChordQuality;

constexpr tChordQualitySet cDiminishedQualities = {cqMb5, cqDim7, cqMi7b5};
constexpr tChordQualitySet cMinorQualities = {cqMi, cqMi7, cqMiMaj7, cqMi6};

struct tBias {
    int OfDiminished;
    int OfMinor;
    int OfOthers;
};

// A minor chord on tone 7 gives -1 and a major one 0; on tone 2, minor gives +1 and diminished -1.
constexpr tBias cBiasByPitchClass[cSemitonesPerOctave] = {
    {-1, -1, 1},  // I
    {0, 0, 0},    // flat II
    {-1, 1, 0},   // II, which is minor in major and diminished in minor
    {-1, -1, -1}, // flat III
    {1, 1, 1},    // III
    {-1, -1, 1},  // IV
    {0, 0, 0},    // flat V
    {-1, -1, 0},  // V, which is mostly major in both
    {-1, -1, -1}, // flat VI
    {1, 1, 1},    // VI
    {-1, -1, -1}, // flat VII
    {1, 1, 1},    // VII
};

constexpr int cLowestRelativeTone = -120;

} // namespace

int tBasicNote::GetDefinedStep() const
{
    // Tone 10 with accidental 1 is written on 11, so B flat gives the step of B.
    const int lWritten = PitchClass(Tone + Accidental);
    Check(tDiatonic::IsDiatonicMidiTone(lWritten), "_WARNINTERNAL_tBasicNote.GetDefinedStep: Its a black key");
    return tDiatonic::NoteToStep(lWritten, tScaleMode::scmMajor, false);
}

int tBasicNote::GetMajorKeyBias() const
{
    Check(Tone >= cLowestRelativeTone, "tBasicNote.GetMajorKeyBias");
    const tBias& lBias = cBiasByPitchClass[PitchClass(Tone)];
    if (cDiminishedQualities.Contains(ChordQuality))
        return lBias.OfDiminished;
    return cMinorQualities.Contains(ChordQuality) ? lBias.OfMinor : lBias.OfOthers;
}

tBasicNote tBasicNote::Transposed(int aSemitones) const
{
    // The sum must stay within -128 to 127 to fit the field.
    return {static_cast<int8_t>(Tone + aSemitones), Accidental, Alteration, ChordQuality};
}

uint32_t tBasicNote::Packed() const
{
    // The cast to uint8_t comes first, so that a tone of -1 becomes 0xFF and does not spread its
    // sign over the other fields.
    const auto lByte = [](auto aField) { return uint32_t{static_cast<uint8_t>(aField)}; };
    return lByte(Tone) | lByte(Accidental) << 8 | lByte(Alteration) << 16 | lByte(ChordQuality) << 24;
}

tBasicNote tBasicNote::FromPacked(uint32_t aWord)
{
    return {static_cast<int8_t>(aWord), static_cast<int8_t>(aWord >> 8), static_cast<uint8_t>(aWord >> 16),
            static_cast<tChordQuality>(aWord >> 24)};
}

} // namespace velkora
