#pragma once

#include "exercises/identification/ExcQuestionList.h"

namespace velkora {

/// Chord inversions: which inversion of a chord is played.
class tExcChordInversion : public tExcMultipleChoice {
public:
    tExcChordInversion();

    void UpdateExerciseFromExSetup() override;
    void MakeQuestion() override;

protected:
    void ConfigVoicelist() override;
};

} // namespace velkora
