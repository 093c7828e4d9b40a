/*
 * Derives the positions of a chord from variant 0, as lists of tones relative to its root.
 * UpdateFromToneDefinition supplies that variant and has to come before SetChordVoicing, which
 * appends either the closed inversions or the open spreads. Inversions move the lowest free tones
 * up an octave; spreads permute the free tones and then raise them until none falls below the one
 * before.
 */
#include "music/tones/VariantChord.h"

#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"

#include <numeric>

namespace velkora {

namespace {

using tTones = std::vector<tBasicNote>;

constexpr int cFewestTones = 3;
constexpr int cMostTones = 7;
/// Larger chords keep their root in the bass, or they would no longer be recognised.
constexpr int cMostTonesWithFreeBass = 4;
// Bounds the permutations: five tones have 120 orders, six would have 720.
constexpr int cMostSpreadTones = 5;
/// A variant that begins a major sixth or more above the root is played an octave lower.
constexpr int cHighBass = 9;

int KeptBassTones(const tTones& aChord)
{
    return CountOf(aChord) > cMostTonesWithFreeBass ? 1 : 0;
}

tTones Lowered(tTones aTones, int aSemitones)
{
    for (tBasicNote& lTone : aTones)
        lTone = lTone.Transposed(-aSemitones);
    return aTones;
}

tTones Inversion(const tTones& aChord, int aNumber)
{
    const int lKept = KeptBassTones(aChord);
    tTones lTones = aChord;
    // For 0, 4, 7 and number 2, the tones 0 and 4 are taken out and return as 12 and 16, giving 7,
    // 12, 16.
    lTones.erase(lTones.begin() + lKept, lTones.begin() + lKept + aNumber);
    for (const tBasicNote& lTone : std::span(aChord).subspan(lKept, aNumber)) {
        const tBasicNote lRaised = lTone.Transposed(cSemitonesPerOctave);
        // Wide chords need the search for a place: 4 raised to 16 belongs below a 17.
        const auto lPlace = std::ranges::find_if(lTones, [&](tBasicNote aTone) { return aTone.Tone > lRaised.Tone; });
        lTones.insert(lPlace, lRaised);
    }
    // The third inversion of 0, 4, 7, 9 starts on 9, so it comes down to -3, 0, 4, 7.
    return Lowered(lTones, aChord[aNumber].Tone >= cHighBass ? cSemitonesPerOctave : 0);
}

std::vector<tTones> ClosedVariants(const tTones& aChord)
{
    std::vector<tTones> lVariants;
    // Number 0 would be the chord itself. A triad has two inversions, a five-tone chord three.
    for (int lNumber = 1; lNumber < CountOf(aChord) - KeptBassTones(aChord); ++lNumber)
        lVariants.push_back(Inversion(aChord, lNumber));
    return lVariants;
}

tTones MadeToRise(tTones aTones)
{
    // Each tone is compared with its already raised predecessor. In 0, 7, 4 the fall of 3 lifts 4
    // to 16. A fall of exactly 12 lifts by two octaves, so that the tone lands above and not
    // level.
    for (int lIndex = 1; lIndex < CountOf(aTones); ++lIndex)
        if (const int lFall = aTones[lIndex - 1].Tone - aTones[lIndex].Tone; lFall > 0)
            aTones[lIndex] = aTones[lIndex].Transposed((lFall / cSemitonesPerOctave + 1) * cSemitonesPerOctave);
    return aTones;
}

/// Brings a wide spread down by octaves, so that its middle stays near the root.
tTones Centered(const tTones& aTones)
{
    const int lHalfSpan = (aTones.back().Tone - aTones.front().Tone) / 2;
    // A span of 30 has half 15 and comes down one octave; a half of exactly 12 stays. A high first
    // tone adds one more octave.
    const int lOctaves = (lHalfSpan > cSemitonesPerOctave ? lHalfSpan / cSemitonesPerOctave : 0)
                         + (aTones.front().Tone >= cHighBass ? 1 : 0);
    return Lowered(aTones, lOctaves * cSemitonesPerOctave);
}

bool IsRotation(const std::vector<int>& aOrder)
{
    // Each index must be followed by the next, wrapping to 0: 1, 2, 0 is a rotation, 0, 2, 1 is
    // not.
    const auto lBreaksCycle = [&](int aFirst, int aSecond) { return aSecond != (aFirst + 1) % CountOf(aOrder); };
    return std::ranges::adjacent_find(aOrder, lBreaksCycle) == aOrder.end();
}

std::vector<tTones> OpenVariants(const tTones& aChord)
{
    // A seven-tone chord has six free tones, but the limit is five, so its lowest two stay in
    // place.
    std::vector<int> lOrder(std::min(CountOf(aChord) - KeptBassTones(aChord), cMostSpreadTones));
    std::iota(lOrder.begin(), lOrder.end(), 0);
    const int lKept = CountOf(aChord) - CountOf(lOrder);

    std::vector<tTones> lVariants;
    // Starts from the sorted order, which is the chord itself and is thus left out, and ends when
    // the permutations wrap round to it. A triad yields five orders, of which two are rotations
    // and three remain.
    while (std::ranges::next_permutation(lOrder).found) {
        if (IsRotation(lOrder)) // That is a closed inversion.
            continue;
        tTones lTones(aChord.begin(), aChord.begin() + lKept);
        for (const int lIndex : lOrder)
            lTones.push_back(aChord[lKept + lIndex]);
        lVariants.push_back(Centered(MadeToRise(lTones)));
    }
    return lVariants;
}

} // namespace

void tVariantChord::UpdateFromToneDefinition(const tChordDefinitionStatic& aDefinition)
{
    const auto lTones = aDefinition.UsedTones();
    // Replaces the whole list, so a voicing has to be set again afterwards.
    fChordVariants = {tChordDefinitionBase(Lowered({lTones.begin(), lTones.end()}, cMiddleC))};
}

void tVariantChord::SetChordVoicing(tChordVoicingFileV6 aChordVoicing)
{
    if (aChordVoicing == tChordVoicingFileV6::cvRoot || fChordVariants.empty())
        return;
    // A copy, since resizing and appending below may move the variants in memory.
    const tTones lChord = fChordVariants.front().Tones();
    if (!InRange(CountOf(lChord), cFewestTones, cMostTones))
        return;

    // Drops what an earlier voicing added, so that repeated calls do not pile up variants.
    fChordVariants.resize(1);
    for (tTones& lTones :
         aChordVoicing == tChordVoicingFileV6::cvClosed ? ClosedVariants(lChord) : OpenVariants(lChord))
        fChordVariants.emplace_back(std::move(lTones));
}

void tVariantChord::SetVariantCount(int aCount)
{
    // Growing appends empty definitions. A count of 0 also removes variant 0, after which
    // SetChordVoicing has nothing to work from.
    fChordVariants.resize(std::max(aCount, 0));
}

const tChordDefinitionBase& tVariantChord::GetChordVariant(int aVariantIndex) const
{
    return At(fChordVariants, aVariantIndex);
}

tChordDefinitionBase& tVariantChord::GetChordVariant(int aVariantIndex)
{
    return At(fChordVariants, aVariantIndex);
}

} // namespace velkora
