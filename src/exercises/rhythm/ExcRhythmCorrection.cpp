/*
 * Runs a listen-and-compare exercise on one score with two voices: the edit voice shown on the
 * staff, and a question voice kept hidden until the answer is evaluated. NewQuestion has
 * MakeQuestion clear and refill them, then sends the question voice to the MIDI player through
 * PlayData. StopQuestion opens the evaluate button, and EvaluateAnswer compares the marked notes
 * with the generator's change indices, records the score and has SetShowAnswer put the changed
 * rhythm on a second stave. The answered flag steers all this: it locks the edit voice, picks the
 * play item and makes a second evaluation return early.
 */
#include "exercises/rhythm/ExcRhythmCorrection.h"

#include "exercises/TextIds.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/generators/rhythm/RhythmCorrection.h"
#include "setup/model/RhythmExSetup.h"
#include "sound/player/MidiPlayer.h"

#include <cmath>

namespace velkora {

using enum tPlayItem;
using enum tCtrlBtnImageKind;

tExcRhythmCorrection::tExcRhythmCorrection()
    : tExcBase({tExerciseID::excRhythmCorr, {}, {}, tExcDefine::Flow<tExcNonRealTimeFlow>()},
               {tExerciseProperty::epPercussiveExercise})
{
    fWantedManager = tManagerID::mIdRhythmCorrection;
    tExGuiState& lGUI = GUIState();
    // The indexes 1 to 3 must stay in step with the captions in DoLoadLanguage, the button
    // handlers and the enabling code, which address the buttons by bare number.
    lGUI.ButtonSetting(1).ImageIndex = cbiPlayChanged;
    lGUI.ButtonSetting(2).ImageIndex = cbiPlayOriginal;
    lGUI.ButtonSetting(3).ImageIndex = cbiEvaluate;
    lGUI.SetVisibleElement(tVisibleElement::ewInfoText2, true);
    lGUI.SetVisibleElement(tVisibleElement::ewStaff, true);
    Flow().SetAutoBarPlaying(true);
    Flow().SetFlowTextOnSubText(true);
    fStaffZoomIndex = tStaffZoomIndex::zixMultiTwoSingleLineRhythm;
}

// A missing score gives null and passes the check; a score of another type fails it. Callers
// therefore still have to test for null.
tVoiceListEdit* tExcRhythmCorrection::EditVoiceList() const
{
    auto* lList = VoiceListAs<tVoiceListEdit>();
    Check(lList || !VoiceList(), "tExcRhythmCorrection.GetVoiceList: fVoiceList not tVoiceListEdit");
    return lList;
}

// Null when there is no score yet, or when no edit voice has been registered with SetEditVoice, as
// in example scores.
std::shared_ptr<tVoiceEdit> tExcRhythmCorrection::EditVoice() const
{
    const tVoiceListEdit* lList = EditVoiceList();
    return lList ? lList->EditVoice() : nullptr;
}

void tExcRhythmCorrection::DoLoadLanguage()
{
    tExcBase::DoLoadLanguage();
    SetCtrlBtnCaption(1, Text(text::PlayChanged));
    SetCtrlBtnCaption(2, Text(text::PlayOriginal));
    SetCtrlBtnCaption(3, Text(text::Evaluate));
}

// The concrete type matters: EditVoiceList and ConfigAVoicelist cast the score back to
// tVoiceListEdit and check the result.
std::unique_ptr<tVoiceListQuestion> tExcRhythmCorrection::CreateVoicelist()
{
    return std::make_unique<tVoiceListEdit>(false);
}

// Builds one of two layouts. An example gets two plain voices, both visible; the exercise gets an
// editable original and a hidden question voice. In both, the original is added before the
// question voice, and MakeExample relies on that order when it takes Voice(0) as the original.
void tExcRhythmCorrection::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    using enum tSheetParamsOption;
    tExcBase::ConfigAVoicelist(aVoiceList);
    aVoiceList.SheetParams().SetOptions(
        {soShowTimeSignatures, soShowBarPlaying, soUseArrowCursor, soEnsureBarPlayingIsVisible, soShowBarlines});
    // Both voices start on this single percussion stave. SetShowAnswer has the second one created
    // when the changed rhythm is first shown.
    aVoiceList.SheetParams().Staves().Clear();
    aVoiceList.SheetParams().Staves().AddStave(tClefType::ctPercussionLine);

    const bool lExample = QuestionGenerator()->ExampleMode();
    tVoiceStaffPtr lOriginal;
    if (lExample) {
        lOriginal = aVoiceList.AddNew<tVoiceStaff>(tVoiceRole::vrNone, "ExampleVoiceOriginal(tExcRhythmCorrection)");
    } else {
        auto* lEditList = dynamic_cast<tVoiceListEdit*>(&aVoiceList);
        Check(lEditList, "tExcRhythmCorrection.ConfigAVoicelist");
        auto lEdit = aVoiceList.AddNew<tVoiceEdit>(tVoiceRole::vrAnswer, "EditVoiceOriginal(tExcRhythmCorrection)");
        lEdit->SetInputCursorVisible(false);
        // Registers the voice with the list, which is where EditVoice later finds it. Without
        // this, marking, clearing and evaluating would have no voice to work on.
        lEditList->SetEditVoice(lEdit.get());
        lOriginal = lEdit;
    }
    lOriginal->SetStaffDestStave(0);
    lOriginal->SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
    // Marking is how the student answers: EvaluateAnswer reads Marked() from the notes of this
    // voice.
    lOriginal->SetNoteMarking(true);
    lOriginal->SetVisible(true);

    auto lQuestion =
        aVoiceList.AddNew<tVoiceStaff>(tVoiceRole::vrQuestion, "QuestionVoiceModified(tExcRhythmCorrection)");
    lQuestion->SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
    lQuestion->SetStaffDestStave(0);
    // Hidden in the exercise, since seeing the changed rhythm would give the answer away; an
    // example shows both.
    lQuestion->SetVisible(lExample);
}

void tExcRhythmCorrection::SetStaveLabels(tVoiceListQuestion& aVoiceList)
{
    tSheetParams& lSheet = aVoiceList.SheetParams();
    lSheet.SetStaveLabel(0, Text(text::OriginalRhythm), tLabelStyle::lsNone);
    lSheet.SetStaveLabel(1, Text(text::ChangedRhythm), tLabelStyle::lsNone);
}

void tExcRhythmCorrection::UpdateExerciseFromExSetup()
{
    // Set before the base update, so that the base already works with a percussive setup. Setups
    // of another type are left as they are.
    if (auto* lSetup = dynamic_cast<tRhythmExSetup*>(ExerciseSetup().get()))
        lSetup->SetForcePercussive(true);
    tExcBase::UpdateExerciseFromExSetup();
    // Fills in a default of a 32nd note only where no shortest value was set; a value that is
    // already there is kept.
    if (VoiceList() && VoiceList()->SheetParams().ShortestNoteValue() == tNoteValue::nvNotSet)
        VoiceList()->SheetParams().SetShortestNoteValue(tNoteValue::nv32nd);
}

// After an answer the base text stays. Before it, the instructions replace that text, with marking
// and evaluating on two lines.
void tExcRhythmCorrection::UpdateInfoText()
{
    tExcBase::UpdateInfoText();
    if (Answered())
        return;
    SetInfoText(Text(text::FindTheChanges));
    SetInfoTextSub(Text(text::MarkTheChanges) + '\n' + Text(text::EvaluateWhenMarked));
}

// Also works in reverse: false makes the edit voice writable again, which MakeQuestion and
// ResetExercise depend on. A missing edit voice is skipped, so the call is valid before a score
// exists.
void tExcRhythmCorrection::SetAnswered(bool aValue)
{
    tExcBase::SetAnswered(aValue);
    // Marks cannot change once the answer is evaluated
    if (const auto lEdit = EditVoice())
        lEdit->SetIsReadOnly(aValue);
}

// Returns to the state before the first question: only button 0 of the four is enabled, both
// voices are empty and the changed rhythm is hidden. The answered flag and evaluation text are
// reset even when there is no score.
void tExcRhythmCorrection::ResetExercise()
{
    tExcBase::ResetExercise();
    GUIState().SetCtrlBtnEnabled(0, true);
    for (const int lButton : {1, 2, 3})
        GUIState().SetCtrlBtnEnabled(lButton, false);
    if (VoiceList()) {
        const tVoiceStaffPtr lQuestion = VoiceList()->QuestionVoiceFirst();
        const auto lEdit = EditVoice();
        if (Check(lQuestion, "_WARNINTERNAL_tExcRhythmCorrection.ResetExercise: QuestionVoice not assigned"))
            lQuestion->Clear();
        if (Check(lEdit, "_WARNINTERNAL_tExcRhythmCorrection.ResetExercise: EditVoice not assigned"))
            lEdit->Clear();
        SetShowAnswer(false);
        if (IsSelected())
            RefreshInstruments(false);
    }
    SetAnswered(false);
    fEvaluationText.clear();
}

// EvaluateAnswer starts this timer when automatic questions are on; NewQuestion switches it off
// again, so a question begun by hand is not replaced by a pending one.
void tExcRhythmCorrection::AutoNewQuestionTimerTimer()
{
    NewQuestion();
}

void tExcRhythmCorrection::NewQuestion()
{
    if (SharedRes().SharedRessource())
        SharedRes().SetAutoNewQuestionTimerEnabled(false);
    // Hides the previous solution before the new rhythm is generated, so the new question voice
    // does not appear on the staff.
    SetShowAnswer(false);
    MakeQuestion();
    tExGuiState& lGUI = GUIState();
    lGUI.SetCtrlBtnEnabled(0, false);
    lGUI.SetCtrlBtnEnabled(3, false);
    lGUI.SetCtrlBtnEnabled(1, true);
    lGUI.SetCtrlBtnEnabled(2, true);
    if (Stats().QuestionsAsked() == 1)
        lGUI.NotifyGUI(egpStaffAutoZoomTwoRows);
    RefreshInstruments(false);
    lGUI.SetCtrlBtnFocus(1);
    Flow().SetPlayQuestionCount(0);
    tExcBase::NewQuestion();
    // Has to follow MakeQuestion, which clears the answered flag; otherwise PlayQuestion would
    // choose the item for an answered question. PlayData then narrows the buttons enabled above to
    // those that fit playback.
    PlayQuestion();
}

// Empties the score first, then lets the generator fill it through the edit voice and the list. If
// the list or the edit voice is missing, it returns before generating and the answered flag keeps
// its value.
void tExcRhythmCorrection::MakeQuestion()
{
    tVoiceListEdit* lList = EditVoiceList();
    if (!Check(lList, "_WARNINTERNAL_tExcRhythmCorrection.MakeQuestion: VoiceList not assigned"))
        return;
    ClearVoiceList(nullptr, true, {});
    const auto lEdit = EditVoice();
    if (!Check(lEdit, "_WARNINTERNAL_tExcRhythmCorrection.MakeQuestion: EditVoice not assigned"))
        return;
    QuestionGenerator()->GenerateNew(*lEdit, *lList);
    SetAnswered(false);
    tExcBase::MakeQuestion();
}

// Works on the score passed in, not on the exercise's own. The voices must be configured before
// generating, because the generator is handed Voice(0), and the labels are set last for both
// staves.
void tExcRhythmCorrection::MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex)
{
    tExcBase::MakeExample(aVoiceList, aExampleIndex);
    ConfigAVoicelist(aVoiceList);
    QuestionGenerator()->GenerateNew(aVoiceList.Voice(0), aVoiceList);
    SetStaveLabels(aVoiceList);
}

void tExcRhythmCorrection::RepeatQuestion()
{
    PlayQuestion();
}

void tExcRhythmCorrection::Button2Function()
{
    PlayData(piQuestionAskVariant);
}

void tExcRhythmCorrection::Button3Function()
{
    EvaluateAnswer();
}

// The question voice is heard either way. The item differs so that PlayData can call it the
// changed rhythm once the answer is out.
void tExcRhythmCorrection::PlayQuestion()
{
    PlayData(Answered() ? piQuestionCorrectAnswer : piQuestionAsk);
}

// Queues one voice and starts it. Evaluation is blocked while it plays, and so is the other play
// button; StopQuestion opens them again. The pending timers are stopped first so that neither a
// new question nor a repeat cuts in.
void tExcRhythmCorrection::PlayData(tPlayItem aPlayItem)
{
    tVoiceListEdit* lList = EditVoiceList();
    if (!Check(lList, "_WARNINTERNAL_tExcRhythmCorrection.PlayData: VoiceList not assigned"))
        return;
    tExGuiState& lGUI = GUIState();
    tExcBaseFlow& lFlow = Flow();
    if (SharedRes().SharedRessource()) {
        SharedRes().SetAutoNewQuestionTimerEnabled(false);
        SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    }
    lGUI.SetCtrlBtnEnabled(3, false);
    if (aPlayItem == piQuestionAskVariant) {
        lGUI.SetCtrlBtnEnabled(1, false);
        lGUI.SetCtrlBtnPlaying(2, false);
    } else {
        lGUI.SetCtrlBtnPlaying(1, false);
        lGUI.SetCtrlBtnEnabled(2, false);
    }
    lFlow.SetIsPlaying(aPlayItem);
    // What is heard: the changed rhythm, or the original as written
    const bool lChanged = lFlow.IsPlaying() == piQuestionAsk || lFlow.IsPlaying() == piQuestionCorrectAnswer;
    const tVoiceStaffPtr lVoice = lChanged ? lList->QuestionVoiceFirst() : EditVoice();
    lFlow.Clear();
    if (!gMidiPlayer || !lVoice)
        return;
    gMidiPlayer->ClearAll();
    if (lFlow.GetHasCountInBar(false)) {
        // The count-in is given with the metronome on whatever the user chose. The user's own
        // setting is applied afterwards, before the voice itself is added.
        gMidiPlayer->SetMetronome(true);
        lFlow.MidiPlayerAddLeadIn(lList->TimeSignature(), true, nullptr, -1);
    }
    gMidiPlayer->SetMetronome(ControlSettings().GetChecked(lsPlayQuestionWithMetro));
    lFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
    lFlow.SetQuestionPlayText(aPlayItem == piQuestionCorrectAnswer ? Text(text::ChangedRhythm)
                              : aPlayItem == piQuestionAskVariant  ? Text(text::OriginalRhythm)
                                                                   : Text(text::ChangedRhythmPlays));
    // The voice goes in after the lead-in and the section mark, so that fbiQuestionPlayStart
    // stands at its first beat.
    gMidiPlayer->AddSingleVoice(*lVoice, nullptr, nullptr, 0, -1);
    gMidiPlayer->PlayBuffer(true);
}

// Opens the choices for the pause between plays: replay if the flow still allows it, the original
// without a limit, and evaluation while the question is unanswered.
void tExcRhythmCorrection::StopQuestion(bool aByUser, bool aKeepSounding)
{
    tExcBase::StopQuestion(aByUser, aKeepSounding);
    WaitForAnswerAfterStop(aByUser);
    tExGuiState& lGUI = GUIState();
    lGUI.SetCtrlBtnEnabled(1, Flow().CheckAllowReplay());
    lGUI.SetCtrlBtnEnabled(2, true);
    lGUI.SetCtrlBtnEnabled(3, !Answered());
    // When replay cannot take the focus, for instance because it is disabled, the evaluate button
    // gets it.
    if (!lGUI.SetCtrlBtnFocus(1))
        lGUI.SetCtrlBtnFocus(3);
    UpdateInfoText();
}

// The timers stop even when the question was already answered; the early return then keeps one
// question from being scored twice.
void tExcRhythmCorrection::EvaluateAnswer()
{
    if (SharedRes().SharedRessource()) {
        SharedRes().SetAnswerTimeLimitTimerEnabled(false);
        SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    }
    if (Answered())
        return;
    Guarded("tExcRhythmCorrection.EvaluateAnswer", [&] {
        tExGuiState& lGUI = GUIState();
        // Comes first, so the edit voice is read-only before its marks are counted.
        SetAnswered(true);
        for (const int lButton : {0, 1, 2})
            lGUI.SetCtrlBtnEnabled(lButton, true);
        lGUI.SetCtrlBtnEnabled(3, false);
        lGUI.SetCtrlBtnFocus(0);

        const auto* lGenerator = GeneratorAs<tVGRhythmCorrection>();
        // The indices are positions in the edit voice. With a generator of another type the set is
        // empty, so each mark counts as false and the score is 0.
        const std::set<int> lChanges = lGenerator ? lGenerator->GetChangeIndexSet() : std::set<int>{};
        const auto lEdit = EditVoice();
        Check(lEdit, "_WARNINTERNAL_tExcRhythmCorrection.EvaluateAnswer: EditVoice not assigned");
        int lChanged = 0;
        int lFound = 0;
        int lFalseMarks = 0;
        for (int lIndex = 0; lEdit && lIndex < lEdit->Count(); ++lIndex) {
            tNote& lNote = (*lEdit)[lIndex];
            const bool lIsChange = lChanges.contains(lIndex);
            // Stays for notes that are neither changed nor marked, so only hits, misses and false
            // marks get a verdict.
            tNoteEvaluation lEvaluation = tNoteEvaluation::neNotEvaluated;
            if (lIsChange) {
                ++lChanged;
                lFound += lNote.Marked() ? 1 : 0;
                lEvaluation = lNote.Marked() ? tNoteEvaluation::neCorrect : tNoteEvaluation::neWrong;
            } else if (lNote.Marked()) {
                ++lFalseMarks;
                lEvaluation = tNoteEvaluation::neWrong;
            }
            lNote.SetEvaluation(lEvaluation);
        }
        // With 4 changes, 3 found and 1 false mark: 300 - 50 = 250, and 250 / 4 = 62.5. With 1
        // found and 3 false marks, 100 - 150 is negative and is raised to 0.
        const float lSum = static_cast<float>(std::max(100 * lFound - 50 * lFalseMarks, 0));
        // Guards the division when nothing was changed or the edit voice is missing.
        const float lScore = lChanged > 0 ? lSum / static_cast<float>(lChanged) : 0.0F;

        Stats().QuestionIsNowAnswered(GetTempo(false), lScore);
        tExcBase::EvaluateAnswer();
        // Rounded before comparing, so a float result a hair below 100 still counts as correct.
        fCorrectAnswer = std::nearbyint(Stats().LastResult()) == 100.0F;
        if (fCorrectAnswer) {
            fEvaluationText = Text(text::AnswerCorrect);
        } else {
            // Tells how many changes were found but not how many marks were false. A result under
            // 5 gets an extra line in front, which can happen despite hits when false marks cancel
            // them.
            fEvaluationText = Text(text::ChangesFound, lFound, lChanged);
            if (Stats().LastResult() < 5.0F)
                fEvaluationText = Text(text::NoNoteRight) + '\n' + fEvaluationText;
        }
        UpdateInfoText();
        ShowEvaluation();
        QuestionAndScoreChanged();
        SetShowAnswer(true);
        RefreshInstruments(false);
        if (Stats().AnswerIsStored())
            Stats().StoreAnswerDetails(VoiceList(), Flow().PlayQuestionCount(), ControlSettings().UpperInstrument(),
                                       ControlSettings().LowerInstrument(), fEvaluationText);
        if (CheckAutoNewQuestion() && SharedRes().SharedRessource())
            SharedRes().SetAutoNewQuestionTimerEnabled(true);
    });
}

// Does nothing without a question voice. Showing moves that voice to the second stave, created on
// demand, so the rhythms stand one below the other; hiding moves it back to the first stave, so
// nothing refers to a second one.
void tExcRhythmCorrection::SetShowAnswer(bool aValue)
{
    tVoiceListQuestion* lList = VoiceList();
    const tVoiceStaffPtr lQuestion = lList ? lList->QuestionVoiceFirst() : nullptr;
    if (!lQuestion)
        return;
    if (aValue) {
        if (lList->SheetParams().Staves().Count() < 2)
            CreateStaves();
        lQuestion->SetStaffDestStave(1);
        SetStaveLabels(*lList);
    } else {
        lQuestion->SetStaffDestStave(0);
    }
    lQuestion->SetVisible(aValue);
    RefreshInstruments(false);
}

} // namespace velkora
