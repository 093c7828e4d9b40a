/*
 * Works out the heights at which the present question may be placed. A height is the MIDI tone on
 * which the definition's C stands, so rules about the root are shifted by fDefinedChordRootOffset.
 * The rules first yield a set of accepted pitch classes, taken from the key or, without one, from
 * the chosen key signatures; MakePossibleRootToneList then lists the heights within the range that
 * fall on them. The question, its variant, its root index and the root offset must be set before
 * that call.
 */
#include "setup/generators/identification/QuestionList.h"

#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "music/keys/Key.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {

using enum tChordRootOptions;
using enum tToneDefinitionType;

namespace {

constexpr int cFourth = 5;
constexpr int cFifth = 7;
constexpr int cHalfOctave = cSemitonesPerOctave / 2;
constexpr int cLowestHeight = 12;

} // namespace

// Progressions and scales stay on the key's root, whatever the setup says. For chords and
// inversions the two-tone rule is raised to four tones, which GetAcceptedStepsInKey may lower
// again.
tChordRootOptions tVGQuestionList::ChordRootSelection() const
{
    if (IsAnyOf(Type(), tdtChordProgression, tdtScale))
        return crRootOfKey;
    const tChordRootOptions lSelection = ChordSetup().GetChordRootSelection();
    const bool lIsChord = IsAnyOf(Type(), tdtChord, tdtChordInversion);
    return lIsChord && lSelection == crDiatonicInterval ? crDiatonic4Notes : lSelection;
}

// Measured on variant 0, whichever variant was chosen. Types without a case of their own count C
// as the root.
int tVGQuestionList::GetChordRootOffset(const tDefinedTonesData& aItem, bool aDescending) const
{
    switch (Type()) {
    case tdtInterval:
        Check(ChordSetup().ChordVoicing() == tChordVoicingFileV6::cvRoot,
              "_WARNINTERNAL_tVGQuestionList.GetChordRootOffset: tdtInterval: ChordVoicing:%d <> cvRoot",
              ChordSetup().ChordVoicing());
        return aItem.Tone(0, aDescending ? 1 : 0).Tone;
    case tdtIntervalSing: return aItem.Tone(0, 0).Tone;
    case tdtChordInversion: return aItem.Tone(0, aItem.GetRootToneIndex(Type(), 0, 0)).Tone;
    // The modes are defined on the white keys, and so keep to the key signature.
    case tdtScale: return Setup().GetIsKeyPossible() ? 0 : aItem.Tone(0, 0).Tone;
    default: return 0;
    }
}

std::vector<int> tVGQuestionList::MakePossibleRootToneList(const tKey& aKey)
{
    const QString lName = Item(fQuestion.ChordID).Name;
    const bool lHasKey = Setup().GetIsKeyPossible();
    tChordRootOptions lSelection = ChordRootSelection();
    // Evaluated once for each question, since GetNextAcceptedSteps may move on to the next key.
    tAcceptedSteps lSteps = lHasKey ? GetAcceptedStepsInKey(aKey, lSelection) : GetNextAcceptedSteps();
    if (lSteps.none()) {
        lSteps.set(0);
        OSShowMessage(omtAlert,
                      OSFormat("tVGQuestionList.MakePossibleRootToneList: Error: AcceptedSteps is empty\n"
                               "Question:%s Key:%d IsKeyPossible:%d fChordRootSelection:%d lChordRootSelection:%d "
                               "fDefinedChordRootOffset:%d Key.ScaleRootAbsoluteTone:%d Key.ScaleRootRelTone:%d",
                               lName, aKey.Signature(), lHasKey, ChordRootSelection(), lSelection,
                               fDefinedChordRootOffset, aKey.ScaleRootAbsoluteTone(), aKey.ScaleRootRelTone()));
    }

    const tHeightRange lRange = GetRootToneRange();
    std::vector<int> lHeights;
    for (int lHeight = lRange.Low; lHeight <= lRange.High; ++lHeight)
        if (lSteps[PitchClass(lHeight)])
            lHeights.push_back(lHeight);
    if (lHeights.empty())
        OSShowMessage(omtAlert,
                      OSFormat("tVGQuestionList.MakePossibleRootToneList: Error: unable to choose a root tone with "
                               "current limitations on tone range\n"
                               "Question:%s Tonerange:%d-%d AdjustedToneRange:%d-%d Key:%d fChordRootSelection:%d",
                               lName, Setup().GetToneRange().Lo, Setup().GetToneRange().Hi, lRange.Low, lRange.High,
                               aKey.Signature(), ChordRootSelection()));
    return lHeights;
}

/// A chord that lies nowhere in the key is tried with fewer of its tones. The selection becomes the one that was used.
auto tVGQuestionList::GetAcceptedStepsInKey(const tKey& aKey, tChordRootOptions& aSelection) const -> tAcceptedSteps
{
    // Ends because each round tests fewer tones: four, three, then two. Other selections come back
    // at once, even with an empty set.
    for (;;) {
        const tAcceptedSteps lSteps = GetAcceptedSteps(aKey, aSelection);
        if (lSteps.any() || !IsAnyOf(aSelection, crDiatonic4Notes, crDiatonicTriad))
            return lSteps;
        aSelection = aSelection == crDiatonic4Notes ? crDiatonicTriad : crDiatonicInterval;
    }
}

auto tVGQuestionList::GetAcceptedSteps(const tKey& aKey, tChordRootOptions aSelection) const -> tAcceptedSteps
{
    const auto lAccepts = [&](int aStep) {
        // With offset 7 and a tonic of 2, step 7 gives 7 + 7 - 2 = 12, pitch class 0: C stands on
        // 7 and the root falls on the tonic.
        const int lAboveTonic = PitchClass(aStep + fDefinedChordRootOffset - aKey.ScaleRootAbsoluteTone());
        switch (aSelection) {
        case crAllTones: return true;
        case crRootOfKey: return lAboveTonic == 0;
        case crStep145: return IsAnyOf(lAboveTonic, 0, cFourth, cFifth);
        // The last argument counts the root too, so 1 tests the root alone.
        case crScaleTones: return IsDiatonicPlacement(aKey, aStep, 1);
        case crDiatonicInterval: return IsDiatonicPlacement(aKey, aStep, 2);
        case crDiatonicTriad: return IsDiatonicPlacement(aKey, aStep, 3);
        case crDiatonic4Notes: return IsDiatonicPlacement(aKey, aStep, 4);
        }
        return false;
    };
    tAcceptedSteps lSteps;
    for (int lStep = 0; lStep < cSemitonesPerOctave; ++lStep)
        lSteps[lStep] = lAccepts(lStep);
    return lSteps;
}

bool tVGQuestionList::IsDiatonicPlacement(const tKey& aKey, int aStep, int aTonesToTest) const
{
    const std::vector<tBasicNote>& lTones = Item(fQuestion.ChordID).GetChordVariant(0).Tones();
    // The tones come from variant 0, and fRootToneIndex fits them only if that variant was chosen.
    // Counting wraps around: root index 1 of three tones goes on to tones 2 and 0.
    const int lRootIndex = fPlacement.Variant == 0 ? fRootToneIndex : 0;
    for (int lFurther = 1; lFurther < std::min(aTonesToTest, CountOf(lTones)); ++lFurther)
        if (!aKey.IsDiatonicInKey(aStep + lTones[(lRootIndex + lFurther) % CountOf(lTones)].Tone))
            return false;
    return aKey.IsDiatonicInKey(aStep + fDefinedChordRootOffset);
}

/// Without a key, the chosen key signatures stand for the roots.
auto tVGQuestionList::GetNextAcceptedSteps() -> tAcceptedSteps
{
    tAcceptedSteps lRoots = Setup().KeySignaturesAsRootToneSet();
    // Only this branch uses up a key; a fixed set of roots serves each question alike.
    if (KeysAreCyclic() || lRoots.none()) {
        lRoots.reset().set(tDiatonic::KeyToMidiTone(CurrentKeySignature(), tScaleMode::scmMajor));
        MoveToNextKey();
    }
    const int lShift = PitchClass(fDefinedChordRootOffset);
    // Rotates the set from roots to places for C. Root 2 with offset 7 moves to bit 7, as 7 + 7 is
    // again pitch class 2.
    return lRoots >> lShift | lRoots << (cSemitonesPerOctave - lShift);
}

/// Spans an octave even where the setup's range does not, so that every root has a place.
auto tVGQuestionList::GetRootToneRange() const -> tHeightRange
{
    const tChordDefinitionBase& lVariant = Item(fQuestion.ChordID).GetChordVariant(fPlacement.Variant);
    const tPitchRangeFileV6 lTones = lVariant.GetHighestAndLowestTone();
    // Keeps the lowest and highest tones inside the setup's range. A range of 48-72 and tones 0-7
    // give heights 48 to 65.
    const int lLow = Setup().GetToneRange().Lo - lTones.Lo;
    const int lHigh = Setup().GetToneRange().Hi - lTones.Hi;
    const int lRoom = lHigh - lLow;

    const auto lWidened = [&]() -> tHeightRange {
        // A sung ascending interval keeps its upper limit and gains room below; a descending one
        // keeps its lower limit.
        if (Type() == tdtIntervalSing && !lVariant.IsDescending())
            return {lHigh - cSemitonesPerOctave, lHigh};
        if (Type() == tdtIntervalSing || lRoom >= cHalfOctave)
            return {lLow, lLow + cSemitonesPerOctave};
        if (lRoom >= 0)
            return {lHigh - cHalfOctave, lHigh + cHalfOctave};
        // A definition wider than the range overshoots about equally at both ends. Limits 60 and
        // 57 give a room of -3, an extra of 7 and heights 53 to 64, still twelve of them.
        const int lExtra = (cSemitonesPerOctave - lRoom) / 2;
        return {lLow - lExtra, lHigh + lExtra};
    };
    const tHeightRange lRange = lRoom < cSemitonesPerOctave ? lWidened() : tHeightRange{lLow, lHigh};
    // Raising both ends together keeps an octave between them.
    return {std::max(lRange.Low, cLowestHeight), std::max(lRange.High, cLowestHeight + cSemitonesPerOctave)};
}

} // namespace velkora
