#pragma once

#include "exercises/base/ExcBase.h"
#include "setup/generators/identification/IntervalComparison.h"

namespace velkora {

class tAEIntervalComparison;
class tChordExSetup;

/// Interval comparison: two intervals are played, A then B, and the student chooses the larger one. Staff and keyboards
/// stay hidden behind a question mark until the answer is shown; then both intervals are named and the larger marked.
class tExcIntervalComparison : public tExcBase {
public:
    tExcIntervalComparison();

    /// Null without a setup.
    tChordExSetup* ExerciseSetupChord() const;
    /// The student's choice so far.
    tOptionIndex UserAnswerOption() const { return fUserAnswerOption; }

    void UpdateInfoText() override;
    void UpdateTimeLimitText() override;
    void SetShowAnswer(bool aValue) override;
    void DoMultipleChoiceClick(const tMultipleChoiceOption& aOption) override;
    void AutoNewQuestionTimerTimer() override;
    void UpdateExerciseFromExSetup() override;
    void UpdateGuiFromExSetup() override;
    void ResetExercise() override;
    /// Asks nothing while fewer than two intervals are checked.
    void NewQuestion() override;
    void MakeQuestion() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex) override;
    void RepeatQuestion() override;
    /// Play A, and play B.
    void Button2Function() override;
    void Button3Function() override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aByUser, bool aKeepSounding) override;

protected:
    void DoManagerAssigned() override;
    void DoLoadLanguage() override;
    void DoPrepareExercise() override;
    std::unique_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;

private:
    void ConfigureMultipleChoice(bool aWithNames);
    void UpdateOptionMarks();
    void PlayBothIntervals();
    void PlayOneInterval(tOptionIndex aOption);
    bool IsOptionButtonEnabled(tOptionIndex aOption) const;
    bool HasTwoIntervals() const;
    /// In the tone library, as the statistics keep them.
    int IntervalID(tOptionIndex aOption) const;

    tOptionIndex fUserAnswerOption = tOptionIndex::biNone;
    tVGIntervalComparison* fVGIntvComp = nullptr;
    tAEIntervalComparison* fAEIntvComp = nullptr;
};

} // namespace velkora
