#pragma once

#include "exercises/identification/ExcQuestionList.h"

namespace velkora {

/// Chord identification: which chord the played tones make.
class tExcChordId : public tExcMultipleChoice {
public:
    tExcChordId();

    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;

protected:
    void ConfigVoicelist() override;
};

} // namespace velkora
