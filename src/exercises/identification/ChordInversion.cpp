#include "exercises/identification/ChordInversion.h"

#include "exercises/evaluators/QuestionListEvaluator.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {

using enum tExerciseProperty;

tExcChordInversion::tExcChordInversion()
    : tExcMultipleChoice(Define(tExerciseID::excChordInv, tExcDefine::Evaluator<tAEQuestionList>()),
                         {epMultipleChoiceExercise, epCanAddIntervals})
{
}

void tExcChordInversion::ConfigVoicelist()
{
    tExcMultipleChoice::ConfigVoicelist();
    CheckEditVoiceIndex("tExcChordInversion.ConfigVoicelist", false, true);
    ShowAsBlockChords();
    if (const auto lEdit = EditVoice())
        lEdit->SetInputCursorVisible(false);
}

void tExcChordInversion::UpdateExerciseFromExSetup()
{
    // An inversion is defined from the root position.
    if (tChordExSetup* lSetup = ExerciseSetupChord())
        lSetup->SetChordVoicing(tChordVoicingFileV6::cvRoot);
    tExcMultipleChoice::UpdateExerciseFromExSetup();
}

void tExcChordInversion::MakeQuestion()
{
    tExcMultipleChoice::MakeQuestion();
    CheckEditVoiceIndex("tExcChordInversion.MakeQuestion", false, true);
    if (const auto lEdit = EditVoice())
        lEdit->AllowedTools().Accidentals = true;
}

} // namespace velkora
