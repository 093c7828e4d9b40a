#pragma once

#include "foundation/time/DateTime.h"
#include "foundation/types/ExerciseType.h"
#include "users/results/AnswerDetails.h"

#include <vector>

namespace velkora {

class tVoiceListStaff;

/// Counts one run of an exercise: questions asked, answered and repeated, the score of each answer, the answer times
/// and the time spent. It decides when a lesson is complete, and keeps the details of each first answer for the result.
///
/// Scores are percentages from 0 to 100, and -1 for none. Only the first answer to a question counts. Date-times come
/// from the program's clock.
class tExerciseStatistics {
public:
    static constexpr int cDefaultQuestionsInLesson = 5;

    tExerciseStatistics(tExerciseID aExerciseID, bool aUsesPercentScore);

    /// Moves the timed seconds into today's sum; keeps the length of the details.
    void Clear();
    /// Room for n + s answers, all cleared.
    void SetLessonValues(int aQuestionsInLesson, int aSupplementalQuestions, float aCorrectLevel, float aFailLevel,
                         tSaveResultOptions aSaveOptions);

    /// Answers now.
    tDateTime TimeStart();
    void TimeStop();
    bool IsTiming() const { return fLastStartDateTime > 0; }
    /// In days, with the run that is being timed.
    tDateTime GetTodaysDurationSum() const;
    /// Forgets the time of earlier runs today, which a new login has taken over from the saved settings.
    void ResetTodaysDurationSum() { fTodaysDurationSum = 0; }

    /// In a customised exercise a question that is replaced before it was answered is not counted again.
    void QuestionIsNowAsked(bool aCustomizedExercise);
    void QuestionIsNowRepeated();
    void QuestionIsNowAnswered(int aQuestionID, int aAnswerID, float aScore);
    void QuestionIsNowAnswered(int aQuestionID, int aAnswerID, const std::vector<int>& aQuestionOptions, float aScore);
    void QuestionIsNowAnswered(int aTempo, float aScore);
    /// Completes the details of the answer that was stored last, with its score as the version-8 stream.
    void StoreAnswerDetails(tVoiceListStaff* aVoiceList, int aQuestionPlayCount, tVisibleElement aUpperInstrument,
                            tVisibleElement aLowerInstrument, const QString& aEvaluationText);

    /// Every question asked has been answered.
    bool Answered() const { return fQuestionsAnswered == fQuestionsAsked; }
    bool IsLastAnswerConsideredCorrect() const { return fLastResult.Score >= fResultCorrectLevel; }
    /// The mean score; 0 before the first answer.
    float TotalScore() const;
    /// The number of right answers: the sum of the scores over 100, rounded.
    int CorrectAnswers() const;
    /// 1 to 6, from the last score.
    int LastResultStars() const;
    /// The lesson is complete: at the correct level after its questions, else after the supplemental ones too.
    bool IsLastQuestionAnswered() const;
    bool IsLastQuestionAsked() const;
    /// Throws for an index outside the details.
    tAnswerDetails GetAnswerDetails(int aIndex) const;
    int AnswerDetailsCount() const { return static_cast<int>(fAnswerDetails.size()); }
    /// All that a result takes from the run.
    tResultSummary Summary() const;

    tExerciseID ExerciseID() const { return fExerciseID; }
    bool UsesPercentScore() const { return fUsesPercentScore; }
    tDateTime ExerciseBeginDateTime() const { return fExerciseBeginDateTime; }
    tDateTime LastStartDateTime() const { return fLastStartDateTime; }
    float DurationSum() const { return fDurationSum; }
    float AnswerDurationSum() const { return fAnswerDurationSum; }
    int QuestionsInLesson() const { return fQuestionsInLesson; }
    int SupplementalQuestions() const { return fSupplementalQuestions; }
    float ResultCorrectLevel() const { return fResultCorrectLevel; }
    float ResultFailLevel() const { return fResultFailLevel; }
    /// The score of the last answer.
    float LastResult() const { return fLastResult.Score; }
    const tAnswerDetails& LastResultDetails() const { return fLastResult; }
    float TotalResultSum() const { return fTotalResultSum; }
    int QuestionsAsked() const { return fQuestionsAsked; }
    int QuestionsAnswered() const { return fQuestionsAnswered; }
    int QuestionRepeatedAsked() const { return fQuestionRepeatedAsked; }
    int QuestionRepeatedAnswered() const { return fQuestionRepeatedAnswered; }
    /// The last answer was the first to its question, and was stored.
    bool AnswerIsStored() const { return fAnswerIsStored; }
    tSaveResultOptions SaveOptions() const { return fSaveOptions; }

private:
    void AnswerStep(float aScore);

    tExerciseID fExerciseID;
    bool fUsesPercentScore;
    tDateTime fExerciseBeginDateTime = 0;
    tDateTime fLastStartDateTime = 0;
    float fDurationSum = 0;
    float fTodaysDurationSum = 0;
    float fAnswerDurationSum = 0;
    tDateTime fLastAnswerStartTime = 0;
    int fQuestionsInLesson = cDefaultQuestionsInLesson;
    int fSupplementalQuestions = 0;
    float fResultCorrectLevel = 90;
    float fResultFailLevel = 50;
    tAnswerDetails fLastResult;
    float fTotalResultSum = 0;
    int fQuestionsAsked = 0;
    int fQuestionsAnswered = 0;
    int fQuestionRepeatedAsked = 0;
    int fQuestionRepeatedAnswered = 0;
    bool fAnswerIsStored = false;
    std::vector<tAnswerDetails> fAnswerDetails;
    tSaveResultOptions fSaveOptions;
};

} // namespace velkora
