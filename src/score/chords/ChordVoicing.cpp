/*
 * Turns chord symbols into stacks of tones, working from the last symbol to the first. Each chord
 * is built in root position, inverted and shifted towards a common target tone, and then given its
 * bass. The target may be settled by one chord and is handed on to those before it through the
 * settings. Voicing reads the scale degrees stored in the symbols, so CalculateScaleDegrees has to
 * run first.
 */
#include "score/chords/ChordVoicing.h"

#include "foundation/core/Numbers.h"
#include "foundation/core/Random.h"
#include "music/keys/Key.h"
#include "music/keys/PredefinedTones.h"
#include "music/notes/Note.h"

namespace velkora {
namespace {

using enum tChordProgVoicingFileV5;
using enum tChordQuality;

constexpr int cFifth = 7;
constexpr int cTritone = 6;
constexpr tChordQualitySet cFifthIsOptional{cq7, cqMaj7, cq7b9, cq7s9, cq9};

tVoicedChord RootPosition(const tNote& aSymbol, bool aRemove5th)
{
    const tChordDefinitionStatic& lDefinition =
        At(PredefinedTones().Chords, ChordQualityToChordID(aSymbol.ChordQuality()));
    tVoicedChord lChord;
    for (const tBasicNote& lTone : lDefinition.UsedTones()) {
        // Definitions are spelled from middle C, so the difference is the interval above the root.
        const int lInterval = lTone.Tone - cMiddleC;
        if (aRemove5th && lInterval == cFifth && cFifthIsOptional.Contains(aSymbol.ChordQuality()))
            continue;
        const int lStep = lTone.GetDefinedStep();
        lChord.push_back(
            {aSymbol.ChordRootTone() + lInterval, Mod(lStep + aSymbol.ChordRootScaleDegree(), cStepsPerOctave), lStep});
    }
    return lChord;
}

/// In semitones, whatever the octaves: 0 to 6.
int PitchClassDistance(int aTone, int aOther)
{
    // Seven semitones give (7 + 6) % 12 - 6 = -5, so a distance of 5; an octave gives 0.
    return std::abs((std::abs(aTone - aOther) + cTritone) % cSemitonesPerOctave - cTritone);
}

/// Inverts and moves the chord so that its top voice lies as near to the tone as it can.
void LeadTowards(tVoicedChord& aChord, int aTarget, tChordQuality aQuality)
{
    // On a tie the first, lower tone wins.
    const auto lTop = std::ranges::min_element(
        aChord, {}, [=](const tVoicedTone& aTone) { return PitchClassDistance(aTarget, aTone.Tone); });
    const int lDistance = PitchClassDistance(aTarget, lTop->Tone);
    // The tone belongs either just below the target or just above it, and only one of these is
    // whole octaves away. Towards 67, an F at 65 has distance 2 and shift 0. An A at 57 gives 8,
    // which is no octave, so 8 + 4 = 12 lifts it to 69.
    const int lToBelow = aTarget - lDistance - lTop->Tone;
    const int lShift = lToBelow % cSemitonesPerOctave == 0 ? lToBelow : lToBelow + 2 * lDistance;
    // Must be read before the sort, after which the iterator may point at another voice.
    const bool lIsInverted = lTop + 1 != aChord.end();

    // Tones above the chosen one drop an octave: 65, 69, 72 led to 67 becomes 65, 57, 60, which
    // the sort puts in order.
    for (auto lTone = aChord.begin(); lTone != aChord.end(); ++lTone)
        lTone->Tone += lTone > lTop ? lShift - cSemitonesPerOctave : lShift;
    std::ranges::stable_sort(aChord, {}, &tVoicedTone::Tone);

    // Inverting brings the flat ninth next to the root, which then gives way.
    if (lIsInverted && aQuality == cq7b9) {
        const auto lClash =
            std::ranges::adjacent_find(aChord, [](const tVoicedTone& aLower, const tVoicedTone& aUpper) {
                return aUpper.Tone - aLower.Tone <= 1;
            });
        // Erases the lower of the two: with a ninth brought down from 73 to 61, the root at 60
        // goes.
        if (lClash != aChord.end())
            aChord.erase(lClash);
    }
}

void AddBass(tVoicedChord& aChord, tVoicedTone aBass)
{
    const int lLowest = aChord.front().Tone;
    aBass.Tone -= cSemitonesPerOctave;
    // Keeps the bass from crowding the chord: under a lowest tone of 57, a bass of 65 drops to 53,
    // only 4 away, and so on to 41.
    if (lLowest - aBass.Tone < cFifth)
        aBass.Tone -= cSemitonesPerOctave;
    // Needed when the chord was led far down and the bass still is not below it.
    while (aBass.Tone >= lLowest)
        aBass.Tone -= cSemitonesPerOctave;
    aChord.insert(aChord.begin(), aBass);
}

/// The first chord to be voiced settles an open `ToneToMatch` for the others.
tVoicedChord VoiceChord(const tNote& aSymbol, tVoicingSettings& aSettings)
{
    // Rests and plain notes return before the target is touched, so they never settle it.
    if (aSymbol.Tone() < 1)
        return {{.Tone = aSymbol.Tone()}};
    if (aSymbol.ChordQuality() == cqNone)
        return {{aSymbol.Tone() - (aSettings.DeepRoot ? cSemitonesPerOctave : 0),
                 Mod(aSymbol.ScaleDegree(), cStepsPerOctave)}};

    tVoicedChord lChord = RootPosition(aSymbol, aSettings.Remove5th);
    // Copied now, because leading moves the tones and may erase the root.
    const tVoicedTone lBass = aSymbol.IsSlashChord()
                                  ? tVoicedTone{aSymbol.Tone(), aSymbol.ScaleDegree(), aSymbol.ScaleDegree()}
                                  : lChord.front();
    if (aSettings.Voicing != cpvAllRoot) {
        // With cpvLastIsRoot the chord's own top tone becomes the target, so its distance and
        // shift are 0 and it stays in root position.
        if (aSettings.ToneToMatch == 0)
            aSettings.ToneToMatch = (aSettings.Voicing == cpvLastIsRoot ? lChord.back() : RandomItem(lChord)).Tone;
        LeadTowards(lChord, aSettings.ToneToMatch, aSymbol.ChordQuality());
    }
    if (aSettings.DeepRoot)
        AddBass(lChord, lBass);
    return lChord;
}

} // namespace

void CalculateScaleDegrees(const tKey& aKey, tNote& aNote)
{
    if (aNote.Tone() <= 0)
        return;
    aKey.CalculateScaleDegree(aNote);
    if (!aNote.IsSlashChord())
        return;
    // The key works on notes, so a temporary one carries the root's tone and accidental.
    const tNotePtr lRoot = tNote::Create(aNote.ChordRootTone(), aNote.ChordRootAccidental().Value());
    aKey.CalculateScaleDegree(*lRoot);
    aNote.SetChordRootScaleDegree(lRoot->ScaleDegree());
}

std::vector<tVoicedChord> VoiceChords(const tNoteList& aSymbols, tVoicingSettings aSettings)
{
    std::vector<tVoicedChord> lChords(aSymbols.Count());
    // Backwards, since the last chord sets the target. The settings are a copy, so the caller's
    // stay unchanged.
    for (int lIndex = aSymbols.Count() - 1; lIndex >= 0; --lIndex)
        lChords[lIndex] = VoiceChord(aSymbols[lIndex], aSettings);
    return lChords;
}

} // namespace velkora
