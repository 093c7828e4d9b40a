#pragma once

#include "exercises/evaluators/AnswerEvaluator.h"
#include "setup/generators/identification/IntervalComparison.h"

namespace velkora {

/// Scores the choice of the larger of two intervals: right is 100, wrong 0. The question voice holds interval A as
/// notes 0 and 1 and interval B as notes 2 and 3; both are marked, the larger one as correct.
class tAEIntervalComparison : public tBasicAnswerEvaluator {
public:
    /// The option that is correct.
    tOptionIndex QuestionOption() const { return fQuestionOption; }
    void SetQuestionOption(tOptionIndex aValue) { fQuestionOption = aValue; }
    /// The option that the student chose; `biNone` when time ran out.
    tOptionIndex UserAnswerOption() const { return fUserAnswerOption; }
    void SetUserAnswerOption(tOptionIndex aValue) { fUserAnswerOption = aValue; }

    /// `aVoice` is the question voice; the score is not used.
    int EvaluateVoice(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;

private:
    static void MarkInterval(tVoiceStaff& aVoice, int aFirstNote, tQuestionRelation aRelation);

    tOptionIndex fQuestionOption = tOptionIndex::biNone;
    tOptionIndex fUserAnswerOption = tOptionIndex::biNone;
};

} // namespace velkora
