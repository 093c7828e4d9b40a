#pragma once

#include "exercises/identification/ExcQuestionList.h"

namespace velkora {

/// Scale identification: which scale is played, drawn as a row of tone steps.
class tExcScaleId : public tExcMultipleChoice {
public:
    tExcScaleId();

    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;
    void SetShowAnswer(bool aValue) override;
    void ResetExercise() override;

protected:
    void ConfigVoicelist() override;
    void AddContentsToMidiPlayer(tPlayItem aItem) override;
};

} // namespace velkora
