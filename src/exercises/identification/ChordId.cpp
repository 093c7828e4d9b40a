#include "exercises/identification/ChordId.h"

#include "exercises/evaluators/QuestionListEvaluator.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {

using enum tExerciseProperty;

tExcChordId::tExcChordId()
    : tExcMultipleChoice(Define(tExerciseID::excChordId, tExcDefine::Evaluator<tAEQuestionList>()),
                         {epEstimatesSolfegeKeyboardSize, epCanAddIntervals})
{
}

namespace {

/// Degrees are numbered over two octaves only for chords in root position on step I.
bool NumbersOverTwoOctaves(const tChordExSetup& aSetup)
{
    return aSetup.ChordVoicing() == tChordVoicingFileV6::cvRoot && aSetup.GetQuestionRootIsStepI();
}

} // namespace

void tExcChordId::ConfigVoicelist()
{
    tExcMultipleChoice::ConfigVoicelist();
    CheckEditVoiceIndex("tExcChordId.ConfigVoicelist", false, true);
    ShowAsBlockChords();
    if (const auto lEdit = EditVoice())
        lEdit->SetInputCursorVisible(false);
    if (const tVoiceStaffPtr lQuestion = VoiceList()->QuestionVoiceSelected())
        lQuestion->SetStaffBlockChords(true);
}

void tExcChordId::UpdateExerciseFromExSetup()
{
    tExcMultipleChoice::UpdateExerciseFromExSetup();
    if (VoiceList() && ExerciseSetupChord())
        VoiceList()->Key().SetTwoOctaveNumbering(NumbersOverTwoOctaves(*ExerciseSetupChord()));
}

void tExcChordId::MakeQuestion()
{
    tExcMultipleChoice::MakeQuestion();
    const tVoiceStaffPtr lQuestion = GetQuestionVoice();
    if (!VoiceList() || !lQuestion || !VGQuestionList())
        return;
    tKey& lKey = VoiceList()->Key();
    lKey.SetPreferredAccidentalMethod(tPreferredAccidentalMethod::pamChords);
    lKey.SetChordRootMidiTone((*lQuestion)[VGQuestionList()->RootToneIndex()].Tone());
    if (ExerciseSetupChord())
        lKey.SetTwoOctaveNumbering(NumbersOverTwoOctaves(*ExerciseSetupChord()));
    CheckEditVoiceIndex("tExcChordId.MakeQuestion", false, true);
    if (const auto lEdit = EditVoice())
        lEdit->AllowedTools().Accidentals = true;
}

} // namespace velkora
