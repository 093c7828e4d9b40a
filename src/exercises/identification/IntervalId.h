#pragma once

#include "exercises/identification/ExcQuestionList.h"

namespace velkora {

/// Interval identification: which interval two played tones make. Entered tones are spelled from the first one.
class tExcIntervalId : public tExcMultipleChoice {
public:
    tExcIntervalId();

    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;

protected:
    void ConfigVoicelist() override;
};

} // namespace velkora
