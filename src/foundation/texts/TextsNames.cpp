/*
 * Finds the names of exercises, scores, intervals, tones and steps in the loaded texts. Each
 * method turns its argument into a text id, either through a table or by counting on from the
 * first id of a run, so the order of the tables and the numbering of the ids must match the
 * arguments. Arguments out of range give an error word or an empty text, depending on the method.
 */
#include "foundation/TextIds.h"
#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"

namespace velkora {

namespace {

constexpr auto cOutOfRange = "Error";

/// A name that has a wording of its own for when the language gives none.
struct tNameWithFallback {
    int ID;
    const char* Fallback;
};

// Lies outside the valid ids, so looking it up gives the empty text and NameOf takes the fallback.
constexpr int cNoText = -1;

QString NameOf(const tProgStr& aTexts, const tNameWithFallback& aName)
{
    // Has to go through the operator, which checks the range; cNoText would be no valid index into
    // the list itself.
    const QString lText = aTexts[aName.ID];
    return lText.isEmpty() ? aName.Fallback : lText;
}

} // namespace

QString tProgStr::ExerciseName(tExerciseID aExerciseID) const
{
    // Indexed by the exercise, so the entries must keep the order of tExerciseID. The first stands
    // for excNone, the mix.
    static constexpr tEnumArray<cLastExerciseID, int> cNames{
        {text::MixedExercises, text::ChordIdentification, text::IntervalIdentification, text::IntervalComparison,
         text::RhythmImitation, text::RhythmReading, text::RhythmErrorDetection, text::ChordInversions,
         text::ScaleIdentification, text::MelodicDictation, text::ChordProgressions, text::RhythmicDictation,
         text::IntervalSinging, text::MelodyReading, text::MelodyImitation}};
    return fLines[cNames[aExerciseID]];
}

QString tProgStr::HintTextNoDot(tExerciseID aExerciseID) const
{
    // With the ordinal 0 the sum below would reach the id before the first description.
    if (aExerciseID == tExerciseID::excNone)
        return {};
    // Descriptions follow each other in the order of the exercises, the one with ordinal 1 taking
    // the first id.
    const QString lText = (*this)[text::FirstExerciseDescription + Ordinal(aExerciseID) - 1];
    return lText.endsWith(u'.') ? lText.chopped(1) : lText;
}

QString tProgStr::ExerciseGroupTitle(tExerciseGroup aGroup) const
{
    static constexpr tEnumArray<tExerciseGroup::egMelodies, int> cTitles{
        {text::GroupIntervals, text::GroupChords, text::GroupScales, text::GroupRhythms, text::GroupMelodies}};
    return fLines[cTitles[aGroup]];
}

QString tProgStr::GetScoreString(float aPercentScore, float aPassThreshold) const
{
    // From the highest score down, since the first row that fits decides.
    static constexpr struct {
        int LowestScore;
        int ID;
    } cVerdicts[] = {{100, text::VerdictPerfect},
                     {90, text::VerdictExcellent},
                     {80, text::VerdictVeryGood},
                     {70, text::VerdictGood}};

    // Compares the score unrounded: with a threshold of 80, a score of 79.6 has not passed,
    // although it rounds to 80.
    if (aPercentScore < aPassThreshold)
        return fLines[text::VerdictNotPassed];
    // Here the score is rounded, so 89.6 counts as 90 and is excellent. A passed score that rounds
    // to less than 70 falls through to the last verdict.
    for (const auto& [lLowestScore, lID] : cVerdicts)
        if (Round(aPercentScore) >= lLowestScore)
            return fLines[lID];
    return fLines[text::VerdictFair];
}

QString tProgStr::GetReplayQuestionLimit(int aNumber) const
{
    switch (aNumber) {
    case 0: return fLines[text::ReplayLimitZero];
    case 1: return fLines[text::ReplayLimitOne];
    // Zero and one have wordings without a place for the number.
    default: return OSFormat(fLines[text::ReplayLimitMany], aNumber);
    }
}

QString tProgStr::GetInversionName(int aInversion) const
{
    constexpr int cLastInversion = 5;
    // The ids of the inversions follow that of the root position without gaps.
    return InRange(aInversion, 0, cLastInversion) ? fLines[text::RootPosition + aInversion] : "ERROR";
}

QString tProgStr::OctaveNames(int aOctave) const
{
    constexpr int cLastOctave = 3;
    return InRange(aOctave, 0, cLastOctave) ? fLines[text::FirstOctaveName + aOctave] : cOutOfRange;
}

QString tProgStr::IntervalName(int aIndex, bool aPlainText, bool aInsideSentence) const
{
    constexpr int cFirstExtra = 25;
    constexpr int cLastExtra = 36;
    if (!Check(InRange(aIndex, 0, cLastExtra),
               "_WARNINTERNAL_tPredefinedTones.UpdateLanguageText: Undefined interval index: %d", aIndex))
        return {};

    // Up to 24 semitones the names lie two ids apart, from 25 on they are consecutive: 7 reads the
    // first id plus 14, and 27 the first extra id plus 2.
    QString lName = fLines[aIndex < cFirstExtra ? text::FirstIntervalName + 2 * aIndex
                                                : text::FirstExtraIntervalName + aIndex - cFirstExtra];
    if (aPlainText)
        lName.replace("{b}", "b", Qt::CaseInsensitive);
    // German writes nouns with a capital inside a sentence too, so its names are left alone. For
    // other languages the whole name is lowered, not just its first letter.
    const bool lCapitalisesNouns = fLanguage == "Deutsch";
    return aInsideSentence && !lCapitalisesNouns ? lName.toLower() : lName;
}

QString tProgStr::TemplateMelodies(int aSemitones) const
{
    constexpr int cOctave = 12;
    return InRange(aSemitones, 0, cOctave) ? fLines[text::FirstIntervalMelody + aSemitones] : cOutOfRange;
}

QString tProgStr::DeltaInterval(int aSteps) const
{
    constexpr int cMostSteps = 9;
    // No step has no direction, so it is answered before the choice between up and down.
    if (aSteps == 0)
        return fLines[text::Prime];
    if (!InRange(aSteps, -cMostSteps, cMostSteps))
        return cOutOfRange;
    // The direction comes from the sign and the name from the size: -3 puts the third step name
    // into the downward text.
    return OSFormat(fLines[aSteps > 0 ? text::StepUpward : text::StepDownward],
                    fLines[text::FirstStepName + std::abs(aSteps) - 1]);
}

QString tProgStr::ToneNames(int aSemitone) const
{
    // Indexed by the semitone above C, 0 to 11. The entries with cNoText give a blank in each
    // language.
    static constexpr tNameWithFallback cNames[] = {
        {text::LetterC, "C"}, {cNoText, " "},       {text::LetterD, "D"},     {cNoText, " "},
        {text::LetterE, "E"}, {text::LetterF, "F"}, {cNoText, " "},           {text::LetterG, "G"},
        {cNoText, " "},       {text::LetterA, "A"}, {text::LetterBFlat, "B"}, {text::LetterB, "B"}};
    if (!Check(IsValidIndex(cNames, aSemitone), "_WARNINTERNAL_tProgStr.ToneNames: Unsupported value of SemiTone:%d",
               aSemitone))
        return {};
    return NameOf(*this, cNames[aSemitone]);
}

QString tProgStr::ScaleStepNames(int aSemitones) const
{
    // Indexed by the number of semitones, so 3 gives "1 1/2" if the language has no wording.
    static constexpr tNameWithFallback cNames[] = {{cNoText, "0"},
                                                   {text::StepSizeHalf, "1/2"},
                                                   {text::StepSizeWhole, "1"},
                                                   {text::StepSizeOneAndHalf, "1 1/2"},
                                                   {text::StepSizeTwo, "2"}};
    if (!Check(IsValidIndex(cNames, aSemitones),
               "_WARNINTERNAL_tProgStr.ScaleStepNames: Unsupported value of SemiTone:%d", aSemitones))
        return {};
    return NameOf(*this, cNames[aSemitones]);
}

} // namespace velkora
