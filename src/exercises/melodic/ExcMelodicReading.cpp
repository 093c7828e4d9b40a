/*
 * Puts a melody on the staff, records the student singing or playing it, and scores the pitches.
 * NewQuestion generates the melody and either waits for button 1 or goes straight to
 * BeginRecording, which queues lead-in and answer bars and starts the player. EvaluateAnswer then
 * turns button 1 into a try again button and may schedule the next question.
 * fIsAutomaticNewQuestion is raised by that scheduling and consumed by the next BeginRecording,
 * which skips the tonic if the setup keeps to a single key. Changes of the answered state go
 * through SetAnswered, which also switches the chord labels.
 */
#include "exercises/melodic/ExcMelodicReading.h"
#include "exercises/TextIds.h"
#include "exercises/evaluators/PitchEvaluator.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "music/labels/Label.h"
#include "setup/model/MelodyExSetup.h"
#include "sound/player/MidiPlayer.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"

namespace velkora {

namespace {

using enum tExerciseProperty;
using enum tExcGuiProperty;
using enum tPlayItem;

constexpr int cNewQuestionButton = 0;
// Serves for beginning and for trying again: NewQuestion gives it the first image and caption,
// EvaluateAnswer the second.
constexpr int cBeginButton = 1;
constexpr int cAnswerButton = 2;
constexpr int cMelodyButton = 3;
/// A shorter label would say nothing.
constexpr int cShortestStaveLabel = 3;
constexpr int cLabelTextSizePercent = 150;
/// From this length on a melody with rhythm asks for a large staff.
constexpr int cBarsForLargeStaff = 4;

// Names the plain real-time flow, since no playing of the question precedes the answer here.
const tExcDefine cReadingDefine{
    tExerciseID::excMelodyRead, {}, tExcDefine::Evaluator<tAEPitch>(), tExcDefine::Flow<tExcRealTimeFlow>()};

} // namespace

tExcMelodicReading::tExcMelodicReading()
    : tExcMelodicRealTime(cReadingDefine, {epCanPlayTonic, epCanPlayFirstTone, epCanAutoBeginRecord,
                                           epPresentQuestionOnShow, epUsesMidiInVelocity})
{
    GUIState().ButtonSetting(cBeginButton).ImageIndex = tCtrlBtnImageKind::cbiBeginRecord;
    GUIState().ButtonSetting(cAnswerButton).ImageIndex = tCtrlBtnImageKind::cbiPlayAnswer;
    GUIState().ButtonSetting(cMelodyButton).ImageIndex = tCtrlBtnImageKind::cbiPlayQuestion;
    GUIState().SetVisibleElement(tVisibleElement::ewStaff, true);
    GUIState().SetVisibleElement(tVisibleElement::ewBarLights, true);
    // The request starts low, and MakeQuestion raises it when a melody is long enough.
    GUIState().SetLargeStaffRequested(false);
}

void tExcMelodicReading::DoLoadLanguage()
{
    tExcMelodicRealTime::DoLoadLanguage();
    SetCtrlBtnCaption(cBeginButton, Text(text::BeginRecording));
    SetCtrlBtnCaption(cMelodyButton, Text(text::PlayQuestion));
}

void tExcMelodicReading::DoPrepareExercise()
{
    tExcMelodicRealTime::DoPrepareExercise();
    tExGuiState& lGUI = GUIState();
    lGUI.SetStringValue(egpFlowAnswerText, Text(text::SingTheMelody));
    // Passes the address of the current list's time signature, so the list has to outlive the GUI
    // state's use of it.
    if (VoiceList())
        lGUI.SetFlowTimeSignature(&VoiceList()->TimeSignature());
    lGUI.SetBooleanValue(egpFlowLargeIcons, false);
    // The melody is read and not played beforehand, so the flow display gets no repetition sign,
    // no sign for continuous questions and no question bars.
    lGUI.SetIntegerValue(egpFlowRepetitionSign, 0);
    lGUI.SetBooleanValue(egpFlowContinousSign, false);
    lGUI.SetIntegerValue(egpFlowBarsQuestion, 0);
    // MakeQuestion only ever raises this request, so preparing the exercise is where it falls
    // again.
    lGUI.SetLargeStaffRequested(false);
}

tAnswerWaitTiming tExcMelodicReading::GetAnswerWaitTiming() const
{
    // Without a metre the recording waits for the student, counting bars.
    return GetHasRhythm() ? tAnswerWaitTiming::uatNoWaiting : tAnswerWaitTiming::uatTimedWaitForBars;
}

void tExcMelodicReading::UpdateInfoText()
{
    tExcMelodicRealTime::UpdateInfoText();
    if (Answered())
        return;
    SetInfoText(GetReadingInfoText());
    // Takes the caption from the button itself, so the prompt names whichever role button 1 has at
    // the moment. The button must therefore be relabelled before this method runs, as NewQuestion
    // does.
    SetInfoTextSub(Text(text::PressToRecord, GUIState().ButtonSetting(cBeginButton).Caption));
}

void tExcMelodicReading::UpdateExerciseFromExSetup()
{
    tExcMelodicRealTime::UpdateExerciseFromExSetup();
    // A copy of the setup's value, false without a setup. BeginRecording reads the copy, so a
    // changed setup takes effect there once this method has run.
    fIsSingleKey = ExerciseSetup() && ExerciseSetup()->GetIsSingleKey();
}

void tExcMelodicReading::ResetExercise()
{
    tExcMelodicRealTime::ResetExercise();
    if (const tVoiceStaffPtr lQuestion = QuestionVoice())
        lQuestion->Clear();
    fCorrectAnswer = false;
    // Without this, the first recording after a reset could be taken for the continuation of a run
    // and lose its tonic.
    fIsAutomaticNewQuestion = false;
}

// Ties the chord labels to the answered state, so callers such as MakeQuestion and BeginRecording
// need not switch them themselves.
void tExcMelodicReading::SetAnswered(bool aValue)
{
    tExcMelodicRealTime::SetAnswered(aValue);
    SetChordLabelsVisible(aValue);
}

// Applies to chord symbol questions only. The same caption exists twice, and exactly one of the
// two is meant to show: at the chords of stave 0 while the question is open, and at the question's
// own stave after the answer. A stave or label that does not exist is passed over.
void tExcMelodicReading::SetChordLabelsVisible(bool aAnswered)
{
    if (!VoiceList() || !IsChordSymbolQuestion())
        return;
    tSystem& lStaves = VoiceList()->SheetParams().Staves();
    const tVoiceStaffPtr lQuestion = QuestionVoice();
    if (lQuestion && lStaves.HasIndex(lQuestion->StaffDestStave()))
        if (tLabelStave* lLabel = lStaves[lQuestion->StaffDestStave()].StaveLabel())
            lLabel->SetVisible(aAnswered);
    if (lStaves.HasIndex(0))
        if (tLabelStave* lLabel = lStaves[0].GetStaveLabel(tStaveVoiceType::svtChords))
            lLabel->SetVisible(!aAnswered);
}

// The question

void tExcMelodicReading::MakeQuestion()
{
    SetAnswered(false);
    tVoiceListPitch* lVoiceList = PitchVoiceList();
    if (!Check(lVoiceList, "_WARNINTERNAL_tExcMelodicReading.MakeQuestion: VoiceList not assigned"))
        return;
    // The old content goes before the generator writes into the same list; the base class then
    // works on the finished question.
    ClearVoiceList(lVoiceList, true, {});
    const tVoiceStaffPtr lQuestion = QuestionVoice();
    if (!Check(lQuestion, "_WARNINTERNAL_tExcMelodicReading.MakeQuestion: QuestionVoice not assigned"))
        return;
    QuestionGenerator()->GenerateNew(*lQuestion, *lVoiceList);
    tExcMelodicRealTime::MakeQuestion();

    tSystem& lStaves = lVoiceList->SheetParams().Staves();
    // First drops a selection left from the previous question. A stave is selected again only from
    // two real voices on, where the student has to know which one is theirs.
    lStaves.SetSelectedStaveIndex(-1);
    if (lVoiceList->CountRealVoices() >= 2)
        lStaves.SetSelectedStaveIndex(lQuestion->StaffDestStave());
    SetQuestionLabels(*lVoiceList);
    lQuestion->SetVisible(true);
    lVoiceList->SetSelectedVoice(lQuestion.get());
    // Examples are generated without touching the text on the screen.
    if (!QuestionGenerator()->ExampleMode())
        GUIState().NotifyGUI(egpTextRefresh);
    // Asks for a large staff at four bars or more with rhythm: a melody of 4 bars raises the
    // request, one of 3 does not. A request already made is not repeated.
    if (!GUIState().LargeStaffRequested() && GetHasRhythm() && lQuestion->BarCount() >= cBarsForLargeStaff)
        GUIState().SetLargeStaffRequested(true);
}

void tExcMelodicReading::SetQuestionLabels(tVoiceListPitch& aVoiceList)
{
    const QString lCaption = Text(text::YourPartLabel);
    const tVoiceStaffPtr lQuestion = QuestionVoice();
    tSystem& lStaves = aVoiceList.SheetParams().Staves();
    // The caption is translated, and one of fewer than three characters puts no label on any
    // stave.
    if (lCaption.size() >= cShortestStaveLabel && lQuestion) {
        const bool lChords = IsChordSymbolQuestion();
        const auto lSetLabel = [&](int aStave, tStaveVoiceType aType) {
            if (!lStaves.HasIndex(aStave))
                return;
            tLabelStave& lLabel = lStaves[aStave].EnsureStaveLabel(aType);
            lLabel.SetCaption(lCaption);
            lLabel.SetTextSize(cLabelTextSizePercent);
        };
        // A lone voice without chord symbols needs no label, since there is no other part to
        // confuse it with.
        if (aVoiceList.CountRealVoices() > 1 || lChords)
            lSetLabel(lQuestion->StaffDestStave(), tStaveVoiceType::svtNormal);
        if (lChords)
            lSetLabel(0, tStaveVoiceType::svtChords);
    }
    // The question is still open here, so for chord symbols the label at the chords shows and the
    // one at the question's stave stays hidden until the answer.
    SetChordLabelsVisible(false);
}

// Works on the list passed in, and configures it before the generator looks for its question
// voice. The exercise's current question is not touched.
void tExcMelodicReading::MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex)
{
    tExcMelodicRealTime::MakeExample(aVoiceList, aExampleIndex);
    ConfigAVoicelist(aVoiceList);
    if (const tVoiceStaffPtr lQuestion = aVoiceList.QuestionVoiceSelected())
        QuestionGenerator()->GenerateNew(*lQuestion, aVoiceList);
}

void tExcMelodicReading::NewQuestion()
{
    // Read before the question is made and the base class's NewQuestion runs, so it still
    // describes the state before this question.
    const bool lFirstQuestion = NoQuestionAsked();
    MakeQuestion();
    if (VoiceList())
        VoiceList()->SetSoloSelectedVoice(false);
    tExGuiState& lGUI = GUIState();
    lGUI.SetCtrlBtnEnabled(cNewQuestionButton, IsCustomizedExercise());
    lGUI.SetCtrlBtnEnabled(cBeginButton, true);
    // After an evaluation the button still says try again, which would be wrong for a melody
    // nobody has attempted.
    SetCtrlBtn(cBeginButton, tCtrlBtnImageKind::cbiBeginRecord, Text(text::BeginRecording));
    lGUI.SetCtrlBtnEnabled(cMelodyButton, false);
    lGUI.SetCtrlBtnEnabled(cAnswerButton, false);
    const bool lSung = ControlSettings().GetChecked(tControlledSetting::lsWave);
    lGUI.SetStringValue(egpFlowAnswerText, Text(lSung ? text::SingTheMelody : text::PlayTheMelody));
    tExcMelodicRealTime::NewQuestion();
    lGUI.NotifyGUI(egpStaffAutoZoomTwoRows);
    RefreshInstruments(false);

    // With no user logged in, the preference counts as off. A second question then still begins by
    // itself if automatic new questions are enabled; either of the two is enough. With both off it
    // waits for the button.
    const tLoginUser* lUser = LoginUser();
    const bool lAutoBegin = lUser && lUser->Preferences.GetOption(tUserSettingBoolean::usbAutoBeginRecord);
    // The first question waits for the student; later ones begin by themselves when the student wants that.
    if (lFirstQuestion
        || (ControlSettings().AutoNewQuestionType() == tAutoNewQuestionType::anqDisabled && !lAutoBegin)) {
        UpdateInfoText();
        return;
    }
    BeginRecording(true);
}

// Starts an attempt at the question on the staff. The answer state is reset first, then the player
// and flow are emptied and refilled, and the buffer is started last. The argument is false for a
// further attempt at the same question.
void tExcMelodicReading::BeginRecording(bool aFirst)
{
    tVoiceListPitch* lVoiceList = PitchVoiceList();
    if (!Check(lVoiceList, "_WARNINTERNAL_tExcMelodicReading.BeginRecording: VoiceList not assigned") || !gMidiPlayer)
        return;
    tExcRealTimeFlow& lFlow = RealTimeFlow();
    tExGuiState& lGUI = GUIState();
    SharedRes().SetAutoNewQuestionTimerEnabled(false);
    // Needed for a further attempt, where the question was already answered: it reopens it and
    // moves the chord label back.
    SetAnswered(false);
    ClearQuestionEvaluation();

    lGUI.SetCtrlBtnEnabled(cNewQuestionButton, false);
    lGUI.SetCtrlBtnEnabled(cBeginButton, true);
    lGUI.SetCtrlBtnPlaying(cBeginButton, true);
    lGUI.SetCtrlBtnEnabled(cMelodyButton, false);
    lGUI.SetCtrlBtnEnabled(cAnswerButton, false);

    // Depends on the metre through GetAnswerWaitTiming: with rhythm the recording runs in time,
    // without it the recording waits for the student.
    const bool lWaits = lVoiceList->AnswerWaitTiming() != tAnswerWaitTiming::uatNoWaiting;
    lVoiceList->SetWaitingForAnswer(lWaits);
    lVoiceList->ResetReferenceTimeStamp();
    lVoiceList->SetOctaveIndependent(true);
    // Removes the tones of an earlier attempt, which would otherwise be scored together with the
    // new ones.
    if (tVoiceItemPitchList* lPitches = PitchList())
        lPitches->ClearContent();
    RefreshInstruments(false);
    SetInfoTextSub(Text(GetHasRhythm() ? text::YourTurnInTime : text::YourTurnToneEachBar));

    bool lSkipTonic = false;
    // The flag is consumed on reading. In a single-key setup the automatic next question skips the
    // tonic, but trying that question again plays it, because the flag is down by then.
    if (fIsAutomaticNewQuestion) {
        // The key of a run of questions in one key is played once.
        fIsAutomaticNewQuestion = false;
        lSkipTonic = fIsSingleKey;
    }
    gMidiPlayer->ClearAll(true, true);
    lFlow.Clear();
    lFlow.SetIsPlaying(piQuestionRecordAnswer);
    if (GetHasLeadInBars()) {
        AddLeadInSections(false, lSkipTonic);
        if (lFlow.GetHasCountInBar(false))
            lFlow.SetCountInText(GetCountInText());
    }
    gMidiPlayer->SetMetronome(lFlow.GetRecordWithMetronome());
    gMidiPlayer->SetMetronomeSound(true);
    // The mark comes after the lead-in and before the answer bars, so that the flow counts what
    // follows as the student's part.
    lFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiAnswerRecordStart);
    // A waiting recording starts with one bar of metronome. In time, a melody of four bars gets
    // four bars of metronome, or, with several voices, the score itself is played and sets the
    // length.
    if (lWaits) {
        if (lVoiceList->AnswerWaitTiming() == tAnswerWaitTiming::uatTimedWaitForBars)
            gMidiPlayer->AddBarsMetro(1, lVoiceList->TimeSignature(), true);
        lFlow.SetAnswerRecordText(GetWaitRecordText());
    } else {
        lFlow.SetAnswerRecordText(GetRecordText());
        if (lVoiceList->PolyphonicAnswering()) {
            // The other voices accompany the singing.
            if (const tVoiceStaffPtr lQuestion = QuestionVoice())
                lQuestion->SetMute(true);
            PlayData(aFirst ? piQuestionAsk : piQuestionAskRepeat);
            gMidiPlayer->AddVoiceList(*lVoiceList, 0, -1);
        } else {
            gMidiPlayer->AddBarsMetro(lFlow.BarsInQuestion(), lVoiceList->TimeSignature(), true);
        }
    }
    lFlow.SetAutoBarPlaying(true);
    gMidiPlayer->PlayBuffer(true);
    // On a first attempt NewQuestion has already run the base class's part. The call names
    // tExcBase because the override here would generate another melody.
    if (!aFirst)
        tExcBase::NewQuestion();
}

void tExcMelodicReading::RepeatQuestion()
{
    if (VoiceList())
        VoiceList()->SetSoloSelectedVoice(false);
    tExcMelodicRealTime::RepeatQuestion();
}

// As long as nothing has been answered, the timer brings the same question again; after the first
// answer it moves on to a new one.
void tExcMelodicReading::AutoNewQuestionTimerTimer()
{
    if (Stats().QuestionsAnswered() != 0)
        NewQuestion();
    else
        RepeatQuestion();
}

void tExcMelodicReading::Button2Function()
{
    Guarded("tExcMelodicReading.Button2Function", [&] {
        // Stops a pending automatic question, which could otherwise replace the melody while the
        // button's action runs.
        SharedRes().SetAutoNewQuestionTimerEnabled(false);
        Check(Flow().BarPlaying() == -1, "_WARNINTERNAL_tExcMelodicReading.Button2Function: BarPlaying:%d",
              Flow().BarPlaying());
        tExcMelodicRealTime::Button2Function();
    });
}

void tExcMelodicReading::Button3Function()
{
    PlayData(piQuestionCorrectAnswer);
}

// The verdict

void tExcMelodicReading::EvaluateAnswer()
{
    Guarded("tExcMelodicReading.EvaluateAnswer", [&] {
        tVoiceListPitch* lVoiceList = PitchVoiceList();
        const tVoiceStaffPtr lQuestion = QuestionVoice();
        if (!Check(lVoiceList && lQuestion, "_WARNINTERNAL_tExcMelodicReading.EvaluateAnswer: VoiceList not assigned"))
            return;
        // Ends the flow's playing state before scoring, so that the evaluation does not run in a
        // playback still marked as active.
        Flow().PlayingStopped();
        const int lScore = PitchEvaluator().EvaluateVoice(*lQuestion, *lVoiceList);
        Stats().QuestionIsNowAnswered(GetTempo(false), static_cast<float>(lScore));
        tExcMelodicRealTime::EvaluateAnswer();
        // Looked at after the answer has been counted and the base class has evaluated, because
        // the details stored include the evaluation text.
        if (Stats().AnswerIsStored())
            Stats().StoreAnswerDetails(lVoiceList, Flow().PlayQuestionCount(), ControlSettings().UpperInstrument(),
                                       ControlSettings().LowerInstrument(), fEvaluationText);

        tExGuiState& lGUI = GUIState();
        lGUI.SetIntegerValue(egpFlowBarHighlight, -1);
        lGUI.SetCtrlBtnEnabled(cMelodyButton, true);
        lGUI.SetCtrlBtnEnabled(cAnswerButton, true);
        // After the last question of the lesson there is no further try, and the button keeps its
        // old caption and is disabled.
        const bool lCanTryAgain = !Stats().IsLastQuestionAnswered();
        lGUI.SetCtrlBtnEnabled(cBeginButton, lCanTryAgain);
        if (lCanTryAgain)
            SetCtrlBtn(cBeginButton, tCtrlBtnImageKind::cbiTryAgain, Text(text::TryAgain));
        ShowEvaluation();
        QuestionAndScoreChanged();
        RefreshInstruments(true);
        UpdateInfoText();
        if (CheckAutoNewQuestion())
            ScheduleAutomaticNewQuestion();
        lGUI.SetCtrlBtnEnabled(cNewQuestionButton, true);
        // A correct answer moves the focus to the new question. A wrong one moves it to try again,
        // and if that button does not take the focus, new question gets it after all.
        if (CorrectAnswer() || !lGUI.SetCtrlBtnFocus(cBeginButton))
            lGUI.SetCtrlBtnFocus(cNewQuestionButton);
    });
}

void tExcMelodicReading::ScheduleAutomaticNewQuestion()
{
    // Raised before either way is taken, so that the BeginRecording that follows can tell this
    // question from one the student asked for.
    fIsAutomaticNewQuestion = true;
    // With a delay set, or after the lesson's last answer, the timer takes over. With a delay of 0
    // in the middle of a lesson, the question is queued at once.
    if (ControlSettings().AutoNewQuestionDelay() != 0 || Stats().IsLastQuestionAnswered())
        SharedRes().SetAutoNewQuestionTimerEnabled(true);
    else
        // Not inside the evaluation, which the flow's beat is still running.
        RunQueuedForQuestion([this] { NewQuestion(); });
}

void tExcMelodicReading::StopQuestion(bool aByUser, bool aKeepSounding)
{
    // Kept before the base class stops the flow, since the branch at the end needs to know what
    // was playing.
    const tPlayItem lWasPlaying = Flow().IsPlaying();
    tExcMelodicRealTime::StopQuestion(aByUser, aKeepSounding);
    UpdateInfoText();
    tExGuiState& lGUI = GUIState();
    // A new question is open after an answer, after more than one asking of the current one, or in
    // a customized exercise. Otherwise the student has to attempt this melody first.
    lGUI.SetCtrlBtnEnabled(cNewQuestionButton,
                           Answered() || Stats().QuestionRepeatedAsked() > 1 || IsCustomizedExercise());
    lGUI.SetCtrlBtnEnabled(cBeginButton, !(Answered() && Stats().IsLastQuestionAnswered()));
    lGUI.SetBooleanValue(egpFlowControlVisible, lGUI.IsVisible(tVisibleElement::ewBarLights, false));
    lGUI.SetIntegerValue(egpFlowBarHighlight, -1);
    // After listening to the melody or the own recording, both playback buttons come back so it
    // can be heard again. After any other stop the focus goes to button 1, or to new question if
    // button 1 does not take it.
    if (lWasPlaying == piQuestionCorrectAnswer || lWasPlaying == piUserAnswer) {
        lGUI.SetCtrlBtnEnabled(cMelodyButton, true);
        lGUI.SetCtrlBtnEnabled(cAnswerButton, true);
    } else if (!lGUI.SetCtrlBtnFocus(cBeginButton)) {
        lGUI.SetCtrlBtnFocus(cNewQuestionButton);
    }
}

void tExcMelodicReading::ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI)
{
    tExcMelodicRealTime::ControlSettingChanged(aSetting, aUpdateGUI);
    // These two settings can change whether there is a lead-in; any other leaves the bar lights
    // alone.
    if (aSetting != tControlledSetting::lsPlayFirstTone && aSetting != tControlledSetting::lsPlayCountIn)
        return;
    const bool lLeadIn = GetHasLeadInBars();
    // The lights are shown just when there is a lead-in. Switching off the count-in while the
    // first tone still gives a lead-in changes nothing, so the work area is not rebuilt.
    if (lLeadIn == GUIState().IsVisible(tVisibleElement::ewBarLights, false))
        return;
    GUIState().SetVisibleElement(tVisibleElement::ewBarLights, lLeadIn);
    if (aUpdateGUI)
        GUIState().NotifyGUI(egpUpdateWorkarea);
}

} // namespace velkora
