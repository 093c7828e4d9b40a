/*
 * Describes how string instruments are tuned and how their fretboards look, from one table of
 * built-in tunings and from a list of pitches that can be edited. In tProfileString the scheme
 * selects a row of cTunings, and the getters check scheme and index before they read it.
 * tProfileStringCustom overrides those getters to read its own pitches, so the scheme it carries
 * does not affect them. Its Assign copies a string profile through the virtual getters. Lookups
 * that fail a check warn and give 0.
 */
#include "sound/profiles/ProfileString.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "music/keys/TonesNaming.h"
#include "music/tones/Diatonic.h"
#include "sound/TextIds.h"

namespace velkora {
namespace {

using enum tSoundProfileID;
using enum tStringScheme;

struct tTuning {
    tStringPitches Pitches;
    // Runs the other way from Pitches: index 0 is the thinnest string. On the guitar, the string
    // tuned to 40 has index 0 in Pitches, and its thickness of 3 is at index 5.
    std::array<int, cMaxStrings> Thicknesses;
};

/// In the order of tStringScheme.
constexpr tEnumArray<stBanjoPlectrum, tTuning> cTunings = {{{
    {{40, 45, 50, 55, 59, 64}, {1, 1, 1, 2, 2, 3}},        // guitar
    {{38, 45, 50, 55, 59, 64}, {1, 1, 1, 2, 2, 3}},        // drop D
    {{47, 52, 57, 62, 67, 71, 76}, {1, 1, 1, 2, 2, 3, 3}}, // seven strings
    {{45, 52, 57, 62, 67, 71, 76}, {1, 1, 1, 2, 2, 3, 3}}, // drop A
    {{28, 33, 38, 43}, {2, 3, 3, 4}},                      // bass
    {{23, 28, 33, 38, 43}, {2, 2, 3, 3, 4}},               // five strings
    {{28, 33, 38, 43, 48}, {2, 2, 3, 3, 4}},               // jazz
    {{23, 28, 33, 38, 43, 48}, {2, 2, 3, 3, 4, 4}},        // six strings
    {{55, 62, 69, 76}, {1, 1, 1, 2}},                      // violin
    {{36, 43, 50, 57}, {1, 2, 2, 3}},                      // cello
    {{55, 62, 69, 76}, {1, 1, 1, 2}},                      // mandolin
    {{48, 55, 62, 69}, {1, 1, 1, 2}},                      // tenor banjo
    {{50, 55, 59, 52}, {1, 1, 1, 2}},                      // plectrum banjo
}}};

constexpr const tStringPitches& cGuitarPitches = cTunings[stGuitar6Str].Pitches;
constexpr tFretSet cAllFrets = ((1 << cMaxFret) - 1) << 1;
// On a violin string with the open tone 55 these give 57, 59, 60 and 62, the last being the open
// tone of the next string.
constexpr tFretSet cFingerMarkers = 1 << 2 | 1 << 4 | 1 << 5 | 1 << 7;
/// The last single dot of the octave, in which the instruments differ.
constexpr int cGuitarLastDot = 9;
constexpr int cMandolinLastDot = 10;

int StringCount(const tStringPitches& aPitches)
{
    // With all eight places in use no end mark is found, and the distance to the end gives 8.
    return int(std::ranges::find_if(aPitches, [](int aPitch) { return aPitch <= 0; }) - aPitches.begin());
}

int FretDots(int aFret, int aLastDot)
{
    // The pattern repeats each octave: fret 15 counts as 3 and gets one dot, frets 12 and 24 count
    // as 0 and get two. Fret 21 counts as 9, so it has a dot on a guitar but none on a mandolin.
    const int lInOctave = PitchClass(aFret);
    if (lInOctave == 0)
        return 2;
    return IsAnyOf(lInOctave, 3, 5, 7, aLastDot) ? 1 : 0;
}

bool CheckBuiltIn(tStringScheme aScheme, const char* aCaller)
{
    // cTunings ends just before stCustom, so this must hold before a scheme is used as an index.
    return Check(aScheme < stCustom, "_WARNINTERNAL_%s: unsupported value of StringScheme:%s", aCaller,
                 cStringSchemeNames.Name(aScheme));
}

bool CheckString(int aIndex, int aCount, const char* aCaller)
{
    return Check(InRange(aIndex, 0, aCount - 1), "_WARNINTERNAL_%s: out of range Index:%d NumberOfStrings:%d", aCaller,
                 aIndex, aCount);
}

/// Null, after a warning, unless the scheme is a built-in one with such a string.
const tTuning* TuningWithString(tStringScheme aScheme, int aIndex, const char* aCaller)
{
    // The order matters: the table is not read when the scheme has no row in it.
    const bool lExists =
        CheckBuiltIn(aScheme, aCaller) && CheckString(aIndex, StringCount(cTunings[aScheme].Pitches), aCaller);
    return lExists ? &cTunings[aScheme] : nullptr;
}

int Shifted(int aTone, int aSemitones, const char* aWarning)
{
    // A bad input warns and gives 0, while a valid tone that the shift takes out of range is
    // clamped without a warning.
    return Check(InRange(aTone, 0, cMaxMidiNote), aWarning, aTone, cMaxMidiNote) ? ClampMidiTone(aTone + aSemitones)
                                                                                 : 0;
}

} // namespace

// tProfile is built first, so IsBowedInstrument can already read the profile's ID in the member
// list. The scheme's plain name serves as the tuning caption until tProfiles sets one from the
// loaded texts.
tProfileString::tProfileString(tSoundProfileID aProfileID, const tInstrumentSoundV6& aSound, tStringScheme aScheme)
    : tProfile(aProfileID,
               Check(InRange(aProfileID, spGuitar, spBanjo),
                     "_WARNINTERNAL_tProfileString.SetSoundProfileID: SoundProfileID:%s not in cStringsProfiles",
                     cSoundProfileNames.Name(aProfileID)))
    , fShowDots(!IsBowedInstrument())
    , fStringTuningCaption(cStringSchemeNames.Name(aScheme))
{
    tProfileString::SetStringScheme(aScheme);
    SetAsInstrumentSoundV6(aSound);
}

tProfileString::tProfileString()
    : tProfile(spCustomString, true)
    , fStringTuningCaption(cStringSchemeNames.Name(stCustom))
{
}

void tProfileString::Assign(const tProfile& aSource)
{
    tProfile::Assign(aSource);
    if (const auto* lStrings = dynamic_cast<const tProfileString*>(&aSource)) {
        fLeftHanded = lStrings->fLeftHanded;
        // Goes through the virtual setter so that the receiver's rule applies: a bowed instrument
        // stays without dots, a custom profile takes the value as it is.
        SetShowDots(lStrings->fShowDots);
        SetStringScheme(lStrings->fStringScheme);
    }
}

void tProfileString::SetStringScheme(tStringScheme aScheme)
{
    // This only warns: the scheme is stored in either case, and the getters check it again.
    Check(aScheme < stCustom, "_WARNINTERNAL_tProfileString.SetStringScheme: not valid StringScheme:%s",
          cStringSchemeNames.Name(aScheme));
    fStringScheme = aScheme;
}

int tProfileString::NumberOfStrings() const
{
    if (!CheckBuiltIn(fStringScheme, "tProfileString.GetNumberOfStrings"))
        return 0;
    return StringCount(cTunings[fStringScheme].Pitches);
}

int tProfileString::GetStringTuning(int aIndex) const
{
    const tTuning* lTuning = TuningWithString(fStringScheme, aIndex, "tProfileString.GetStringTuning");
    return lTuning ? lTuning->Pitches[aIndex] : 0;
}

int tProfileString::GetStringThickness(int aIndex) const
{
    const tTuning* lTuning = TuningWithString(fStringScheme, aIndex, "tProfileString.GetStringThickness");
    return lTuning ? lTuning->Thicknesses[aIndex] : 0;
}

int tProfileString::ScreenTransposition() const
{
    return IsAnyOf(ProfileID(), spGuitar, spBass) ? -cSemitonesPerOctave : 0;
}

int tProfileString::NotationToScreen(int aTone) const
{
    // For a guitar a written 52 becomes 40, and ScreenToNotation turns 40 back into 52. The round
    // trip fails where clamping steps in, as for a written 5.
    return Shifted(aTone, ScreenTransposition(),
                   "_WARNINTERNAL_tProfileString.NotationToScreen: out of range NotationTone:%d MaxMidiNote:%d");
}

int tProfileString::ScreenToNotation(int aTone) const
{
    return Shifted(aTone, -ScreenTransposition(),
                   "_WARNINTERNAL_tProfileString.ScreenToNotation: out of range ScreenTone:%d MaxMidiNote:%d");
}

bool tProfileString::IsBowedInstrument() const
{
    return IsAnyOf(ProfileID(), spViolin, spCello);
}

tFretSet tProfileString::Frets() const
{
    return IsBowedInstrument() ? cFingerMarkers : cAllFrets;
}

int tProfileString::GetFretDots(int aFret) const
{
    if (IsBowedInstrument())
        return 0;
    return FretDots(aFret, IsAnyOf(ProfileID(), spMandolin, spBanjo) ? cMandolinLastDot : cGuitarLastDot);
}

QString tProfileString::DetailedCaption() const
{
    QString lOpenStrings;
    for (int lIndex = 0; lIndex < NumberOfStrings(); ++lIndex) {
        const int lTone = GetStringTuning(lIndex);
        lOpenStrings += gTonesNaming->GetStdToneName(lTone, tDiatonic::IsDiatonicMidiTone(lTone) ? 0 : 1);
    }
    // Guitars and basses come with different numbers of strings, so theirs is shown. This relies
    // on their schemes standing before stViolin in the enum.
    const QString lCount = fStringScheme <= stBass6Str ? ' ' + Text(text::StringCount, NumberOfStrings()) : QString();
    return OSFormat("%s%s (%s - %s)", Caption(), lCount, fStringTuningCaption, lOpenStrings);
}

tProfileStringCustom::tProfileStringCustom()
    : fScreenTransposition(-cSemitonesPerOctave)
    , fFrets(cAllFrets)
{
    SetStringPitches(cGuitarPitches);
}

void tProfileStringCustom::Assign(const tProfile& aSource)
{
    tProfileString::Assign(aSource);
    const auto* lStrings = dynamic_cast<const tProfileString*>(&aSource);
    if (!lStrings)
        return;
    // The size comes first, as the loop fills only the places that exist. The virtual getters let
    // the source be a built-in or a custom profile.
    SetNumberOfStrings(lStrings->NumberOfStrings());
    for (int lIndex = 0; lIndex < CountOf(fStringPitches); ++lIndex)
        fStringPitches[lIndex] = lStrings->GetStringTuning(lIndex);
    fScreenTransposition = lStrings->ScreenTransposition();
    fDisplayStringTuning = lStrings->DisplayStringTuning();
    SetShowFrets(lStrings->ShowFrets());
}

int tProfileStringCustom::NumberOfStrings() const
{
    Check(!fStringPitches.empty(), "_WARNINTERNAL_tProfileStringCustom.GetNumberOfStrings: result:%d", 0);
    return CountOf(fStringPitches);
}

void tProfileStringCustom::SetNumberOfStrings(int aCount)
{
    if (!Check(InRange(aCount, 0, cMaxStrings),
               "_WARNINTERNAL_tProfileStringCustom.SetNumberOfStrings: out of range NumberOfStrings:%d MaxStrings:%d",
               aCount, cMaxStrings))
        return;
    // Used only for added strings: going from 6 to 7 on the standard guitar adds another 64, while
    // a smaller count drops strings from the end.
    const int lPitch = fStringPitches.empty() ? cGuitarPitches.front() : fStringPitches.back();
    fStringPitches.resize(aCount, lPitch);
}

int tProfileStringCustom::GetStringTuning(int aIndex) const
{
    if (!CheckString(aIndex, CountOf(fStringPitches), "tProfileStringCustom.GetStringTuning"))
        return 0;
    return fStringPitches[aIndex];
}

void tProfileStringCustom::SetStringTuning(int aIndex, int aTone)
{
    if (CheckString(aIndex, CountOf(fStringPitches), "tProfileStringCustom.SetStringTuning"))
        fStringPitches[aIndex] = aTone;
}

void tProfileStringCustom::SetStringPitches(const tStringPitches& aPitches)
{
    fStringPitches.assign(aPitches.begin(), aPitches.begin() + StringCount(aPitches));
}

int tProfileStringCustom::GetStringThickness(int aIndex) const
{
    if (!CheckString(aIndex, CountOf(fStringPitches), "tProfileStringCustom.GetStringThickness"))
        return 0;
    // Two strings share each thickness: indexes 0 and 1 give 1, while 6 and 7 give 4, the most
    // that cMaxStrings allows.
    return aIndex / 2 + 1;
}

int tProfileStringCustom::GetFretDots(int aFret) const
{
    return FretDots(aFret, cGuitarLastDot);
}

} // namespace velkora
