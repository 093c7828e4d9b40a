/*
 * Builds a small score with one G-clef staff, gives the setup's kind its generator, and makes a
 * new question at each call of Next. The setup must be of a kind that has a generator.
 */
#include "setup/generators/QuestionRun.h"

#include "score/chords/VoiceChordQuality.h"
#include "setup/generators/GeneratorFactory.h"
#include "setup/model/ExSetupBaseLegacy.h"

namespace velkora {

using enum tExerciseID;

tQuestionRun::tQuestionRun(const tExSetupPtr& aSetup)
    : fGenerator(CreateVoiceGenerator(aSetup->ExerciseID()))
{
    const tExerciseID lKind = aSetup->ExerciseID();
    fScore.SheetParams().Staves().AddStave(tClefType::ctG);
    fQuestion = lKind == excChordProg ? fScore.AddNew<tVoiceChordProg>(tVoiceRole::vrQuestion)
                                      : fScore.AddNew(tVoiceRole::vrQuestion);
    fQuestion->SetStaffBlockChords(IsAnyOf(lKind, excChordId, excChordInv, excIntvalId, excIntvalComp, excIntvalSing));
    fOriginal = lKind == excRhythmCorr ? fScore.AddNew(tVoiceRole::vrAnswer) : fQuestion;
    fGenerator->SetExerciseSetup(aSetup);
    fGenerator->Reset();
}

tVoiceStaff& tQuestionRun::Next()
{
    fScore.ResetVoiceList({fOriginal});
    fGenerator->GenerateNew(*fOriginal, fScore);
    // The same voice is answered each time, so read it before calling Next again.
    return *fQuestion;
}

} // namespace velkora
