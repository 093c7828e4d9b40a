/*
 * Sets up interval identification on top of the multiple-choice exercise: each override runs the
 * inherited step and adds the few settings that an interval needs. The voice list is configured
 * once the inherited step is done, and the numbering of the key is chosen anew with each question.
 */
#include "exercises/identification/IntervalId.h"

#include "exercises/evaluators/QuestionListEvaluator.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {

using enum tExerciseProperty;

tExcIntervalId::tExcIntervalId()
    : tExcMultipleChoice(Define(tExerciseID::excIntvalId, tExcDefine::Evaluator<tAEQuestionList>()),
                         {epMultipleChoiceExercise, epCanAddIntervals})
{
    fUseAdaptiveAccidentals = true;
    // A tone may be entered twice before a press takes it out again: a unison is an interval too.
    fWantedToneInsertion = tToneInsertion::tiToggleTwo;
}

void tExcIntervalId::ConfigVoicelist()
{
    tExcMultipleChoice::ConfigVoicelist();
    CheckEditVoiceIndex("tExcIntervalId.ConfigVoicelist", false, true);
    ShowAsBlockChords();
    if (const auto lEdit = EditVoice()) {
        lEdit->SetInputCursorVisible(false);
        lEdit->AllowedTools().Accidentals = true;
    }
    if (tMultipleChoiceOptionList* lOptions = VoiceList()->MultipleChoice())
        lOptions->SetLayout(tMultipleChoiceLayout::mlPiano);
}

void tExcIntervalId::UpdateExerciseFromExSetup()
{
    // Set before the inherited update, so that the update already runs with root voicing.
    if (tChordExSetup* lSetup = ExerciseSetupChord())
        lSetup->SetChordVoicing(tChordVoicingFileV6::cvRoot);
    tExcMultipleChoice::UpdateExerciseFromExSetup();
}

void tExcIntervalId::MakeQuestion()
{
    tExcMultipleChoice::MakeQuestion();
    if (!VoiceList() || !ExerciseSetupChord())
        return;
    const bool lDescending = VoiceList()->PlayType().PlayChoice() == tPlayMethodFileV6::pcDescending;
    VoiceList()->Key().SetTwoOctaveNumbering(ExerciseSetupChord()->GetQuestionRootIsStepI() && !lDescending);
}

} // namespace velkora
