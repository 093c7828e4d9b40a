/*
 * Keeps the running score and clock of an exercise run. Asking, repeating and answering each move
 * a pair of counters, asked against answered, and the pairs decide whether an answer is the first
 * to its question and so enters the totals. The QuestionIsNowAnswered overloads fill fLastResult
 * and pass the score to AnswerStep, which copies it into the next slot of fAnswerDetails;
 * StoreAnswerDetails then completes that same slot. SetLessonValues must size the slots before the
 * first answer. The mean of the stored scores decides when the lesson ends, and Summary copies the
 * state out for the result.
 */
#include "exercises/base/ExcStatistics.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/streams/Stream.h"
#include "foundation/time/Clock.h"
#include "score/items/ClapListItem.h"
#include "score/lists/VoiceListStaff.h"

#include <algorithm>

namespace velkora {

tExerciseStatistics::tExerciseStatistics(tExerciseID aExerciseID, bool aUsesPercentScore)
    : fExerciseID(aExerciseID)
    , fUsesPercentScore(aUsesPercentScore)
{
}

void tExerciseStatistics::Clear()
{
    // Must come before fDurationSum is zeroed, or the run's seconds would be missing from today's
    // total. Only TimeStop adds to fDurationSum, so a span that is still running is not carried
    // over; call TimeStop first if it should count.
    fTodaysDurationSum += fDurationSum;
    fExerciseBeginDateTime = 0;
    fLastStartDateTime = 0;
    fDurationSum = 0;
    fAnswerDurationSum = 0;
    fQuestionsAsked = 0;
    fQuestionsAnswered = 0;
    fQuestionRepeatedAsked = 0;
    fQuestionRepeatedAnswered = 0;
    fLastResult.Clear();
    fTotalResultSum = 0;
    // The slots are emptied one by one and the vector keeps its size, because AnswerDetailsCount
    // is the limit on how many answers AnswerStep stores.
    for (tAnswerDetails& lDetails : fAnswerDetails)
        lDetails.Clear();
}

void tExerciseStatistics::SetLessonValues(int aQuestionsInLesson, int aSupplementalQuestions, float aCorrectLevel,
                                          float aFailLevel, tSaveResultOptions aSaveOptions)
{
    fQuestionsInLesson = aQuestionsInLesson;
    fSupplementalQuestions = aSupplementalQuestions;
    fResultCorrectLevel = aCorrectLevel;
    fResultFailLevel = aFailLevel;
    fSaveOptions = aSaveOptions;
    // One slot for each question the lesson can ask: 5 questions and 2 supplemental ones give 7.
    // The max keeps a negative sum from turning into a huge unsigned size. Answers stored earlier
    // are lost here, while the counters and sums keep their values until Clear.
    fAnswerDetails.assign(static_cast<std::size_t>(std::max(aQuestionsInLesson + aSupplementalQuestions, 0)), {});
    for (tAnswerDetails& lDetails : fAnswerDetails)
        lDetails.Clear();
}

tDateTime tExerciseStatistics::TimeStart()
{
    const tDateTime lNow = Now();
    // Date-times count days, so a value below 1 means not set. The begin is taken at the first
    // start after Clear and survives later stops and starts.
    if (fExerciseBeginDateTime < 1)
        fExerciseBeginDateTime = lNow;
    // Each start replaces the previous one, so a second start without a TimeStop in between drops
    // the earlier span.
    fLastStartDateTime = lNow;
    return lNow;
}

void tExerciseStatistics::TimeStop()
{
    // A span counts only if it is longer than nothing and shorter than a day: 0.25 day adds 21600
    // seconds. This leaves out a clock that was set back, and also a stop without a start, where
    // the start is 0 and the span is the whole date-time.
    const tDateTime lSpan = Now() - fLastStartDateTime;
    if (lSpan > 0 && lSpan < 1)
        fDurationSum += static_cast<float>(lSpan * cSecondsPerDay);
    fLastStartDateTime = 0;
}

tDateTime tExerciseStatistics::GetTodaysDurationSum() const
{
    // Both sums are in seconds and the result is in days: 1800 from earlier runs and 1800 from
    // this one give 3600 / 86400, about 0.042. The running span is already in days and is added
    // after the division.
    tDateTime lSum = (static_cast<double>(fTodaysDurationSum) + fDurationSum) / cSecondsPerDay;
    if (IsTiming())
        lSum += Now() - fLastStartDateTime;
    return lSum;
}

void tExerciseStatistics::QuestionIsNowAsked(bool aCustomizedExercise)
{
    // Set before the early return below, so that a question put in place of an unanswered one is
    // timed from its own start.
    fLastAnswerStartTime = Now();
    if (!Answered() && aCustomizedExercise)
        return;
    // Past this point the previous question must be closed. The test has to precede the increment,
    // since asked is one ahead of answered from then until AnswerStep.
    Check(fQuestionsAsked == fQuestionsAnswered,
          "_WARNINTERNAL_tExerciseStatistics.QuestionIsNowAsked: QuestionsAsked:%d <> QuestionsAnswered:%d",
          fQuestionsAsked, fQuestionsAnswered);
    ++fQuestionsAsked;
    // The first asking counts as 1, which is how AnswerStep tells a first answer from an answer to
    // a repeat.
    fQuestionRepeatedAsked = 1;
    fQuestionRepeatedAnswered = 0;
}

// Opens another try only when the question and its last try are both answered: with 3 asked, 3
// answered and tries 1 and 1, the tries become 2 asked and 1 answered. A second call then changes
// nothing, as 2 is 1 + 1. With 3 asked and 2 answered the first answer is still due, so playing
// the question again leaves that answer its right to count. Other combinations are reported.
void tExerciseStatistics::QuestionIsNowRepeated()
{
    if (fQuestionsAnswered == fQuestionsAsked && fQuestionRepeatedAnswered == fQuestionRepeatedAsked)
        ++fQuestionRepeatedAsked;
    else if (fQuestionsAsked - 1 == fQuestionsAnswered
             || (fQuestionsAnswered == fQuestionsAsked && fQuestionRepeatedAsked == fQuestionRepeatedAnswered + 1))
        return;
    else
        Fail("_WARNINTERNAL_tExerciseStatistics.QuestionIsNowRepeated: QAsk:%d QAnsw:%d RAsk:%d RAnsw:%d",
             fQuestionsAsked, fQuestionsAnswered, fQuestionRepeatedAsked, fQuestionRepeatedAnswered);
}

void tExerciseStatistics::QuestionIsNowAnswered(int aQuestionID, int aAnswerID, float aScore)
{
    // The result fields must be filled before AnswerStep, which copies the whole of fLastResult
    // into the slot. Fields that an overload does not take keep their earlier value.
    fLastResult.QuestionID = aQuestionID;
    fLastResult.AnswerID = aAnswerID;
    AnswerStep(aScore);
}

void tExerciseStatistics::QuestionIsNowAnswered(int aQuestionID, int aAnswerID,
                                                const std::vector<int>& aQuestionOptions, float aScore)
{
    fLastResult.QuestionID = aQuestionID;
    fLastResult.AnswerID = aAnswerID;
    fLastResult.QuestionOptions = aQuestionOptions;
    AnswerStep(aScore);
}

void tExerciseStatistics::QuestionIsNowAnswered(int aTempo, float aScore)
{
    // The tempo is kept in 16 bits, so it must not exceed 32767.
    fLastResult.Tempo = static_cast<std::int16_t>(aTempo);
    AnswerStep(aScore);
}

void tExerciseStatistics::AnswerStep(float aScore)
{
    fLastResult.Score = aScore;
    // The cap holds the duration to one day, also when the start time is 0 because no question was
    // asked since the last answer.
    const tDateTime lDays = std::min(Now() - fLastAnswerStartTime, 1.0);
    fLastResult.AnswerDuration = static_cast<float>(lDays * cSecondsPerDay);
    fLastAnswerStartTime = 0;

    // Only the first answer to a question that was asked once counts.
    fAnswerIsStored = fQuestionRepeatedAsked == 1;
    // fQuestionsAnswered is the index of the next free slot until it is raised below: the third
    // answer goes to slot 2. The sums and the counter change together, so the mean in TotalScore
    // always has matching parts.
    if (fAnswerIsStored && fQuestionsAnswered < AnswerDetailsCount()) {
        fAnswerDetails[static_cast<std::size_t>(fQuestionsAnswered)] = fLastResult;
        fAnswerDurationSum += fLastResult.AnswerDuration;
        fTotalResultSum += aScore;
        ++fQuestionsAnswered;
    }
    // Raised for repeats too, although they are not stored; otherwise QuestionIsNowRepeated could
    // not open a further try.
    ++fQuestionRepeatedAnswered;

    Check(fQuestionsAnswered == fQuestionsAsked,
          "_WARNINTERNAL_tExerciseStatistics.QuestionIsNowAnswered: QuestionsAnswered:%d <> QuestionsAsked:%d",
          fQuestionsAnswered, fQuestionsAsked);
    Check(fQuestionRepeatedAnswered == fQuestionRepeatedAsked,
          "_WARNINTERNAL_tExerciseStatistics.QuestionIsNowAnswered: QuestionRepeatedAnswered:%d <> "
          "QuestionRepeatedAsked:%d",
          fQuestionRepeatedAnswered, fQuestionRepeatedAsked);
}

// Belongs after QuestionIsNowAnswered, when AnswerStep has already put score, IDs and duration
// into the slot. The last stored answer is at fQuestionsAnswered - 1, so the range check must pass
// before the slot is touched.
void tExerciseStatistics::StoreAnswerDetails(tVoiceListStaff* aVoiceList, int aQuestionPlayCount,
                                             tVisibleElement aUpperInstrument, tVisibleElement aLowerInstrument,
                                             const QString& aEvaluationText)
{
    Check(Answered(), "_WARNINTERNAL_tExerciseStatistics.StoreAnswerDetails: Question is not answered");
    Check(fAnswerIsStored, "_WARNINTERNAL_tExerciseStatistics.StoreAnswerDetails: fAnswerIsStored is false");
    if (!Check(fQuestionsAnswered > 0 && fQuestionsAnswered <= AnswerDetailsCount(),
               "_WARNINTERNAL_tExerciseStatistics.StoreAnswerDetails: fQuestionsAnswered=%d out of range",
               fQuestionsAnswered))
        return;

    tAnswerDetails& lDetails = fAnswerDetails[static_cast<std::size_t>(fQuestionsAnswered - 1)];
    // Emptied first, so that a call without a voice list leaves neither a stream nor input methods
    // behind.
    lDetails.VoiceListStream.clear();
    lDetails.InputMethods.Clear();
    if (aVoiceList) {
        tMemoryStream lStream;
        aVoiceList->WriteStream(lStream, tVoiceListVersion::vlv80,
                                tVoiceListStreamingOptions{tVoiceListStreamingOption::vlsIsSelfContained});
        lDetails.VoiceListStream = lStream.data();
        // The input methods are the union over the clap lists of the score; a score without claps
        // leaves the set empty.
        for (const auto& lItem : aVoiceList->GenericItemList())
            if (const auto* lClaps = dynamic_cast<const tVoiceItemClapList*>(lItem.get()))
                lDetails.InputMethods |= lClaps->ListOfClaps().GetInputTypes();
    }
    lDetails.QuestionPlayCount = aQuestionPlayCount;
    lDetails.UpperInstrument = aUpperInstrument;
    lDetails.LowerInstrument = aLowerInstrument;
    lDetails.EvaluationText = aEvaluationText;
}

float tExerciseStatistics::TotalScore() const
{
    // Scores of 100, 50 and 90 give 240 / 3 = 80. The test for 0 avoids a division by zero.
    return fQuestionsAnswered == 0 ? 0.0f : fTotalResultSum / static_cast<float>(fQuestionsAnswered);
}

// With scores of 100, 50 and 90 the sum is 240, so 2.4 rounds to 2 right answers.
int tExerciseStatistics::CorrectAnswers() const
{
    // A score of 100 is one right answer; partial scores add up to fractions of one.
    return fQuestionsAnswered == 0 ? 0 : Round(fTotalResultSum / 100.0);
}

int tExerciseStatistics::LastResultStars() const
{
    // Rounding to a whole number first closes the gaps between the bands: 49.6 becomes 50 and
    // earns 3. Whatever falls outside the bands, such as 29 or the -1 of no score, ends at 1.
    const int lScore = Round(fLastResult.Score);
    if (lScore >= 30 && lScore <= 49)
        return 2;
    if (lScore >= 50 && lScore <= 69)
        return 3;
    if (lScore >= 70 && lScore <= 89)
        return 4;
    if (lScore >= 90 && lScore <= 99)
        return 5;
    if (lScore == 100)
        return 6;
    return 1;
}

bool tExerciseStatistics::IsLastQuestionAnswered() const
{
    Check(fQuestionsInLesson > 0, "_WARNINTERNAL_tExerciseStatistics.IsLastQuestionAnswered: QuestionsInLesson=0");
    // The mean is tested again after each answer. With 5 questions, 2 supplemental ones and a
    // level of 90, a mean of 92 after the fifth ends the lesson; a mean of 80 carries it on until
    // the mean reaches 90 or 7 are answered.
    if (TotalScore() >= fResultCorrectLevel)
        return fQuestionsAnswered >= fQuestionsInLesson;
    return fQuestionsAnswered >= fQuestionsInLesson + fSupplementalQuestions;
}

bool tExerciseStatistics::IsLastQuestionAsked() const
{
    Check(fQuestionsInLesson > 0, "_WARNINTERNAL_tExerciseStatistics.IsLastQuestionAsked: QuestionsInLesson=0");
    // Counts the supplemental questions whatever the score, so a lesson that
    // IsLastQuestionAnswered ends early does not reach this point.
    return fQuestionsAsked >= fQuestionsInLesson + fSupplementalQuestions;
}

tAnswerDetails tExerciseStatistics::GetAnswerDetails(int aIndex) const
{
    Check(aIndex >= 0 && aIndex < AnswerDetailsCount(), "tExerciseStatistics.GetAnswerDetails");
    return fAnswerDetails[static_cast<std::size_t>(aIndex)];
}

tResultSummary tExerciseStatistics::Summary() const
{
    tResultSummary lSummary;
    lSummary.ExerciseID = fExerciseID;
    lSummary.UsesPercentScore = fUsesPercentScore;
    lSummary.ExerciseBeginDateTime = fExerciseBeginDateTime;
    lSummary.DurationSum = fDurationSum;
    if (IsTiming()) {
        // The running span is added to the copy alone. fDurationSum stays as it is, so the later
        // TimeStop does not count these seconds twice.
        const tDateTime lSpan = Now() - fLastStartDateTime;
        if (lSpan > 0 && lSpan < 1)
            lSummary.DurationSum += static_cast<float>(lSpan * cSecondsPerDay);
    }
    lSummary.AnswerDurationSum = fAnswerDurationSum;
    lSummary.QuestionsInLesson = fQuestionsInLesson;
    lSummary.SupplementalQuestions = fSupplementalQuestions;
    lSummary.ResultCorrectLevel = fResultCorrectLevel;
    lSummary.ResultFailLevel = fResultFailLevel;
    lSummary.QuestionsAsked = fQuestionsAsked;
    lSummary.QuestionsAnswered = fQuestionsAnswered;
    lSummary.TotalScore = TotalScore();
    lSummary.SaveOptions = fSaveOptions;
    // Only answered slots are handed over, so a lesson left after 3 of 7 gives 3 details. The min
    // keeps the end of the range inside the vector.
    const auto lAnswered = std::min(static_cast<std::size_t>(fQuestionsAnswered), fAnswerDetails.size());
    lSummary.AnswerDetails.assign(fAnswerDetails.begin(), fAnswerDetails.begin() + static_cast<long>(lAnswered));
    return lSummary;
}

} // namespace velkora
