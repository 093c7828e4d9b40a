/*
 * Scores a rhythm by where its notes and rests start and, with fEvaluateNoteLength, by how long
 * they last; pitch plays no part. EvaluatePair walks question and answer side by side in units,
 * which QuestionUnit and AnswerUnit build by joining ties and rests into one length. Its running
 * counts then feed the verdict that EvaluateVoiceList words from the list's score.
 */
#include "exercises/TextIds.h"
#include "exercises/evaluators/DictationEvaluators.h"
#include "foundation/texts/Texts.h"
#include "score/lists/VoiceListStaff.h"

#include <algorithm>

namespace velkora {

namespace {

constexpr int cNearlyRight = 95;
constexpr int cLeastPartlyRight = 5;

} // namespace

tAERhythmDictation::tUnit tAERhythmDictation::QuestionUnit(tVoiceStaff& aVoice, int aIndex, int& aMerged) const
{
    tUnit lUnit{aVoice[aIndex].Length(), aVoice[aIndex].IsARest(), aIndex + 1};
    for (; lUnit.Next < aVoice.Count(); ++lUnit.Next) {
        tNote& lNote = aVoice[lUnit.Next];
        // When lengths are judged, a rest ends a note but joins a rest before it. Otherwise it
        // also lengthens a note, so a note of 2 and a rest of 2 make one unit of 4.
        const bool lAbsorbed = lNote.IsTiedBackward() || (lNote.IsARest() && (!fEvaluateNoteLength || lUnit.IsRest));
        if (!lAbsorbed)
            break;
        // An absorbed note gets no mark of its own, and aMerged later takes it out of the divisor.
        lNote.SetEvaluation(tNoteEvaluation::neNotEvaluated);
        lUnit.Length += lNote.Length();
        ++aMerged;
    }
    return lUnit;
}

tAERhythmDictation::tUnit tAERhythmDictation::AnswerUnit(const tVoiceStaff& aVoice, int aIndex) const
{
    tUnit lUnit{aVoice[aIndex].Length(), aVoice[aIndex].IsARest(), aIndex + 1};
    for (; lUnit.Next < aVoice.Count(); ++lUnit.Next) {
        const tNote& lNote = aVoice[lUnit.Next];
        const bool lAbsorbed = fEvaluateNoteLength ? (lUnit.IsRest ? lNote.IsARest() : lNote.IsTiedBackward())
                                                   : lNote.IsTiedBackward() || lNote.IsARest();
        if (!lAbsorbed)
            break;
        lUnit.Length += lNote.Length();
    }
    return lUnit;
}

int tAERhythmDictation::EvaluatePair(tVoiceStaff& aAnswerVoice, tVoiceStaff& aQuestionVoice)
{
    int lQuestionPosition = 0;
    int lAnswerPosition = 0;
    int lAnswerIndex = 0;
    int lRight = 0;
    int lExtra = 0;
    int lMerged = 0;
    for (int lQuestionIndex = 0; lQuestionIndex < aQuestionVoice.Count();) {
        const tUnit lQuestion = QuestionUnit(aQuestionVoice, lQuestionIndex, lMerged);
        // An answer that ends early leaves the rest of the question wrong, and is never read past its end.
        const bool lHasAnswer = lAnswerIndex < aAnswerVoice.Count();
        const tUnit lAnswer = lHasAnswer ? AnswerUnit(aAnswerVoice, lAnswerIndex) : tUnit{};
        const bool lCorrect = lHasAnswer && lAnswerPosition == lQuestionPosition && lAnswer.IsRest == lQuestion.IsRest
                              && (!fEvaluateNoteLength || lAnswer.Length == lQuestion.Length);
        aQuestionVoice[lQuestionIndex].SetEvaluation(lCorrect ? tNoteEvaluation::neCorrect : tNoteEvaluation::neWrong);
        lRight += lCorrect ? 1 : 0;
        lQuestionPosition += lQuestion.Length;
        lQuestionIndex = lQuestion.Next;
        // Here lAnswerPosition is the start of the next unread answer unit. If an earlier long
        // note pushed it to the end of this question unit or beyond, that answer unit is kept for
        // the next one.
        if (!lHasAnswer || lAnswerPosition >= lQuestionPosition)
            continue;
        lAnswerPosition += lAnswer.Length;
        // Notes that start inside the question unit just judged are extras; tied notes are passed
        // over with them, so that the next unit does not begin in mid-tie.
        for (lAnswerIndex = lAnswer.Next;
             lAnswerIndex < aAnswerVoice.Count()
             && (lAnswerPosition < lQuestionPosition || aAnswerVoice[lAnswerIndex].IsTiedBackward());
             ++lAnswerIndex) {
            lAnswerPosition += aAnswerVoice[lAnswerIndex].Length();
            ++lExtra;
        }
    }
    const int lUnits = aQuestionVoice.Count() - lMerged;
    // Each extra cancels one right unit. Lengths 4 4 answered by 4 2 2, with lengths not judged,
    // give 2 right and 1 extra: (2 - 1) * 100 / 2 = 50. An empty question scores 0 instead of
    // dividing by zero.
    const int lScore = lUnits < 1 ? 0 : std::max(0, lRight - lExtra) * 100 / lUnits;
    fTotalNotes += std::max(0, lUnits);
    fCorrectNotes += lRight;
    aAnswerVoice.SetQuestionRelation(lScore == 100 ? tQuestionRelation::qrCorrect : tQuestionRelation::qrWrong);
    aQuestionVoice.SetQuestionRelation(tQuestionRelation::qrCorrect);
    return lScore;
}

int tAERhythmDictation::EvaluateVoiceList(tVoiceListStaff& aVoiceList)
{
    // EvaluatePair adds to both counts, so they must start from zero for each list.
    fCorrectNotes = 0;
    fTotalNotes = 0;
    const int lScore = tBasicAnswerEvaluator::EvaluateVoiceList(aVoiceList);
    if (lScore >= 100)
        fMessage = Text(text::VerdictPerfect);
    else if (lScore >= cNearlyRight)
        fMessage = Text(text::VerdictExcellent);
    else if (lScore >= cLeastPartlyRight)
        fMessage = CountedText(fCorrectNotes, text::OneNoteRightOfTotal, text::NotesRightOfTotal, fTotalNotes);
    else
        fMessage = Text(text::NoNoteRight);
    return lScore;
}

} // namespace velkora
