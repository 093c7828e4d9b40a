/*
 * Turns a scale definition and a key into a table of steps around one root, and for a chord
 * progression also into sets of pitch classes. The constructor first draws the root, then gives
 * the key its mode, and only then builds steps and chords, since both read the key's scale root.
 * Definitions are written from middle C, so each tone is moved by the distance from there to the
 * drawn root. A definition without tones leaves the table empty.
 */
#include "setup/generators/melody/MelodyScale.h"

#include "foundation/core/Numbers.h"
#include "foundation/core/Random.h"
#include "foundation/messages/Messages.h"
#include "music/keys/Key.h"
#include "music/keys/PredefinedTones.h"
#include "setup/model/MelodyExSetup.h"
#include "setup/tones/ToneDefinitionList.h"

namespace velkora {

using enum tMelodyGeneratedTypeFileV6;

namespace {

constexpr int cWholeToneScaleID = 9;
constexpr int cChromaticScaleID = 10;
constexpr int cLowestUsableTone = 11;
constexpr int cHighestUsableTone = 119;

const tChordDefinitionStatic& Progression(const tMelodyExSetup& aSetup)
{
    // The progression ID is a place in this table. The entry found there is the row of the
    // predefined progressions.
    constexpr std::array cRows = {7, 9, 20, 32, 33, 34};
    return PredefinedTones().ChordProgressions[At(cRows, aSetup.PredefinedProgressionID())];
}

/// The tone that stands for the middle C of the definitions: the major root of the key, where there is one.
int ChooseStartTone(const tMelodyExSetup& aSetup, const tKey& aKey)
{
    const tPitchRangeFileV6 lRange = aSetup.GetToneRange();
    if (!aSetup.GetIsKeyPossible())
        return lRange.Lo + Random(lRange.Hi - lRange.Lo);
    // The lowest root at or above the low end of the range. For a range of 60 to 84 and a root of
    // pitch class 7 this is 67, and the draw below chooses between 67 and 79.
    const int lLowestRoot = lRange.Lo + PitchClass(aKey.KeyRootAbsoluteTone() - lRange.Lo);
    // A range narrower than an octave may hold no root. For 60 to 64 and pitch class 7, the root
    // found is 67, and 55 is taken instead.
    if (lLowestRoot > lRange.Hi)
        return lLowestRoot - cSemitonesPerOctave;
    return lLowestRoot + Random((lRange.Hi - lLowestRoot) / cSemitonesPerOctave + 1) * cSemitonesPerOctave;
}

/// Gives the key the mode of these tones.
std::vector<tBasicNote> GetScaleDefinition(const tMelodyExSetup& aSetup, tKey& aKey)
{
    if (aSetup.GeneratedPitchType() == mgtCustomScale) {
        aKey.SetScale(aSetup.CustomScaleMode());
        return aSetup.CustomScale().Tones();
    }
    tChordDefinitionBase lScale;
    if (aSetup.GeneratedPitchType() == mgtChordProg) {
        // The mode has to be set first, because the next line reads it back from the key to find
        // the scale's tones.
        aKey.SetScale(Progression(aSetup).DetectScale());
        lScale.SetAsChordDefinitionStatic(PredefinedTones().ScaleModeToScaleTones(aKey.Scale()));
        return lScale.Tones();
    }
    lScale.SetAsChordDefinitionStatic(aSetup.GetToneDefinitionList()->GetDefinedByIDStatic(aSetup.PredefinedScaleID()));
    if (lScale.TonesCount() == 0)
        return {};
    // A definition that starts on a natural takes the mode chosen in the setup. Otherwise its
    // first tone, counted from middle C, tells the key where its scale root lies.
    if (const tBasicNote lFirst = lScale.Tones().front(); tDiatonic::IsDiatonicMidiTone(lFirst.Tone))
        aKey.SetScale(aSetup.GetPlayTonicScaleMode());
    else
        aKey.SetScaleRootRelativeTone(lFirst.Tone - cMiddleC, lFirst.Accidental);
    return lScale.Tones();
}

} // namespace

tMelodyScale::tMelodyScale(const tMelodyExSetup& aSetup, tKey& aKey)
{
    const int lKeyRoot = ChooseStartTone(aSetup, aKey);
    std::vector<tBasicNote> lTones = GetScaleDefinition(aSetup, aKey);
    // A scale of eight tones from 60 to 72 keeps seven. With the repeated root left in, each
    // octave of the table would hold that tone twice.
    fEndsOnOctave = lTones.size() > 1 && PitchClass(lTones.back().Tone - lTones.front().Tone) == 0;
    if (fEndsOnOctave)
        lTones.pop_back();
    fTonesCount = CountOf(lTones);

    const int lScaleID = aSetup.GeneratedPitchType() == mgtScale ? aSetup.PredefinedScaleID() : -1;
    fIsChromatic = lScaleID == cChromaticScaleID;
    if (!lTones.empty())
        BuildScaleNotes(lTones, lKeyRoot, aKey, IsAnyOf(lScaleID, cWholeToneScaleID, cChromaticScaleID));
    if (aSetup.GeneratedPitchType() == mgtChordProg)
        BuildChords(aSetup, aKey);
}

void tMelodyScale::BuildScaleNotes(const std::vector<tBasicNote>& aTones, int aKeyRoot, const tKey& aKey,
                                   bool aSpellWithSharps)
{
    // The natural on which a tone is written: 61 with an accidental of -1 gives class 0, and with
    // +1 class 2.
    const auto lWritten = [](tBasicNote aTone) { return PitchClass(aTone.Tone + aTone.Accidental); };
    if (!std::ranges::all_of(aTones, tDiatonic::IsDiatonicMidiTone, lWritten))
        OSShowMessage(omtAlert, "tVGMelodyGenerator.GeneratePitchTones: Error 355");

    for (int lStep = cFirstStep; lStep <= cLastStep; ++lStep) {
        const tBasicNote lDefined = aTones[Mod(lStep, fTonesCount)];
        // Steps below the root count back from the octave underneath. With seven tones from 60 to
        // 71 and a root of 67, step -1 takes the seventh tone an octave down, 67 + 71 - 60 - 12 =
        // 66.
        const int lTone = aKeyRoot + lDefined.Tone - cMiddleC + FloorDiv(lStep, fTonesCount) * cSemitonesPerOctave;
        const int lLetter = tDiatonic::NoteToStep(aSpellWithSharps ? PitchClass(lTone) : lWritten(lDefined),
                                                  tScaleMode::scmMajor, true);
        // A tone out of bounds still gets an entry, because `operator[]` finds a step by its
        // distance from `cFirstStep`.
        fSteps.push_back({InRange(lTone, cLowestUsableTone, cHighestUsableTone) ? lTone : cNoTone,
                          Mod(lLetter - aKey.ScaleRootRelDegree(), cStepsPerOctave)});
    }
}

void tMelodyScale::BuildChords(const tMelodyExSetup& aSetup, const tKey& aKey)
{
    // Chords are stored in the order of the progression, so a chord's number is its place there.
    // Only pitch classes are kept, and a chord tone is thus recognised in any octave.
    for (const tBasicNote& lRoot : Progression(aSetup).UsedTones()) {
        tPitchClasses& lChord = fChords.emplace_back();
        for (const tBasicNote& lTone :
             At(PredefinedTones().Chords, ChordQualityToChordID(lRoot.ChordQuality)).UsedTones())
            lChord.set(PitchClass(aKey.ScaleRootAbsoluteTone() + lRoot.Tone + lTone.Tone));
    }
}

bool tMelodyScale::IsChordTone(int aChord, int aStep) const
{
    // A number outside the progression answers false, and so does every number when there is no
    // progression.
    return IsValidIndex(fChords, aChord) && fChords[aChord][PitchClass((*this)[aStep].Tone)];
}

} // namespace velkora
