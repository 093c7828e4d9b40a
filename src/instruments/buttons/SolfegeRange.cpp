/*
 * Turns a tonic and a list of tone ranges into a keyboard layout of one or two octaves.
 * FitSolfegeKeys tries the ranges in order, and FitRange rejects those that are unset or too wide.
 * The first fit takes over the naming and sticky options, and then the size and the octave of the
 * old keyboard may correct it. The size comes before AvoidJump, because that measures the finished
 * keys.
 */
#include "instruments/buttons/SolfegeRange.h"

#include "music/tones/Diatonic.h"

namespace velkora {
namespace {

using enum tSolfegeOption;

/// Among the ranges, that of the selected voice together with the tones that have been entered.
constexpr std::size_t cAnsweredSubRange = 1;

int OctavesToCover(int aSemitones)
{
    return (aSemitones + cSemitonesPerOctave - 1) / cSemitonesPerOctave;
}

std::optional<tSolfegeSettings> FitRange(tPitchRangeFileV6 aRange, int aKeyStepI)
{
    // With key 60 and the range 55 to 67 the two sides need (5 + 11) / 12 and (7 + 11) / 12
    // octaves, one each, so two octaves start at offset -1.
    const int lBelow = OctavesToCover(aKeyStepI - aRange.Lo);
    const int lOctaves = lBelow + OctavesToCover(aRange.Hi - aKeyStepI);
    if (!aRange.IsSet() || lOctaves > 2)
        return std::nullopt;

    tSolfegeSettings lSettings{aKeyStepI, -lBelow};
    lSettings.SetOption(soTwoOctaves, lOctaves > 1);
    // The range 60 to 72 on key 60 takes one octave, whose own keys end below 72, so the top tone
    // is added.
    lSettings.SetOption(soAddTopTone, lOctaves > 0 && PitchClass(aRange.Hi - aKeyStepI) == 0);
    return lSettings;
}

void ApplyStickyOptions(const tSolfegeSettings& aOld, tSolfegeSettings& aNew)
{
    // The old option counts here, so the call that first makes the keyboard sticky may still
    // shrink it.
    if (!aOld.GetOption(soStickyUpdate) || aOld.GetButtonCount() <= aNew.GetButtonCount())
        return;
    for (const tSolfegeOption lOption : {soTwoOctaves, soAddTopTone})
        aNew.SetOption(lOption, aOld.GetOption(lOption));
}

/// Takes back a jump of an octave where the keys still reach the range without it.
void AvoidJump(const tSolfegeSettings& aOld, tSolfegeSettings& aNew, tPitchRangeFileV6 aRange)
{
    const int lJump = aNew.OctaveOffsetFromStepI - aOld.OctaveOffsetFromStepI;
    // With Hi at 72 and the highest key at 84, one octave less still reaches 72.
    if (lJump > 0 && aNew.GetHighestButtonTone() >= aRange.Hi + cSemitonesPerOctave)
        --aNew.OctaveOffsetFromStepI;
    else if (lJump < 0 && aNew.GetFirstButtonTone() <= aRange.Lo - cSemitonesPerOctave)
        ++aNew.OctaveOffsetFromStepI;
}

} // namespace

std::optional<tSolfegeSettings> FitSolfegeKeys(const tSolfegeSettings& aOld, int aKeyStepI,
                                               const std::array<tPitchRangeFileV6, 4>& aRanges, bool aToneRangeChanged)
{
    for (std::size_t lIndex = 0; lIndex < aRanges.size(); ++lIndex) {
        std::optional<tSolfegeSettings> lNew = FitRange(aRanges[lIndex], aKeyStepI);
        if (!lNew)
            continue;
        lNew->SetOption(soPrefRomanTonenaming, aOld.GetOption(soPrefRomanTonenaming));
        lNew->SetOption(soStickyUpdate, aToneRangeChanged || aOld.GetOption(soStickyUpdate));
        ApplyStickyOptions(aOld, *lNew);
        if (lNew->GetOption(soStickyUpdate) && lIndex == cAnsweredSubRange)
            AvoidJump(aOld, *lNew, aRanges[lIndex]);
        return lNew;
    }
    return std::nullopt;
}

} // namespace velkora
