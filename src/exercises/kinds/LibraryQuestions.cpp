/*
 * Reads from an exercise's setup whether the accompaniment is to be reduced and passes the choice
 * on to its voice list.
 */
#include "exercises/kinds/LibraryQuestions.h"

#include "exercises/base/ExcBase.h"
#include "score/lists/VoiceListQuestion.h"
#include "setup/model/ScoreLibExSetup.h"

namespace velkora {

bool ReduceAccompaniment(const tExcBase& aExercise)
{
    const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(aExercise.ExerciseSetup().get());
    // A missing setup, or one of another kind, makes the cast null and the result false.
    return lSetup && lSetup->GetReduceAccompaniment();
}

void UpdateLibraryAttackOffsets(tExcBase& aExercise)
{
    if (aExercise.VoiceList() && aExercise.IsScoreLibraryExercise())
        aExercise.VoiceList()->UpdateMidiAttackOffset(ReduceAccompaniment(aExercise));
}

} // namespace velkora
