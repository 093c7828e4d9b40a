/*
 * Asks for a scale by multiple choice and draws answer and question as rows of tone steps. For a
 * wrong answer the correct scale moves to a second stave, and hiding the answer takes it back, so
 * the question's target stave and the staves of the sheet have to change together. Playback is
 * inherited except for a melodic minor answer that is played up and down.
 */
#include "exercises/identification/ScaleId.h"

#include "exercises/evaluators/QuestionListEvaluator.h"
#include "score/lists/VoiceListEdit.h"
#include "score/voice/VoiceStandAlone.h"
#include "setup/generators/identification/DefinedTones.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/model/ChordExSetup.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tExerciseProperty;

tExcScaleId::tExcScaleId()
    : tExcMultipleChoice(Define(tExerciseID::excScaleId, tExcDefine::Evaluator<tAEQuestionList>()),
                         {epMultipleChoiceExercise, epCanAddIntervals})
{
    fStaffZoomIndex = tStaffZoomIndex::zixTwoSingleLine;
}

void tExcScaleId::ConfigVoicelist()
{
    constexpr int cBarMarginLeft = 5;
    tExcMultipleChoice::ConfigVoicelist();
    CheckEditVoiceIndex("tExcScaleId.ConfigVoicelist", false, true);
    if (const auto lEdit = EditVoice()) {
        lEdit->SetStaffToneSteps(true);
        lEdit->SetInputCursorVisible(false);
        lEdit->SetStaffBlockChords(false);
    }
    if (const tVoiceStaffPtr lQuestion = GetQuestionVoice()) {
        // ShowsAnswerAsBlock reads this flag from the question voice, so a wrong scale is shown as
        // a melody and not as a combined chord.
        lQuestion->SetStaffBlockChords(false);
        lQuestion->SetStaffToneSteps(true);
    }
    tVoiceListQuestion& lList = *VoiceList();
    tSheetParams& lSheet = lList.SheetParams();
    lSheet.SetShortestNoteValue(tNoteValue::nvWhole);
    lSheet.SetBarMarginLeftScaled(cBarMarginLeft);
    lSheet.SetBarMarginRightScaled(0);
    lSheet.SetOption(tSheetParamsOption::soHorizontalNotation, true);
    // Set once for all scales, whereas the interval exercises choose it for each question.
    lList.Key().SetTwoOctaveNumbering(true);
}

void tExcScaleId::UpdateExerciseFromExSetup()
{
    if (tChordExSetup* lSetup = ExerciseSetupChord())
        lSetup->SetChordVoicing(tChordVoicingFileV6::cvRoot);
    tExcMultipleChoice::UpdateExerciseFromExSetup();
}

void tExcScaleId::MakeQuestion()
{
    tExcMultipleChoice::MakeQuestion();
    CheckEditVoiceIndex("tExcScaleId.MakeQuestion", false, true);
    if (const auto lEdit = EditVoice())
        lEdit->AllowedTools().Accidentals = true;
}

void tExcScaleId::SetShowAnswer(bool aValue)
{
    // Before its first showing the exercise has no score yet.
    const tVoiceStaffPtr lQuestion = VoiceList() ? GetQuestionVoice() : nullptr;
    // A wrong scale is shown under the answer, on a stave of its own.
    if (aValue && Answered() && !fCorrectAnswer) {
        // The staves are made before the question voice is directed to stave 1.
        CreateStaves();
        if (lQuestion)
            lQuestion->SetStaffDestStave(1);
    } else {
        // The question returns to stave 0 before the staves are reset below, so that it does not
        // point to one that is gone. This also runs for a correct answer, which needs no second
        // stave.
        if (lQuestion)
            lQuestion->SetStaffDestStave(0);
        // The stave of a wrong answer goes with it.
        if (!aValue && VoiceList())
            VoiceList()->SheetParams().Staves().ResetToClef(fStaffClefSetting);
    }
    // Comes last because ShowWrongAnswerAsMelody and HideAnswer find their labels by the target
    // staves of the voices, which must be settled by then.
    tExcMultipleChoice::SetShowAnswer(aValue);
}

void tExcScaleId::ResetExercise()
{
    tExcMultipleChoice::ResetExercise();
    // Set after the inherited reset, so that ascending play is what remains.
    if (VoiceList())
        VoiceList()->SetPlayChoice(tPlayMethodFileV6::pcAscending);
}

void tExcScaleId::AddContentsToMidiPlayer(tPlayItem aItem)
{
    CheckEditVoiceIndex("tExcScaleId.AddContentsToMidiPlayer", false, true);
    const auto lEdit = EditVoice();
    tMidiPlayer* lPlayer = Player();
    const bool lUpAndDown = VoiceList() && VoiceList()->PlayType().AscOrder() == tPlayCombinationFileV6::poForwBackw;
    // The melodic minor scale comes down in another form than it goes up.
    if (!lUpAndDown || aItem != tPlayItem::piUserAnswer || fUserAnswerChordID != cMelodicMinorScaleID || !lEdit
        || !lPlayer || !VGQuestionList()) {
        tExcMultipleChoice::AddContentsToMidiPlayer(aItem);
        return;
    }
    // The way down gets a voice of its own, filled with the help of the generator's reversed
    // question, and is handed to the player along with the answer. Any other scale, item or play
    // order has left by the inherited route above.
    const auto lBackward = std::make_shared<tVoiceStandAlone>();
    lEdit->FillBackwardVoice(VGQuestionList()->QuestionReversed(), lBackward.get());
    lEdit->SetMute(false);
    lPlayer->AddSingleVoice(*lEdit, &VoiceList()->PlayType(), lBackward.get(), 0, -1);
}

} // namespace velkora
