/*
 * Judges answers to questions drawn from a list of defined tone sets and words the result with the
 * names of the right item and, where it can, the student's own. tAEQuestionList compares pitches
 * and, after a wrong answer, looks up which item the student gave instead. tAEChordProgression
 * compares chord roots and qualities and can give part of the score. The CheckAutoEvaluation
 * branch decides, while notes are being entered, whether an answer is complete enough to be
 * judged.
 */
#include "exercises/evaluators/QuestionListEvaluator.h"

#include "exercises/TextIds.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "score/lists/VoiceListStaff.h"
#include "setup/generators/identification/DefinedTones.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ExSetupBaseLegacy.h"

#include <algorithm>

namespace velkora {

using enum tToneDefinitionType;
using enum tQuestionRelation;
using enum tAutoAnswerFileV6;

namespace {

/// A rest's tone of -1 keeps its sign, so that it never matches the pitch class of B.
int PitchClass(int aTone)
{
    return aTone % cSemitonesPerOctave;
}

// Ignores the octave: 48 and 60 match. Two rests match each other as well.
bool SamePitchClass(int aFirst, int aSecond)
{
    return PitchClass(aFirst) == PitchClass(aSecond);
}

QString Labelled(int aLabelID, const QString& aText)
{
    return gProgStr[aLabelID] + gProgStr.GetColon(1) + aText;
}

} // namespace

// tAEQuestionList

tToneDefinitionType tAEQuestionList::DefinitionType() const
{
    return fDefinedChords ? fDefinedChords->ToneDefinitionType() : tdtNone;
}

// The list is empty without a setup, and also when the setup is not one for chords.
std::vector<int> tAEQuestionList::CheckedIDs() const
{
    if (fExerciseSetup)
        if (const tChordExSetup* lSetup = fExerciseSetup->AsChord())
            return lSetup->CheckedIDlist();
    return {};
}

// The pointer is borrowed and can be null; callers test it and score 0.
tVoiceStaff* tAEQuestionList::QuestionVoiceOf(tVoiceListStaff& aVoiceList, const char* aCaller)
{
    tVoiceStaff* lQuestion = aVoiceList.QuestionVoiceSelected().get();
    Check(lQuestion, "_WARNINTERNAL_%s: QuestionVoice not assigned", aCaller);
    return lQuestion;
}

void tAEQuestionList::FindAnswerItem(const tVoiceStaff& aAnswerVoice)
{
    // Reset before the early return, so that the item found for an earlier answer cannot be named
    // for this one. An ID of -1 stands for no item.
    fAnswerID = -1;
    fAnswerVariant = 0;
    if (!fDefinedChords)
        return;
    const tToneDefinitionID lMatch =
        fDefinedChords->GetMatchIdOfVoice(aAnswerVoice, fQuestionChordID, fQuestionReversed, CheckedIDs());
    fAnswerID = lMatch.ChordID;
    fAnswerVariant = lMatch.VariantIndex;
}

int tAEQuestionList::EvaluateVoice(tVoiceStaff& aAnswerVoice, tVoiceListStaff& aVoiceList)
{
    tVoiceStaff* lQuestion = QuestionVoiceOf(aVoiceList, "tAEQuestionList.EvaluateVoice");
    if (!lQuestion)
        return 0;
    const int lCount = lQuestion->Count();
    // Notes are marked one by one only when the question is not written as block chords.
    const int lCorrectPitches =
        GetCorrectPitchCount(&aAnswerVoice, lQuestion, fAnyOctave, !lQuestion->StaffBlockChords());
    // The second comparison rejects an answer that holds all the right pitches and some more.
    const bool lCorrect = lCorrectPitches == lCount && aAnswerVoice.Count() == lCount;
    fEvaluatedNotes = lCount;

    if (lCorrect) {
        // A right answer is the question's own item, so no search is needed.
        fAnswerID = fQuestionChordID;
        fAnswerVariant = fQuestionChordVariant;
    } else {
        FindAnswerItem(aAnswerVoice);
    }

    fCorrectAnswer = lCorrect;
    if (lCorrect) {
        aAnswerVoice.SetQuestionRelation(qrCorrect);
        fMessage = Labelled(text::AnswerCorrect, GetQuestionName(*lQuestion, true, false));
    } else {
        aAnswerVoice.SetQuestionRelation(qrWrong);
        // A wrong answer can still be the same item, for example on another root. Both names then
        // include the root, as they would otherwise read alike.
        const bool lSame = fAnswerID == fQuestionChordID;
        fMessage = Labelled(text::TheCorrectAnswer, GetQuestionName(*lQuestion, lSame, false));
        // The student's line is put in front only if the answer was recognised as a listed item.
        if (fAnswerID >= 0)
            fMessage = Labelled(text::YourAnswer, GetUseranswerName(aAnswerVoice, lSame, false)) + '\n' + fMessage;
    }
    lQuestion->SetQuestionRelation(qrCorrect);
    return lCorrect ? 100 : 0;
}

// Sung intervals have their own count, which ignores both the octave and the marking flag; other
// types go to the base class. Missing or empty voices count 0, and so does a count that is broken
// off by an exception.
int tAEQuestionList::GetCorrectPitchCount(const tVoiceStaff* aAnswerVoice, const tVoiceStaff* aQuestionVoice,
                                          bool aAnyOctave, bool aMarkNotes)
{
    if (DefinitionType() != tdtIntervalSing)
        return tBasicAnswerEvaluator::GetCorrectPitchCount(aAnswerVoice, aQuestionVoice, aAnyOctave, aMarkNotes);
    if (!Check(aAnswerVoice, "_WARNINTERNAL_tAEQuestionList.GetCorrectPitchCount: aAnswerVoice not assigned")
        || !Check(aQuestionVoice, "_WARNINTERNAL_tAEQuestionList.GetCorrectPitchCount: aQuestionVoice not assigned")
        || aAnswerVoice->IsEmpty() || aQuestionVoice->IsEmpty())
        return 0;
    int lCount = 0;
    Guarded(omtExceptionInternal, "tAEQuestionList.GetCorrectPitchCount",
            [&] { lCount = IntervalSingCount(*aAnswerVoice, *aQuestionVoice); });
    return lCount;
}

// Gives 2 or 0, never 1: an interval is right as a whole or not at all. One entered tone is
// compared with the question's second note in any octave. Two tones must span the same interval in
// the same direction and end on the right pitch class. For 60 to 67, the answer 48 to 55 is right,
// but 60 to 55 is wrong because it falls by 5 instead of rising by 7.
int tAEQuestionList::IntervalSingCount(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice) const
{
    constexpr int cRight = 2;
    const tNote& lQuestionLast = *aQuestionVoice.Last();
    if (aAnswerVoice.GetNonPreSelectedCount() == 1 && aAnswerVoice.Count() == 1)
        return SamePitchClass(aAnswerVoice[0].Tone(), aQuestionVoice[1].Tone()) ? cRight : 0;
    if (aAnswerVoice.Count() != 2)
        return 0;
    const int lAsked = lQuestionLast.Tone() - aQuestionVoice[0].Tone();
    const int lSung = aAnswerVoice[1].Tone() - aAnswerVoice[0].Tone();
    return lAsked == lSung && SamePitchClass(aAnswerVoice[1].Tone(), lQuestionLast.Tone()) ? cRight : 0;
}

bool tAEQuestionList::CheckAutoEvaluation(tAutoAnswerFileV6 aAutoType, const tVoiceStaff* aAnswerVoice,
                                          const tVoiceStaff* aQuestionVoice)
{
    if (aAutoType == aaDisabled)
        return false;
    const tToneDefinitionType lType = DefinitionType();
    // If either voice is missing, the base class decides for these types too.
    if ((lType == tdtIntervalSing || lType == tdtChordProgression) && aAnswerVoice && aQuestionVoice) {
        if (lType == tdtIntervalSing)
            return IntervalSingIsComplete(aAutoType, *aAnswerVoice, *aQuestionVoice);
        return ProgressionIsComplete(aAutoType, *aAnswerVoice, *aQuestionVoice);
    }
    return tBasicAnswerEvaluator::CheckAutoEvaluation(aAutoType, aAnswerVoice, aQuestionVoice);
}

bool tAEQuestionList::IntervalSingIsComplete(tAutoAnswerFileV6 aAutoType, const tVoiceStaff& aAnswerVoice,
                                             const tVoiceStaff& aQuestionVoice)
{
    const int lQuestionCount = aQuestionVoice.Count();
    // In this mode a wrong answer stays open, so the student can go on until it is right.
    if (aAutoType == aaCorrectAnswer)
        return GetCorrectPitchCount(&aAnswerVoice, &aQuestionVoice, true, false) == lQuestionCount;
    // From here on it matters how many tones were entered, not whether they are right.
    int lEntered = aAnswerVoice.GetNonPreSelectedCount();
    if (lEntered == 1 && lQuestionCount >= 2) {
        // Singing the given root again is no answer yet.
        const int lTone = aAnswerVoice.Last()->Tone();
        const bool lIsRoot = SamePitchClass(lTone, aQuestionVoice[0].Tone());
        const bool lIsTarget = SamePitchClass(lTone, aQuestionVoice[1].Tone());
        // A lone tone other than the root stands for the whole interval and counts as two. For the
        // question 60 to 67, a 64 completes the answer, while a 48 is the root again and does not.
        // In a question of a unison or octave the root is also the target, and so it does count.
        if (!lIsRoot || lIsTarget)
            lEntered = 2;
    }
    return lEntered == lQuestionCount;
}

bool tAEQuestionList::ProgressionIsComplete(tAutoAnswerFileV6 aAutoType, const tVoiceStaff& aAnswerVoice,
                                            const tVoiceStaff& aQuestionVoice)
{
    const int lChords = aQuestionVoice.Count();
    if (aAutoType == aaCorrectAnswer) {
        // Every chord must agree in both root and quality.
        const tIdenticalChords lSame = aQuestionVoice.GetIdenticalChordQuality(aAnswerVoice);
        return lSame.PitchCount == lChords && lSame.QualityCount == lSame.PitchCount;
    }
    // Counts chords with a tone and chords with a quality separately. Four tones with three
    // qualities leave a progression of four chords open, so it is not judged while a quality is
    // still to be chosen.
    int lWithTone = 0;
    int lWithQuality = 0;
    for (int lIndex = 0; lIndex < aAnswerVoice.Count(); ++lIndex) {
        const tNote& lNote = aAnswerVoice[lIndex];
        lWithTone += lNote.Tone() >= 0 ? 1 : 0;
        lWithQuality += lNote.ChordQuality() != tChordQuality::cqNone ? 1 : 0;
    }
    return lWithTone == lChords && lWithQuality == lWithTone;
}

// Empty when there is no list or the question's ID is not in it.
QString tAEQuestionList::GetQuestionName(const tVoiceStaff& aVoice, bool aWithRoot, bool aKeepMarkup) const
{
    const tDefinedTonesData* lItem = fDefinedChords ? fDefinedChords->GetItemByID(fQuestionChordID) : nullptr;
    if (!lItem)
        return {};
    return lItem->GetFullName(DefinitionType(), fQuestionChordVariant, aVoice, aWithRoot, aKeepMarkup);
}

QString tAEQuestionList::GetUseranswerName(const tVoiceStaff& aAnswerVoice, bool aWithRoot, bool aKeepMarkup) const
{
    if (aAnswerVoice.IsEmpty())
        return {};
    // The ID is tested before the lookup, as -1 means that FindAnswerItem recognised nothing.
    const tDefinedTonesData* lItem =
        fDefinedChords && fAnswerID >= 0 ? fDefinedChords->GetItemByID(fAnswerID) : nullptr;
    // An answer that is not a listed item gets the general label in place of a name.
    if (!lItem)
        return gProgStr[text::YourAnswer];
    return lItem->GetFullName(DefinitionType(), fAnswerVariant, aAnswerVoice, aWithRoot, aKeepMarkup);
}

// tAEChordProgression

int tAEChordProgression::EvaluateVoice(tVoiceStaff& aAnswerVoice, tVoiceListStaff& aVoiceList)
{
    tVoiceStaff* lQuestion = QuestionVoiceOf(aVoiceList, "tAEChordProgression.EvaluateVoice");
    if (!lQuestion)
        return 0;
    const int lChords = lQuestion->Count();
    FindAnswerItem(aAnswerVoice);
    const tIdenticalChords lSame = lQuestion->GetIdenticalChordQuality(aAnswerVoice);
    // The quality count is compared with the number of chords too, so right roots with a wrong
    // quality do not pass.
    const bool lCorrect = lSame.PitchCount == lChords && lSame.QualityCount == lChords;
    fCorrectAnswer = lCorrect;
    fEvaluatedNotes = lChords;

    if (lCorrect) {
        aAnswerVoice.SetQuestionRelation(qrCorrect);
        fMessage = Labelled(text::AnswerCorrect, GetQuestionName(*lQuestion, true, false));
    } else {
        aAnswerVoice.SetQuestionRelation(qrWrong);
        fMessage = WrongMessage(aAnswerVoice, *lQuestion, lSame.PitchCount, lSame.QualityCount, lChords);
    }
    lQuestion->SetQuestionRelation(qrCorrect);
    // Without percentages the result is all or nothing, whatever the message says about the parts.
    if (!fUsePercentEvaluation)
        return lCorrect ? 100 : 0;
    return Score(lSame.PitchCount, lSame.QualityCount, lChords);
}

int tAEChordProgression::Score(int aRoots, int aQualities, int aChords) const
{
    // A given first chord is right in both ways, and so is taken out of the count.
    const int lSkipped = SkipFirstTone() ? 1 : 0;
    const int lCounted = aChords - lSkipped;
    // A progression that consists of the given chord alone has nothing to score, and would divide
    // by 0.
    if (lCounted <= 0)
        return 0;
    // Roots and qualities weigh the same. With four chords, the first one given, 3 roots and 2
    // qualities right give (5 - 2) * 100 / 6 = 50. The given chord takes off 2 even if it was not
    // counted as right, which can make the sum negative; the limit keeps the score at 0.
    return std::max(0, (aRoots + aQualities - 2 * lSkipped) * 100 / (2 * lCounted));
}

// Reports roots and qualities apart, so that the student sees which of the two went wrong.
QString tAEChordProgression::WrongMessage(const tVoiceStaff& aAnswerVoice, const tVoiceStaff& aQuestionVoice,
                                          int aRoots, int aQualities, int aChords) const
{
    constexpr int cLongProgression = 4;
    const QString lRoots = aRoots == aChords ? Text(text::AllRootsRight)
                                             : CountedText(aRoots, text::OneRootRight, text::RootsRight, aChords);
    const QString lQualities = aQualities == aChords
                                   ? Text(text::AllQualitiesRight)
                                   : CountedText(aQualities, text::OneQualityRight, text::QualitiesRight, aChords);
    QString lLead;
    // With percentages the lead stays empty and the message holds just the two counts.
    if (!fUsePercentEvaluation) {
        const QString lName = GetQuestionName(aQuestionVoice, true, false);
        // Up to three chords, the right progression and the student's tones are both spelled out;
        // from four on, only the right progression is named.
        if (aChords < cLongProgression)
            lLead = Labelled(text::TheCorrectAnswer, lName) + ". "
                    + Labelled(text::YourAnswer, aAnswerVoice.GetToneNameList()) + ".\n";
        else
            lLead = Text(text::ProgressionWas, lName) + '\n';
    }
    return lLead + lRoots + " - " + lQualities;
}

} // namespace velkora
