/*
 * Looks up the pitch range and clef for each tone range option and keeps edited ranges within
 * limits. Both getters go through RangeAndClef, which reads a fixed table except for trUserVoice,
 * where it asks the installed provider on each call.
 */
#include "setup/model/ToneRange.h"

#include "foundation/core/Enums.h"

namespace velkora {

using enum tClefType;
using enum tToneRangeOption;

std::function<tUserVoice()> gUserVoiceProvider;

namespace {

struct tRangeAndClef {
    tPitchRangeFileV6 Range;
    tClefType Clef;
};

// Indexed by the option, so the rows must follow the order of tToneRangeOption. The rows for
// trCustom and trUserVoice are the fallback when no voice is known.
constexpr tEnumArray<trInstBass, tRangeAndClef> cFixedRanges{{{
    {{55, 66}, ctNoClef},                // tr1octave
    {{50, 73}, ctNoClef},                // tr2octaves
    {{48, 83}, ctNoClef},                // tr3octaves
    {cDefaultCustomToneRange, ctNoClef}, // trCustom
    {cDefaultCustomToneRange, ctNoClef}, // trUserVoice
    {{60, 79}, ctG},                     // trSoprano
    {{53, 72}, ctG},                     // trAlto
    {{48, 67}, ctG_8vb},                 // trTenor
    {{41, 60}, ctF},                     // trBass
    {{53, 72}, ctC},                     // trAltoCclef
    {{57, 76}, ctG},                     // trMezzoSoprano
    {{53, 72}, ctG},                     // trContraAlto
    {{52, 72}, ctG_8vb},                 // trCounterTenor
    {{45, 62}, ctF},                     // trBaritone
    {{24, 108}, ctNoClef},               // trInstPiano
    {{52, 88}, ctG},                     // trInstGuitar
    {{40, 67}, ctF},                     // trInstBass
}}};

tClefType CustomClefToClef(tCleffSettingV6 aSetting)
{
    using enum tCleffSettingV6;
    switch (aSetting) {
    case csG: return ctG;
    case csF: return ctF;
    case csC: return ctC;
    case csPercussion: return ctPercussionLine;
    case csG_8vb: return ctG_8vb;
    // Also covers csNotSet, the default of a tUserVoice.
    default: return ctNoClef;
    }
}

tRangeAndClef RangeAndClef(tToneRangeOption aOption)
{
    if (aOption != trUserVoice || !gUserVoiceProvider)
        return cFixedRanges[aOption];
    const tUserVoice lVoice = gUserVoiceProvider();
    if (lVoice.VoiceRange == trCustom)
        return {lVoice.CustomRange, CustomClefToClef(lVoice.CustomClef)};
    // A voice that is itself trUserVoice, as by default, ends at its table row and does not ask
    // the provider again.
    return cFixedRanges[lVoice.VoiceRange];
}

} // namespace

tPitchRangeFileV6 GetToneRangeOptionRange(tToneRangeOption aOption)
{
    return RangeAndClef(aOption).Range;
}

tClefType GetToneRangeOptionClef(tToneRangeOption aOption)
{
    return RangeAndClef(aOption).Clef;
}

void VerifyToneRange(tPitchRangeFileV6& aRange, tPitchRangeFileV6 aOldRange, int aMinSpan)
{
    const auto [cLowest, cHighest] = cSelectableToneRange;
    aRange = {std::max(aRange.Lo, cLowest), std::min(aRange.Hi, cHighest)};
    if (aRange.Hi - aRange.Lo >= aMinSpan)
        return;

    // With a span of 12 and an old range of 53 to 72, moving the top to 55 gives 43 to 55, and
    // moving the bottom to 70 gives 70 to 82. Where the end to be moved would leave the selectable
    // tones, the other one gives way: 100 to 105 becomes 93 to 105. This needs a span of at most
    // 96, the width of the selectable range.
    const bool lLowerLo = aRange.Hi != aOldRange.Hi && aRange.Hi - aMinSpan >= cLowest;
    if (lLowerLo || aRange.Lo + aMinSpan > cHighest)
        aRange.Lo = static_cast<std::int8_t>(aRange.Hi - aMinSpan);
    else
        aRange.Hi = static_cast<std::int8_t>(aRange.Lo + aMinSpan);
}

} // namespace velkora
