/*
 * Plays a rhythm and records the student's claps as the answer, all queued on one player timeline:
 * count-in, question, repetitions, count-in for the answer, answer bars. During the answer,
 * ReceiveTiming has the next question generated into a second score, so that the recording can run
 * on without a break; MakeQuestion then swaps the two scores. EvaluateAnswer scores the claps and
 * goes on to NewQuestion or ends in StopQuestion. fIsGeneratedInAdvance links these steps: it
 * decides between swapping and generating, and between continuing and restarting the player, so it
 * must be cleared once used.
 */
#include "exercises/rhythm/ExcRhythmImitation.h"

#include "controls/exercise/ImitationBars.h"
#include "exercises/TextIds.h"
#include "exercises/evaluators/AERhythmClaps.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "instruments/managers/MngrClap.h"
#include "score/items/GenericItemList.h"
#include "score/lists/VoiceListRealTime.h"
#include "setup/model/RhythmExSetup.h"
#include "sound/player/MidiPlayer.h"
#include "users/settings/UserSettings.h"

namespace velkora {

using enum tPlayItem;
using enum tExerciseProperty;
using enum tCtrlBtnImageKind;
using enum tFlowSectionIdentifier;

namespace {

/// Steady quarter notes in 4/4, without rests: the only rhythm whose answer may start at any bar line.
bool IsSteadyQuarterNotes(const tExSetupBaseLegacy* aSetup)
{
    // A null setup also fails the cast and gives false.
    const auto* lSetup = dynamic_cast<const tRhythmExSetup*>(aSetup);
    if (!lSetup || lSetup->GetMelodySource() != tMelodySource::msGeneratedRhythm)
        return false;
    using enum tNoteType;
    for (const tNoteType lType : {ntDotted, ntTriplet, ntQuintuplet, ntSeptuplet})
        if (!lSetup->GetSelectedNoteValues(lType).IsEmpty())
            return false;
    // The sets must match exactly: 4/4 together with a second time signature, or quarters together
    // with eighths, does not qualify.
    return lSetup->TimeSignatures() == tTimeSignatureIndexSet{tTimeSignatureIndex::ts4_4}
           && lSetup->GetSelectedNoteValues(ntNormal) == tNoteValueSet{tNoteValue::nvQuarter}
           && lSetup->NvSpecialPatterns() == 0 && !lSetup->HasRests();
}

} // namespace

tExcRhythmImitation::tExcRhythmImitation()
    : tExcRhythmRealTime({tExerciseID::excRhythmImit,
                          {},
                          tExcDefine::Evaluator<tAERhythmClaps>(),
                          tExcDefine::Flow<tExcImitationFlow>()},
                         {epCanContinousQuestions, epCanAutoShowStaff, epUsesMidiInVelocity})
{
    tExGuiState& lGUI = GUIState();
    lGUI.ButtonSetting(1).ImageIndex = cbiTryAgain;
    lGUI.ButtonSetting(2).ImageIndex = cbiPlayAnswer;
    lGUI.ButtonSetting(3).ImageIndex = cbiEvaluate;
    lGUI.SetVisibleElement(tVisibleElement::ewBarLights, true);
    lGUI.SetTempHiddenGroup({tVisibleElement::ewStaff});
    lGUI.SetTempHiddenGroupPlaceholder(tVisibleElement::ewQuestionMark);
}

// The constructor installs this flow type. The reference cast throws on any other type instead of
// giving null.
tExcImitationFlow& tExcRhythmImitation::ImitationFlow() const
{
    return dynamic_cast<tExcImitationFlow&>(Flow());
}

// Null until ConfigVoicelist has created the second score, so callers must test it.
tVoiceListRhythm* tExcRhythmImitation::NextVoiceList() const
{
    return dynamic_cast<tVoiceListRhythm*>(fNextVoiceList.get());
}

void tExcRhythmImitation::DoLoadLanguage()
{
    tExcRhythmRealTime::DoLoadLanguage();
    SetCtrlBtnCaption(1, Text(text::TryAgain));
    SetCtrlBtnCaption(3, Text(text::ShowAnswer));
}

void tExcRhythmImitation::DoPrepareExercise()
{
    tExcRhythmRealTime::DoPrepareExercise();
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    Flow().Clear();
    tExGuiState& lGUI = GUIState();
    lGUI.SetStringValue(egpFlowAnswerText, Text(text::YourTurn));
    if (VoiceList())
        lGUI.SetFlowTimeSignature(&VoiceList()->TimeSignature());
    lGUI.SetBooleanValue(egpFlowLargeIcons, true);
    lGUI.SetIntegerValue(egpFlowBarsFirstTone, 0);
    lGUI.SetIntegerValue(egpFlowBarsTonality, 0);
    // The setup may have come before the scores
    ApplyAnswerWaitTiming();
}

// Creates the second score once and configures it like the first. The two trade places in
// MakeQuestion, so a difference in setup would show up on alternate questions. Later calls keep
// the existing one.
void tExcRhythmImitation::ConfigVoicelist()
{
    tExcRhythmRealTime::ConfigVoicelist();
    if (fNextVoiceList)
        return;
    fNextVoiceList = CreateVoicelist();
    ConfigAVoicelist(*fNextVoiceList);
}

void tExcRhythmImitation::UpdateExerciseFromExSetup()
{
    tExcRhythmRealTime::UpdateExerciseFromExSetup();
    ApplyAnswerWaitTiming();
}

// Sets both scores, because either may be the current one after a swap. It runs after a setup
// change and again when the exercise is prepared, and skips a score that does not exist yet.
void tExcRhythmImitation::ApplyAnswerWaitTiming()
{
    const tAnswerWaitTiming lTiming = IsSteadyQuarterNotes(ExerciseSetup().get())
                                          ? tAnswerWaitTiming::uatTimedWaitForBars
                                          : tAnswerWaitTiming::uatNoWaiting;
    for (tVoiceListRhythm* lList : {RhythmVoiceList(), NextVoiceList()})
        if (lList)
            lList->SetAnswerWaitTiming(lTiming);
}

// For setups that show the staff beforehand, this makes the staff and the question voice visible.
// SetShowAnswer leaves their visibility alone in that case.
void tExcRhythmImitation::UpdateGuiFromExSetup()
{
    tExcRhythmRealTime::UpdateGuiFromExSetup();
    if (!ShowsStaffBefore())
        return;
    GUIState().SetBooleanValue(egpTempGroupVisible, true);
    if (const tVoiceStaffPtr lVoice = VoiceList() ? VoiceList()->QuestionVoiceSelected() : nullptr)
        lVoice->SetVisible(true);
}

void tExcRhythmImitation::ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI)
{
    tExcRhythmRealTime::ControlSettingChanged(aSetting, aUpdateGUI);
    if (aSetting == lsPlayCountIn) {
        GUIState().SetIntegerValue(egpFlowBarsCountInAnswer, ImitationFlow().GetCountInBarsAnswer());
    } else if (aSetting == lsMaxPlayQuestion) {
        using enum tFlowBarsQuestionRepetition;
        // A limit of 1 or less has no repetition to announce. With a limit of 3, the sign stands
        // before the count-in if there is one, because AddQuestionRepetitions repeats the count-in
        // too, and otherwise before the question.
        const tFlowBarsQuestionRepetition lSign = MaxPlayQuestion() <= 1          ? fbrNone
                                                  : Flow().GetHasCountInBar(true) ? fbrBeforeCountIn
                                                                                  : fbrBeforeQuestion;
        GUIState().SetIntegerValue(egpFlowRepetitionSign, Ordinal(lSign));
    }
}

void tExcRhythmImitation::SetMaxPlayQuestion(int aCount)
{
    tExcRhythmRealTime::SetMaxPlayQuestion(aCount);
    // Without a limit the question comes again whenever nobody answers, so the line says so.
    if (aCount < 0)
        return;
    const QString lPlays = Text(text::RhythmPlayCount, gProgStr.GetReplayQuestionLimit(aCount));
    // Before the first question, the line that tells which button to press stands above the number
    // of plays.
    SetInfoTextSub(NoQuestionAsked() ? Text(text::PressToBegin, Text(text::NewQuestion)) + '\n' + lPlays : lPlays);
}

// The question voice can be played solo only while the question is still unanswered.
tVoiceRoleSet tExcRhythmImitation::GetSoloEnabledVoiceRoles() const
{
    tVoiceRoleSet lRoles = tExcRhythmRealTime::GetSoloEnabledVoiceRoles();
    if (GetSoloEnabled() && !HasAnsweredQuestion())
        lRoles.Include(tVoiceRole::vrQuestion);
    return lRoles;
}

// A completed lesson ends the chain of automatic questions: EvaluateAnswer then stops instead of
// calling NewQuestion.
bool tExcRhythmImitation::CheckAutoNewQuestion() const
{
    return !LessonIsComplete() && tExcRhythmRealTime::CheckAutoNewQuestion();
}

void tExcRhythmImitation::UpdateInfoText()
{
    tExcRhythmRealTime::UpdateInfoText();
    if (Answered())
        return;
    SetInfoText(Text(text::ImitateTheRhythm));
    SetInfoTextSub({});
}

// Drops any question generated in advance and empties both scores, so the next MakeQuestion
// generates a fresh one instead of swapping in a leftover. Clapping stays locked until something
// opens it again.
void tExcRhythmImitation::ResetExercise()
{
    tExcRhythmRealTime::ResetExercise();
    tExGuiState& lGUI = GUIState();
    lGUI.SetCtrlBtnEnabled(0, true);
    for (const int lButton : {1, 2, 3})
        lGUI.SetCtrlBtnEnabled(lButton, false);
    lGUI.SetCtrlBtnFocus(0);
    fIsGeneratedInAdvance = false;
    SetClapManagerReadOnly(true);
    SetAnswered(false);
    fCorrectAnswer = true;
    if (VoiceList()) {
        SetShowAnswer(false);
        ClearVoiceList(nullptr, true, {});
        if (fNextVoiceList)
            ClearVoiceList(fNextVoiceList.get(), true, {});
    }
    lGUI.SetIntegerValue(egpFlowBarHighlight, -1);
}

bool tExcRhythmImitation::ShowsStaffBefore() const
{
    const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(ExerciseSetup().get());
    return lSetup && lSetup->ImitShowStaffBefore();
}

// The visibility of the hidden group is the state itself; no separate flag is kept, so
// SetShowAnswer must set it before anything asks here.
bool tExcRhythmImitation::StaffIsVisible() const
{
    return GUIState().GetBooleanValue(egpTempGroupVisible);
}

// Decides which of two jobs button 3 has: playing the question, or revealing the staff. Image,
// caption, enabling and action all ask this method, so they cannot disagree.
bool tExcRhythmImitation::PlaysQuestionButton() const
{
    return ShowsStaffBefore() || (gSettings && gSettings->D.AutoShowRhythm) || StaffIsVisible();
}

void tExcRhythmImitation::UpdatePlayQuestionButton()
{
    const bool lPlays = PlaysQuestionButton();
    const tCtrlBtnImageKind lImage = lPlays ? cbiPlayQuestion : cbiEvaluate;
    // The image serves as the record of the present job, so the button is rewritten only when that
    // job changes.
    if (GUIState().ButtonSetting(3).ImageIndex != lImage)
        SetCtrlBtn(3, lImage, lPlays ? Text(text::PlayQuestion) : Text(text::ShowAnswer));
}

// The order counts: the button update reads the staff visibility set just above it. When the setup
// shows the staff beforehand, hiding is skipped, so false does not take the staff away.
void tExcRhythmImitation::SetShowAnswer(bool aValue)
{
    tVoiceListRhythm* lList = RhythmVoiceList();
    if (!ShowsStaffBefore()) {
        if (const tVoiceStaffPtr lVoice = lList ? lList->QuestionVoiceSelected() : nullptr)
            lVoice->SetVisible(aValue);
        GUIState().SetBooleanValue(egpTempGroupVisible, aValue);
    }
    UpdatePlayQuestionButton();
    if (lList)
        lList->SheetParams().SetShortestNoteValue(lList->GetShortestNoteValue(false));
}

void tExcRhythmImitation::Button2Function()
{
    PlayData(piUserAnswer);
}

// The first press may reveal the staff. StaffIsVisible then turns true, the button changes its
// image, and the next press plays the question.
void tExcRhythmImitation::Button3Function()
{
    if (PlaysQuestionButton())
        PlayData(piQuestionCorrectAnswer);
    else
        SetShowAnswer(true);
}

void tExcRhythmImitation::AutoNewQuestionTimerTimer()
{
    NewQuestion();
}

void tExcRhythmImitation::ClapReceived(int aTimeStamp)
{
    TakeClap(aTimeStamp);
}

// Used for a first question and for one that follows on automatically. MakeQuestion supplies the
// score, and BeginRecording queues it and starts or continues the player.
void tExcRhythmImitation::NewQuestion()
{
    // Reset before BeginRecording, where AddQuestionRepetitions works out the remaining plays from
    // this count.
    Flow().SetPlayQuestionCount(0);
    SetShowAnswer(false);
    MakeQuestion();
    if (Stats().QuestionsAsked() == 1)
        GUIState().NotifyGUI(egpStaffAutoZoomTwoRows);
    if (VoiceList())
        VoiceList()->SetSoloSelectedVoice(false);
    // Comes after MakeQuestion, because a swap may have brought in a score whose voice has not
    // been made visible.
    if (ShowsStaffBefore()) {
        if (const tVoiceStaffPtr lVoice = VoiceList() ? VoiceList()->QuestionVoiceSelected() : nullptr)
            lVoice->SetVisible(true);
        RefreshInstruments(false);
    }
    BeginRecording(true);
    // Cleared last: MakeQuestion reads it to choose the swap, and BeginRecording reads it to keep
    // the player running. Clearing it earlier would restart the timeline in mid-flow.
    fIsGeneratedInAdvance = false;
}

void tExcRhythmImitation::MakeQuestion()
{
    SetAnswered(false);
    if (!Check(RhythmVoiceList(), "_WARNINTERNAL_tExcRhythmImitation.MakeQuestion: VoiceList not assigned"))
        return;
    // Clears the current score before any swap. The old score then becomes the empty spare, while
    // the question prepared in advance stays intact.
    ClearVoiceList(nullptr, true, {});
    if (fIsGeneratedInAdvance) {
        // The two scores trade places; the flow notes a change of metre
        fNextVoiceList = ReplaceVoiceList(std::move(fNextVoiceList));
    } else if (const tVoiceStaffPtr lVoice = VoiceList()->QuestionVoiceSelected()) {
        QuestionGenerator()->GenerateNew(*lVoice, *VoiceList());
    }
    tExcRhythmRealTime::MakeQuestion();
    // Fetched again, since the current score may have been exchanged above.
    const tVoiceStaffPtr lVoice = VoiceList()->QuestionVoiceSelected();
    const int lBars = lVoice ? lVoice->BarCount() : 0;
    // The flow's bar count sets how many answer bars are recorded, so it must agree with the voice
    // that is played.
    Check(Flow().BarsInQuestion() == lBars, "_WARNINTERNAL_tExcRhythmImitation.MakeQuestion: BarCount %d <> %d",
          Flow().BarsInQuestion(), lBars);
    GUIState().SetIntegerValue(egpFlowBarsQuestion, Flow().BarsInQuestion());
}

// Fills the score passed in and leaves both of the exercise's own scores untouched.
void tExcRhythmImitation::MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex)
{
    tExcRhythmRealTime::MakeExample(aVoiceList, aExampleIndex);
    ConfigAVoicelist(aVoiceList);
    if (const tVoiceStaffPtr lVoice = aVoiceList.QuestionVoiceSelected())
        QuestionGenerator()->GenerateNew(*lVoice, aVoiceList);
}

// Queues the plays that follow the one already queued, all before the answer. A limit of 1 or
// less, which includes a negative one, adds nothing.
void tExcRhythmImitation::AddQuestionRepetitions(const tVoiceListRhythm& aList)
{
    tExcImitationFlow& lFlow = ImitationFlow();
    const int lLimit = MaxPlayQuestion();
    if (lLimit <= 1)
        return;
    // With a limit of 3 and a play count of 0, lPlay runs over 1 and 2: two repetitions after the
    // first play, three plays in all. With a count of 1, a single repetition is left.
    for (int lPlay = lFlow.PlayQuestionCount() + 1; lPlay < lLimit; ++lPlay) {
        if (lFlow.GetHasCountInBar(true)) {
            lFlow.SetBeatFromPlayer(fbiCountInQuestion);
            // On for the count-in alone; the user's setting is put back before the question is
            // repeated.
            gMidiPlayer->SetMetronome(true);
            gMidiPlayer->AddBarsMetro(lFlow.GetCountInBarsQuestion(), aList.TimeSignature(), true);
        }
        lFlow.SetBeatFromPlayer(fbiQuestionPlayStart);
        gMidiPlayer->SetMetronome(ControlSettings().GetChecked(lsPlayQuestionWithMetro));
        gMidiPlayer->AlignTrackLengths(-1);
        gMidiPlayer->AddVoiceList(aList, 0, -1);
        gMidiPlayer->AlignTrackLengths(-1);
    }
}

// Builds the timeline in the order it will be heard, marking each section in the flow before its
// bars are added, and then starts the player. With aNewQuestion false, the same question is asked
// again, and button 1 rather than button 0 is shown as active.
void tExcRhythmImitation::BeginRecording(bool aNewQuestion)
{
    tVoiceListRhythm* lList = RhythmVoiceList();
    if (!Check(lList, "_WARNINTERNAL_tExcRhythmImitation.BeginRecording: VoiceList not assigned") || !gMidiPlayer)
        return;
    tExGuiState& lGUI = GUIState();
    tExcImitationFlow& lFlow = ImitationFlow();

    SetAutoNewQuestionTimer(false);
    SetAutoRepeatTimer(false);
    ClearQuestionEvaluation();

    // Only a question generated in advance continues a running recording
    const bool lContinues = fIsGeneratedInAdvance && lFlow.IsPlaying() == piQuestionRecordAnswer;
    if (!lContinues) {
        Check(lFlow.IsPlaying() == piNothing || lFlow.IsPlaying() == piQuestionRecordAnswer,
              "_WARNINTERNAL_tExcRhythmImitation.BeginRecording: IsPlaying:%d <> piQuestionRecordAnswer:%d",
              Ordinal(lFlow.IsPlaying()), Ordinal(piQuestionRecordAnswer));
        // A fresh start empties player and flow first. A continuing one skips this, because
        // clearing would cut off the beats still running.
        gMidiPlayer->ClearAll(false, true);
        lFlow.Clear();
        lFlow.SetIsPlaying(piQuestionRecordAnswer);
        lFlow.SetQuestionPlayText(Text(text::ListenToTheRhythm));
        lFlow.SetAnswerRecordText(Text(text::ClapItBack));
        lGUI.SetCtrlBtnEnabled(3, false);
        lGUI.SetCtrlBtnEnabled(2, false);
        if (aNewQuestion) {
            lGUI.SetCtrlBtnEnabled(1, false);
            lGUI.SetCtrlBtnPlaying(0, false);
        } else {
            lGUI.SetCtrlBtnEnabled(0, false);
            lGUI.SetCtrlBtnEnabled(1, true);
            lGUI.SetCtrlBtnPlaying(1, false);
        }
        lGUI.SetIntegerValue(egpSetButtonFocus, -1);
        AddCountIn();
    }
    SetPlaybackProfile();

    if (!lContinues) {
        lFlow.SetBeatFromPlayer(fbiQuestionPlayStart);
        gMidiPlayer->SetMetronome(ControlSettings().GetChecked(lsPlayQuestionWithMetro));
        PlayData(aNewQuestion ? piQuestionAsk : piQuestionAskRepeat);
        gMidiPlayer->AddVoiceList(*lList, 0, -1);
    } else {
        // When continuing, the question is not added here, so the flow must already have beats on
        // its timeline.
        Check(lFlow.BeatCount() != 0, "_WARNINTERNAL_tExcRhythmImitation.BeginRecording: fFlow.BeatCount=0");
    }
    AddQuestionRepetitions(*lList);

    if (const int lCountIn = lFlow.GetCountInBarsAnswer(); lCountIn > 0) {
        lFlow.SetBeatFromPlayer(fbiCountInAnswer);
        gMidiPlayer->SetMetronome(true);
        gMidiPlayer->AddBarsMetro(lCountIn, lList->TimeSignature(), true);
    }

    // The answer: a timed wait adds its bars one by one while nobody claps
    lFlow.SetBeatFromPlayer(fbiAnswerRecordStart);
    lFlow.SetAutoBarPlaying(true);
    // A waiting score keeps ReceiveTiming from preparing the next question, because the end of the
    // answer is not known yet.
    const bool lWaits = lList->AnswerWaitTiming() != tAnswerWaitTiming::uatNoWaiting;
    lList->SetWaitingForAnswer(lWaits);
    lList->ResetReferenceTimeStamp();
    gMidiPlayer->SetMetronome(lFlow.GetRecordWithMetronome());
    // For a question of 2 bars without waiting, both answer bars are queued at once. With a timed
    // wait just 1 bar is queued to begin with.
    gMidiPlayer->AddBarsMetro(
        lList->AnswerWaitTiming() == tAnswerWaitTiming::uatTimedWaitForBars ? 1 : lFlow.BarsInQuestion(),
        lList->TimeSignature(), true);

    // Follows the last queued section, so the player has the whole sequence up to the first answer
    // bars when it starts.
    gMidiPlayer->PlayBuffer(true);
    SetInfoTextSub(Text(text::RhythmPlayCount, gProgStr.GetReplayQuestionLimit(MaxPlayQuestion())));
    RefreshInstruments(false);
    // Runs for a repeated question as well, not just for a new one.
    tExcRhythmRealTime::NewQuestion();
}

// The base handles each callback first; a negative beat goes no further. At the last beat of a bar
// in the answer section, once nobody is being waited for, the next question is prepared while the
// present answer is still being recorded.
void tExcRhythmImitation::ReceiveTiming(const tPlayerCallbackData& aData, int aTimeStamp)
{
    tExcRhythmRealTime::ReceiveTiming(aData, aTimeStamp);
    if (aData.CurrentBeat < 0)
        return;
    const tExcImitationFlow& lFlow = ImitationFlow();
    const tVoiceListRhythm* lList = RhythmVoiceList();
    if (lList && lFlow.IsPlaying() == piQuestionRecordAnswer && lFlow.CurrentSection() == fbiAnswerRecordStart
        && lFlow.IsLastBeatOfBar() && !lList->WaitingForAnswer())
        CheckLastClickInAnswerBar();
}

void tExcRhythmImitation::CheckLastClickInAnswerBar()
{
    // The flag makes this run until it succeeds once per question. If generating returns false,
    // the next bar end in the answer tries again.
    if (!fIsGeneratedInAdvance)
        fIsGeneratedInAdvance = GenerateNextQuestionInAdvance(NextVoiceList(), ImitationFlow(), "tExcRhythmImitation");
}

// Scores the recorded claps against the question voice, stores the result, and then either runs
// straight into the next question or stops.
void tExcRhythmImitation::EvaluateAnswer()
{
    bool lAutoShowRhythm = false;
    Guarded(tOSMessageType::omtExceptionInternal, "tExcRhythmImitation.EvaluateAnswer", [&] {
        tVoiceListRhythm* lList = RhythmVoiceList();
        auto* lEvaluator = EvaluatorAs<tAERhythmClaps>();
        const tVoiceStaffPtr lVoice = lList ? lList->QuestionVoiceSelected() : nullptr;
        if (!Check(lVoice && lEvaluator, "_WARNINTERNAL_tExcRhythmImitation.EvaluateAnswer: VoiceList not assigned"))
            return;
        tExcImitationFlow& lFlow = ImitationFlow();

        // The plays of this question go into its details before the count starts again
        const int lPlays = lFlow.PlayQuestionCount();
        lFlow.SetPlayQuestionCount(0);
        // Set before the rest, because StopQuestion further down reads it: an answered question is
        // not sent back here for scoring.
        SetAnswered(true);
        // Further claps are locked out before the evaluator reads the voice, so the rhythm being
        // scored no longer changes.
        SetClapManagerReadOnly(true);
        SetAutoRepeatTimer(false);

        lEvaluator->Init(ExerciseSetup());
        // Follows Init, so that the user's choice on note lengths is in place when EvaluateVoice
        // runs.
        lEvaluator->SetEvaluateNoteLength(ControlSettings().GetChecked(lsEvaluateLength));
        const int lScore = lEvaluator->EvaluateVoice(*lVoice, *lList);
        fEvaluationText = lEvaluator->EvaluationMessage();
        Stats().QuestionIsNowAnswered(GetTempo(false), static_cast<float>(lScore));
        tExcRhythmRealTime::EvaluateAnswer();
        if (Stats().AnswerIsStored()) {
            lVoice->SetVisible(true);
            Stats().StoreAnswerDetails(lList, lPlays, ControlSettings().UpperInstrument(),
                                       ControlSettings().LowerInstrument(), fEvaluationText);
        }
        UpdateInfoText();
        ShowEvaluation();
        QuestionAndScoreChanged();

        // StopQuestion sets fSkipAutoNewQuestion when it forces this evaluation, so that stopping
        // does not start another question.
        if (CheckAutoNewQuestion() && !fSkipAutoNewQuestion) {
            // A clap held over the end of the answer would belong to the next question
            if (tMngrClap* lManager = ClapManager(); lManager && !lFlow.GetHasCountInBar(true))
                lManager->ClapUp(OSGetTickCount());
            NewQuestion();
        } else {
            // Stays false on the path that starts a new question; otherwise the rhythm just
            // generated would be revealed before it was answered.
            lAutoShowRhythm = gSettings && gSettings->D.AutoShowRhythm;
            StopQuestion(false, true);
        }
        if (StaffIsVisible())
            RefreshInstruments(false);
        else if (lAutoShowRhythm)
            SetShowAnswer(true);
    });
}

// Ends playing and recording, sets the buttons for what may come next, and scores an unanswered
// question whose plays are used up. It is called both from outside and by EvaluateAnswer.
void tExcRhythmImitation::StopQuestion(bool aByUser, bool aKeepSounding)
{
    // Saved first, because the base call and the clearing of the flow may change it, and the focus
    // below depends on it.
    const tPlayItem lWasPlaying = Flow().IsPlaying();
    tExcRhythmRealTime::StopQuestion(aByUser, aKeepSounding);
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(!aKeepSounding, true);
    Flow().Clear();
    // The queued continuation is gone with the player's contents, so a question prepared in
    // advance must not be treated as running on.
    fIsGeneratedInAdvance = false;
    SetAutoRepeatTimer(false);

    tExGuiState& lGUI = GUIState();
    lGUI.SetBooleanValue(egpFlowControlVisible, true);
    lGUI.SetIntegerValue(egpFlowBarHighlight, -1);
    // An unanswered question blocks moving on to a new one until it has been repeated, unless the
    // exercise is customized.
    lGUI.SetCtrlBtnEnabled(0, Answered() || Stats().QuestionRepeatedAsked() > 1 || IsCustomizedExercise());
    // Trying again stays possible except after the answer that completes the lesson.
    lGUI.SetCtrlBtnEnabled(1, !(Answered() && LessonIsComplete()));
    lGUI.SetCtrlBtnEnabled(2, Answered());
    UpdatePlayQuestionButton();
    // As a play button it waits for the answer. As a reveal button it needs a hidden staff, and
    // either an answer or a customized exercise.
    lGUI.SetCtrlBtnEnabled(3, PlaysQuestionButton() ? Answered()
                                                    : !StaffIsVisible() && (IsCustomizedExercise() || Answered()));
    if (lWasPlaying == piQuestionRecordAnswer)
        FocusAfterAnswer();
    UpdateInfoText();

    // Played as often as allowed and not answered: what was clapped is scored now
    const int lLimit = MaxPlayQuestion();
    // With a limit of 3, the third play without an answer leads here; a limit of 0 or less never
    // does. EvaluateAnswer calls StopQuestion again, but by then the question is answered and its
    // play count is 0, so the nested call skips this block.
    if (lLimit > 0 && Flow().PlayQuestionCount() >= lLimit && !Answered()) {
        fSkipAutoNewQuestion = true;
        EvaluateAnswer();
        fSkipAutoNewQuestion = false;
    }
}

} // namespace velkora
