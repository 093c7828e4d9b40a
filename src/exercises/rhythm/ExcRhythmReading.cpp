/*
 * Puts a generated rhythm on the staff, lets the student clap it in time and scores the claps.
 * NewQuestion builds the rhythm through MakeQuestion and then either waits for the student or goes
 * straight to BeginRecording, which fills the player with count-in, accompaniment or metronome
 * bars and starts it. EvaluateAnswer compares the claps with the selected question voice, stores
 * the result and may start the timer for the next question. The voice list, the answered flag, the
 * flow and the button states are shared by these steps, so each step resets what the previous one
 * left behind.
 */
#include "exercises/rhythm/ExcRhythmReading.h"

#include "controls/exercise/ImitationBars.h"
#include "exercises/TextIds.h"
#include "exercises/evaluators/AERhythmClaps.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "score/items/GenericItemList.h"
#include "score/lists/VoiceListRealTime.h"
#include "sound/player/MidiPlayer.h"
#include "users/people/LocalUsers.h"

namespace velkora {

using enum tPlayItem;
using enum tExerciseProperty;
using enum tCtrlBtnImageKind;
using enum tFlowSectionIdentifier;

tExcRhythmReading::tExcRhythmReading()
    : tExcRhythmRealTime(
        {tExerciseID::excRhythmRead, {}, tExcDefine::Evaluator<tAERhythmClaps>(), tExcDefine::Flow<tExcRealTimeFlow>()},
        {epCanAutoBeginRecord, epPresentQuestionOnShow, epUsesMidiInVelocity})
{
    GUIState().ButtonSetting(1).ImageIndex = cbiBeginRecord;
    GUIState().ButtonSetting(2).ImageIndex = cbiPlayAnswer;
    GUIState().ButtonSetting(3).ImageIndex = cbiPlayQuestion;
    GUIState().SetVisibleElement(tVisibleElement::ewBarLights, true);
}

void tExcRhythmReading::DoLoadLanguage()
{
    tExcRhythmRealTime::DoLoadLanguage();
    SetCtrlBtnCaption(1, Text(text::BeginRecording));
    SetCtrlBtnCaption(3, Text(text::PlayQuestion));
}

void tExcRhythmReading::DoPrepareExercise()
{
    tExcRhythmRealTime::DoPrepareExercise();
    tExGuiState& lGUI = GUIState();
    lGUI.SetStringValue(egpFlowAnswerText, Text(text::ClapAlong));
    lGUI.SetBooleanValue(egpFlowLargeIcons, false);
    lGUI.SetIntegerValue(egpFlowRepetitionSign, Ordinal(tFlowBarsQuestionRepetition::fbrNone));
    lGUI.SetBooleanValue(egpFlowContinousSign, false);
    lGUI.SetIntegerValue(egpFlowBarsFirstTone, 0);
    lGUI.SetIntegerValue(egpFlowBarsTonality, 0);
    // One count-in bar and no question bars, since nothing is played to the student before the
    // clapping. The 1 is a starting value: the base replaces it with the flow's own count when the
    // count-in setting changes.
    lGUI.SetIntegerValue(egpFlowBarsCountInQuestion, 1);
    lGUI.SetIntegerValue(egpFlowBarsQuestion, 0);
    lGUI.SetIntegerValue(egpFlowBarsCountInAnswer, 0);
    if (VoiceList())
        lGUI.SetFlowTimeSignature(&VoiceList()->TimeSignature());
}

void tExcRhythmReading::UpdateInfoText()
{
    tExcRhythmRealTime::UpdateInfoText();
    // Once answered, the text set by the base stays; the prompts below belong to an open question.
    if (Answered())
        return;
    SetInfoText(Text(text::ClapTheRhythm));
    // The hint quotes the current caption of button 1, so a new caption must be set before this
    // method runs, as NewQuestion does.
    SetInfoTextSub(Text(text::PressToRecord, GUIState().ButtonSetting(1).Caption));
}

// The base version is not called, so a request to hide the answer has no effect on the staff.
void tExcRhythmReading::SetShowAnswer(bool /*aValue*/)
{
    if (const tVoiceStaffPtr lVoice = VoiceList() ? VoiceList()->QuestionVoiceSelected() : nullptr)
        lVoice->SetVisible(true);
}

void tExcRhythmReading::UpdateExerciseFromExSetup()
{
    tExcRhythmRealTime::UpdateExerciseFromExSetup();
    // StopQuestion reads this visibility again to decide whether the flow control comes back after
    // playback.
    GUIState().SetVisibleElement(tVisibleElement::ewBarLights, ControlSettings().GetChecked(lsPlayCountIn));
}

void tExcRhythmReading::ResetExercise()
{
    tExcRhythmRealTime::ResetExercise();
    GUIState().SetCtrlBtnEnabled(0, true);
    for (const int lButton : {1, 2, 3})
        GUIState().SetCtrlBtnEnabled(lButton, false);
    if (VoiceList()) {
        if (const tVoiceStaffPtr lVoice = VoiceList()->QuestionVoiceSelected())
            lVoice->Clear();
        ClearVoiceList(nullptr, true, {});
    }
    fCorrectAnswer = false;
    SetAnswered(false);
    // TakeClap drops claps while the manager is read-only, so nothing clapped after a reset is
    // taken as an answer.
    SetClapManagerReadOnly(true);
    GUIState().SetIntegerValue(egpFlowBarHighlight, -1);
}

void tExcRhythmReading::MakeQuestion()
{
    // Also returns the display of claps to the user's setting, because an answered question shows
    // them regardless.
    SetAnswered(false);
    tVoiceListRhythm* lList = RhythmVoiceList();
    if (!Check(lList, "_WARNINTERNAL_tExcRhythmReading.MakeQuestion: VoiceList not assigned"))
        return;
    ClearVoiceList(nullptr, true, {});
    const tVoiceStaffPtr lVoice = lList->QuestionVoiceSelected();
    if (!Check(lVoice, "_WARNINTERNAL_tExcRhythmReading.MakeQuestion: QuestionVoice not assigned"))
        return;
    // The generator writes into the selected question voice, so the old contents are cleared and
    // the voice is checked first. If that check fails, the list stays cleared and no question is
    // made.
    QuestionGenerator()->GenerateNew(*lVoice, *lList);
    tExcRhythmRealTime::MakeQuestion();
    // The answer starts with its section
    lList->SetAnswerWaitTiming(tAnswerWaitTiming::uatNoWaiting);
    lVoice->SetVisible(true);
}

void tExcRhythmReading::MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex)
{
    tExcRhythmRealTime::MakeExample(aVoiceList, aExampleIndex);
    // Adds the staff and the question voice to the list passed in; without them the generator
    // would have no voice to fill. The exercise's own list is not used here.
    ConfigAVoicelist(aVoiceList);
    if (const tVoiceStaffPtr lVoice = aVoiceList.QuestionVoiceSelected())
        QuestionGenerator()->GenerateNew(*lVoice, aVoiceList);
}

void tExcRhythmReading::NewQuestion()
{
    // Read before the calls below can count the new question, or the first question would no
    // longer be recognised as such.
    const bool lFirst = NoQuestionAsked();
    MakeQuestion();
    if (VoiceList())
        VoiceList()->SetSoloSelectedVoice(false);
    tExGuiState& lGUI = GUIState();
    lGUI.SetCtrlBtnEnabled(0, IsCustomizedExercise());
    SetCtrlBtn(1, cbiBeginRecord, Text(text::BeginRecording));
    lGUI.SetCtrlBtnEnabled(1, true);
    lGUI.SetCtrlBtnEnabled(3, false);
    lGUI.SetCtrlBtnEnabled(2, false);
    tExcRhythmRealTime::NewQuestion();
    if (Stats().QuestionsAsked() == 1)
        lGUI.NotifyGUI(egpStaffAutoZoomTwoRows);
    RefreshInstruments(false);

    const tLoginUser* lUser = LoginUser();
    const bool lAutoBegin = lUser && lUser->Preferences.GetOption(tUserSettingBoolean::usbAutoBeginRecord);
    // The first question waits for button 1 whatever the settings. A later one waits only if
    // automatic new questions are disabled and the user has not chosen automatic recording; with
    // that preference on, question 2 starts at once. Having no login user counts as the preference
    // being off.
    if (lFirst || (ControlSettings().AutoNewQuestionType() == tAutoNewQuestionType::anqDisabled && !lAutoBegin)) {
        // The student starts the recording
        UpdateInfoText();
        lGUI.SetCtrlBtnFocus(1);
    } else {
        // True tells BeginRecording that the base NewQuestion has already run, so it is not run
        // twice for one question.
        BeginRecording(true);
    }
}

void tExcRhythmReading::AutoNewQuestionTimerTimer()
{
    // As long as nothing has been answered, the timer starts the same rhythm again instead of
    // replacing it.
    if (Stats().QuestionsAnswered() != 0)
        NewQuestion();
    else
        RepeatQuestion();
}

void tExcRhythmReading::RepeatQuestion()
{
    if (VoiceList())
        VoiceList()->SetSoloSelectedVoice(false);
    // The base counts the repetition and comes back through BeginRecording(false).
    tExcRhythmRealTime::RepeatQuestion();
}

void tExcRhythmReading::Button2Function()
{
    // PlayData stops this timer only for the rhythm, not for the claps; left running, it could
    // start the next question in the middle of the playback.
    SetAutoNewQuestionTimer(false);
    GUIState().SetCtrlBtnEnabled(3, false);
    PlayData(piUserAnswer);
}

void tExcRhythmReading::Button3Function()
{
    PlayData(piQuestionCorrectAnswer);
}

void tExcRhythmReading::ClapReceived(int aTimeStamp)
{
    // Replaces the base version, which only notes activity; TakeClap does that too and also serves
    // a waiting answer.
    TakeClap(aTimeStamp);
}

void tExcRhythmReading::BeginRecording(bool aNewQuestion)
{
    tVoiceListRhythm* lList = RhythmVoiceList();
    if (!Check(lList, "_WARNINTERNAL_tExcRhythmReading.BeginRecording: VoiceList not assigned"))
        return;
    tExGuiState& lGUI = GUIState();
    tExcRealTimeFlow& lFlow = RealTimeFlow();
    const tVoiceStaffPtr lVoice = lList->QuestionVoiceSelected();

    SetAutoNewQuestionTimer(false);
    SetAnswered(false);
    ClearQuestionEvaluation();

    lGUI.SetCtrlBtnEnabled(0, false);
    lGUI.SetCtrlBtnPlaying(1, false);
    lGUI.SetCtrlBtnEnabled(3, false);
    lGUI.SetCtrlBtnEnabled(2, false);
    lFlow.SetIsPlaying(piQuestionRecordAnswer);

    // Recording starts with the beat and not with the first clap, so TakeClap must not treat a
    // clap as the starting signal.
    lList->SetWaitingForAnswer(false);
    lList->ResetReferenceTimeStamp();
    // Removes the claps of an earlier attempt, so that a new try is judged on its own.
    lList->GenericItemList().ClearRelatedClapList(lVoice.get());
    RefreshInstruments(false);
    SetInfoTextSub(Text(text::YourTurnInTime));

    lFlow.Clear();
    if (gMidiPlayer) {
        gMidiPlayer->ClearAll(true, true);
        SetPlaybackProfile();
        AddCountIn();
        // Marks the answer's start at the player's current position, so it must follow the
        // count-in; called earlier, it would place the answer on the count-in itself.
        lFlow.SetBeatFromPlayer(fbiAnswerRecordStart);
        // AddCountIn switches the metronome on; this sets it to the user's choice for the answer
        // bars.
        gMidiPlayer->SetMetronome(lFlow.GetRecordWithMetronome());
        // The mute outlasts this method. PlayData lifts it while it queues the rhythm and then
        // puts it back.
        if (lList->PolyphonicAnswering() && lVoice) {
            // The other voices accompany the student's clapping
            lVoice->SetMute(true);
            PlayData(aNewQuestion ? piQuestionAsk : piQuestionAskRepeat);
            gMidiPlayer->AddVoiceList(*lList, 0, -1);
        } else {
            // With no other voices to play, metronome bars fill the buffer for the length of the
            // question.
            gMidiPlayer->AddBarsMetro(lFlow.BarsInQuestion(), lList->TimeSignature(), true);
        }
        // Without a count-in the first beat coincides with the start of playback, so the reference
        // time is known now: 0. With one, it stays reset at this point.
        if (!lFlow.GetHasCountInBar(false))
            lList->SetReferenceTimeStamp(0, gMidiPlayer->GetTempo(false));
    }
    lFlow.SetAutoBarPlaying(true);
    lFlow.SetAnswerRecordText(Text(text::ClapTheRhythm));
    if (gMidiPlayer)
        gMidiPlayer->PlayBuffer(true);
    lGUI.SetIntegerValue(egpSetButtonFocus, -1);
    // NewQuestion has run the base version itself before calling here with true; a repetition gets
    // it at this point.
    if (!aNewQuestion)
        tExcRhythmRealTime::NewQuestion();
}

void tExcRhythmReading::EvaluateAnswer()
{
    Guarded(tOSMessageType::omtExceptionInternal, "tExcRhythmReading.EvaluateAnswer", [&] {
        tVoiceListRhythm* lList = RhythmVoiceList();
        auto* lEvaluator = EvaluatorAs<tAERhythmClaps>();
        const tVoiceStaffPtr lVoice = lList ? lList->QuestionVoiceSelected() : nullptr;
        if (!Check(lVoice && lEvaluator, "_WARNINTERNAL_tExcRhythmReading.EvaluateAnswer: VoiceList not assigned"))
            return;
        tExGuiState& lGUI = GUIState();
        tExcRealTimeFlow& lFlow = RealTimeFlow();

        lFlow.PlayingStopped();
        // Also ends solo playback and makes the claps visible, whatever the setting says.
        SetAnswered(true);
        lGUI.SetCtrlBtnEnabled(3, true);
        lGUI.SetCtrlBtnEnabled(2, true);

        lEvaluator->Init(ExerciseSetup());
        // The evaluator needs the setup and the note length option before it evaluates the voice;
        // its message is read afterwards.
        lEvaluator->SetEvaluateNoteLength(ControlSettings().GetChecked(lsEvaluateLength));
        const int lScore = lEvaluator->EvaluateVoice(*lVoice, *lList);
        fEvaluationText = lEvaluator->EvaluationMessage();

        Stats().QuestionIsNowAnswered(GetTempo(false), static_cast<float>(lScore));
        // Asked only after the answer has been registered, since the details belong to a stored
        // answer.
        if (Stats().AnswerIsStored())
            Stats().StoreAnswerDetails(lList, lFlow.PlayQuestionCount(), ControlSettings().UpperInstrument(),
                                       ControlSettings().LowerInstrument(), fEvaluationText);

        tExcRhythmRealTime::EvaluateAnswer();
        lGUI.SetIntegerValue(egpFlowBarHighlight, -1);
        UpdateInfoText();
        ShowEvaluation();
        QuestionAndScoreChanged();
        RefreshInstruments(false);

        if (CheckAutoNewQuestion())
            SetAutoNewQuestionTimer(true);

        lGUI.SetCtrlBtnEnabled(0, true);
        SetCtrlBtn(1, cbiTryAgain, Text(text::TryAgain));
        // After the last answered question of a lesson there is no further try.
        lGUI.SetCtrlBtnEnabled(1, !LessonIsComplete());
        // Comes after the button states are final, because the focus falls back to button 0 when
        // button 1 cannot take it.
        FocusAfterAnswer();
    });
}

void tExcRhythmReading::StopQuestion(bool aByUser, bool aKeepSounding)
{
    // Remembered before the base stops the flow, since the branch at the end depends on what was
    // playing.
    const tPlayItem lWasPlaying = Flow().IsPlaying();
    tExcRhythmRealTime::StopQuestion(aByUser, aKeepSounding);
    UpdateInfoText();
    tExGuiState& lGUI = GUIState();
    lGUI.SetIntegerValue(egpFlowBarHighlight, -1);
    lGUI.SetBooleanValue(egpFlowControlVisible, lGUI.IsVisible(tVisibleElement::ewBarLights, false));
    // An unanswered question cannot be skipped at once: with a repeat count of 1 the button stays
    // off, with 2 it is enabled. Customized exercises always allow it.
    lGUI.SetCtrlBtnEnabled(0, Answered() || Stats().QuestionRepeatedAsked() > 1 || IsCustomizedExercise());
    lGUI.SetCtrlBtnEnabled(1, !(Answered() && LessonIsComplete()));
    // PlayData disabled one of these two buttons for the playback, so both are given back. After
    // any other stop the focus goes to button 1, or to 0 if that is refused.
    if (lWasPlaying == piQuestionCorrectAnswer || lWasPlaying == piUserAnswer) {
        lGUI.SetCtrlBtnEnabled(3, true);
        lGUI.SetCtrlBtnEnabled(2, true);
    } else if (!lGUI.SetCtrlBtnFocus(1)) {
        lGUI.SetCtrlBtnFocus(0);
    }
}

} // namespace velkora
