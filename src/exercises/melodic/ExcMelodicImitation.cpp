/*
 * Plays a melody and records the student's answer in one running playback, then scores it and goes
 * on or stops. NewQuestion fills the score through MakeQuestion and hands over to BeginRecording,
 * which queues lead-in, melody, repetitions and answer bars in that order before it starts the
 * player. In the answer bars ReceiveTiming has the next question prepared in a second voice list.
 * The flag fIsGeneratedInAdvance then makes MakeQuestion swap the two lists and BeginRecording
 * leave the melody unqueued. EvaluateAnswer either calls NewQuestion inside the same playback or
 * ends it with StopQuestion.
 */
#include "exercises/melodic/ExcMelodicImitation.h"

#include "controls/exercise/ImitationBars.h"
#include "exercises/TextIds.h"
#include "exercises/evaluators/PitchEvaluator.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrPitch.h"
#include "setup/model/ScoreLibExSetup.h"
#include "sound/player/MidiPlayer.h"
#include "users/settings/UserSettings.h"

namespace velkora {

namespace {

using enum tExerciseProperty;
using enum tExcGuiProperty;
using enum tPlayItem;
using enum tFlowSectionIdentifier;

constexpr int cNewQuestionButton = 0;
constexpr int cTryAgainButton = 1;
constexpr int cAnswerButton = 2;
// This button has two roles, and UpdateButton3Mode sets its image and caption whenever the role
// changes.
constexpr int cShowOrPlayButton = 3;

// Serves the failure message in BeginRecording. The strings name no enumerator, so their order is
// what ties them to tPlayItem.
constexpr auto cPlayItemNames =
    EnumNames<tPlayItem>("Nothing", "Question", "QuestionVariant", "QuestionRepeat", "QuestionRecord",
                         "QuestionCorrect", "UserAnswer", "MultipleChoice", "LeadIn");

// The flow type given here is the one ImitationFlow() casts to, so the two must be changed
// together.
const tExcDefine cImitationDefine{
    tExerciseID::excMelodyImit, {}, tExcDefine::Evaluator<tAEPitch>(), tExcDefine::Flow<tExcImitationFlow>()};

} // namespace

tExcMelodicImitation::tExcMelodicImitation()
    : tExcMelodicRealTime(cImitationDefine,
                          {epCanPlayTonic, epCanContinousQuestions, epCanAutoShowStaff, epUsesMidiInVelocity})
{
    tExGuiState& lGUI = GUIState();
    lGUI.ButtonSetting(cTryAgainButton).ImageIndex = tCtrlBtnImageKind::cbiTryAgain;
    lGUI.ButtonSetting(cAnswerButton).ImageIndex = tCtrlBtnImageKind::cbiPlayAnswer;
    // UpdateButton3Mode compares against this image to learn the current role, so the start value
    // has to fit the caption set in DoLoadLanguage.
    lGUI.ButtonSetting(cShowOrPlayButton).ImageIndex = tCtrlBtnImageKind::cbiEvaluate;
    // These three elements are hidden and shown as one group, which SetShowAnswer switches through
    // egpTempGroupVisible.
    lGUI.SetTempHiddenGroup(
        {tVisibleElement::ewStaff, tVisibleElement::ewInstToneNames, tVisibleElement::ewInstToneLadder});
    lGUI.SetTempHiddenGroupPlaceholder(tVisibleElement::ewQuestionMark);
    lGUI.SetVisibleElement(tVisibleElement::ewBarLights, true);
}

// Casts to a reference, so a flow of another type throws std::bad_cast here instead of giving
// null.
tExcImitationFlow& tExcMelodicImitation::ImitationFlow() const
{
    return dynamic_cast<tExcImitationFlow&>(Flow());
}

// Null until ConfigVoicelist has created the second list, and also when that list is not a pitch
// list.
tVoiceListPitch* tExcMelodicImitation::NextVoiceList() const
{
    return dynamic_cast<tVoiceListPitch*>(fNextVoiceList.get());
}

// The second list is created and configured once; later calls find it and leave its configuration
// alone. Both lists take turns as the current score, so they need the same set-up. The voice names
// belong to the lists and travel with them when SwapVoiceLists exchanges the roles.
void tExcMelodicImitation::ConfigVoicelist()
{
    tExcMelodicRealTime::ConfigVoicelist();
    if (!fNextVoiceList) {
        fNextVoiceList = CreateVoicelist();
        ConfigAVoicelist(*fNextVoiceList);
    }
    if (const tVoiceStaffPtr lQuestion = QuestionVoice())
        lQuestion->SetVoiceName("Exercise 1");
    if (const tVoiceStaffPtr lNext = fNextVoiceList->QuestionVoiceSelected())
        lNext->SetVoiceName("Exercise 2");
}

void tExcMelodicImitation::DoLoadLanguage()
{
    tExcMelodicRealTime::DoLoadLanguage();
    SetCtrlBtnCaption(cTryAgainButton, Text(text::TryAgain));
    SetCtrlBtnCaption(cShowOrPlayButton, Text(text::ShowAnswer));
}

void tExcMelodicImitation::DoPrepareExercise()
{
    tExcMelodicRealTime::DoPrepareExercise();
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    Flow().Clear();
    tExGuiState& lGUI = GUIState();
    lGUI.SetStringValue(egpFlowAnswerText, Text(text::SingItBack));
    // The GUI state receives an address inside the current voice list, so it has to be renewed
    // when another list takes over.
    if (VoiceList())
        lGUI.SetFlowTimeSignature(&VoiceList()->TimeSignature());
    lGUI.SetBooleanValue(egpFlowLargeIcons, true);
    lGUI.SetIntegerValue(egpFlowBarsFirstTone, 0);
}

// The result decides in AddAnswerBars how many bars are queued for the answer. With rhythm the
// answer runs in time at once. Without rhythm, a question with a Count() of 5 gives
// uatTimedWaitForBars, and one with a Count() of 1 gives uatUntimedWait. A missing question voice
// is treated like a single tone.
tAnswerWaitTiming tExcMelodicImitation::GetAnswerWaitTiming() const
{
    if (GetHasRhythm())
        return tAnswerWaitTiming::uatNoWaiting;
    // A single tone can only start the timing itself.
    const tVoiceStaffPtr lQuestion = QuestionVoice();
    return !lQuestion || lQuestion->Count() < 2 ? tAnswerWaitTiming::uatUntimedWait
                                                : tAnswerWaitTiming::uatTimedWaitForBars;
}

bool tExcMelodicImitation::CheckAutoNewQuestion() const
{
    // After the lesson's last answer the exercise waits, and the exercise list finishes the lesson.
    return !Stats().IsLastQuestionAnswered() && tExcMelodicRealTime::CheckAutoNewQuestion();
}

// Once the question is answered, the text of the base class stands. Before that the sub line is
// emptied, which also removes a play count that SetMaxPlayQuestion or BeginRecording has written
// there.
void tExcMelodicImitation::UpdateInfoText()
{
    tExcMelodicRealTime::UpdateInfoText();
    if (Answered())
        return;
    SetInfoText(Text(text::ImitateTheMelody));
    SetInfoTextSub({});
}

// The staff

bool tExcMelodicImitation::ShowsStaffBefore() const
{
    // The option exists only in this type of setup. With no setup, or one of another type, the
    // cast gives null and the staff counts as hidden beforehand.
    const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(ExerciseSetup().get());
    return lSetup && lSetup->ImitShowStaffBefore();
}

// The last condition reads live GUI state, so the result can change with each SetShowAnswer. Code
// that changes the visible group must call UpdateButton3Mode afterwards, or the button would show
// one role and Button3Function carry out the other.
bool tExcMelodicImitation::PlaysQuestionButton() const
{
    return ShowsStaffBefore() || (gSettings && gSettings->D.AutoShowRhythm)
           || GUIState().GetBooleanValue(egpTempGroupVisible);
}

void tExcMelodicImitation::UpdateButton3Mode()
{
    const bool lPlays = PlaysQuestionButton();
    const tCtrlBtnImageKind lImage = lPlays ? tCtrlBtnImageKind::cbiPlayQuestion : tCtrlBtnImageKind::cbiEvaluate;
    // The image doubles as the record of the current role. An unchanged role ends here, so the GUI
    // is notified only on a real switch.
    if (GUIState().ButtonSetting(cShowOrPlayButton).ImageIndex == lImage)
        return;
    SetCtrlBtn(cShowOrPlayButton, lImage, Text(lPlays ? text::PlayQuestion : text::ShowAnswer));
    GUIState().SetIntegerValue(egpUpdateCtrlBtn, cShowOrPlayButton);
}

// If the setup shows the staff beforehand, the argument changes no visibility, and the call merely
// refreshes button 3 and the staff layout. Otherwise the question voice and the hidden group
// follow the argument together.
void tExcMelodicImitation::SetShowAnswer(bool aValue)
{
    if (!ShowsStaffBefore()) {
        if (const tVoiceStaffPtr lQuestion = QuestionVoice())
            lQuestion->SetVisible(aValue);
        GUIState().SetBooleanValue(egpTempGroupVisible, aValue);
        RefreshInstruments(false);
    }
    // Has to come after the group's visibility is set, because PlaysQuestionButton reads it.
    UpdateButton3Mode();
    // A melody without rhythm is laid out as if its shortest note were a whole note, since its
    // note values carry no meaning for the student.
    if (tVoiceListQuestion* lVoiceList = VoiceList())
        lVoiceList->SheetParams().SetShortestNoteValue(GetHasRhythm() ? lVoiceList->GetShortestNoteValue(false)
                                                                      : tNoteValue::nvWhole);
    GUIState().NotifyGUI(egpStaffRecalculateAll);
}

// Switches the staff on but never off: with a setup that does not show it beforehand, visibility
// stays as the last SetShowAnswer left it.
void tExcMelodicImitation::UpdateGuiFromExSetup()
{
    tExcMelodicRealTime::UpdateGuiFromExSetup();
    if (!ShowsStaffBefore())
        return;
    GUIState().SetBooleanValue(egpTempGroupVisible, true);
    if (const tVoiceStaffPtr lQuestion = QuestionVoice())
        lQuestion->SetVisible(true);
}

// Asks the same question as UpdateButton3Mode, so that the action agrees with the image. After the
// staff has been shown once, the next press plays the melody.
void tExcMelodicImitation::Button3Function()
{
    if (PlaysQuestionButton())
        PlayData(piQuestionCorrectAnswer);
    else
        SetShowAnswer(true);
}

// State

void tExcMelodicImitation::ResetExercise()
{
    tExcMelodicRealTime::ResetExercise();
    // The second list still holds whatever was prepared for a later question, including its clefs
    // and metre. It is brought back to a neutral state along with the current list.
    if (fNextVoiceList) {
        ClearVoiceList(fNextVoiceList.get(), true, {});
        fNextVoiceList->SheetParams().Staves().ResetToClef(tCleffSettingV6::csG);
        fNextVoiceList->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    }
    // Must fall together with the clearing above; otherwise the next MakeQuestion would swap in an
    // emptied score instead of generating one.
    fIsGeneratedInAdvance = false;
    GUIState().SetCtrlBtnFocus(cNewQuestionButton);
    fCorrectAnswer = true;
    if (VoiceList())
        SetShowAnswer(false);
}

void tExcMelodicImitation::ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI)
{
    tExcMelodicRealTime::ControlSettingChanged(aSetting, aUpdateGUI);
    if (aSetting != tControlledSetting::lsMaxPlayQuestion)
        return;
    // The sign marks the point from which the playback repeats, and matches what
    // AddQuestionRepetitions queues. With a limit of 3 and a count-in, the count-in is part of
    // each repetition, so the sign stands before it; without a count-in it stands before the
    // question. A limit of 1 or less shows none.
    tFlowBarsQuestionRepetition lSign = tFlowBarsQuestionRepetition::fbrNone;
    if (ControlSettings().MaxPlayQuestion() > 1)
        lSign = Flow().GetHasCountInBar(true) ? tFlowBarsQuestionRepetition::fbrBeforeCountIn
                                              : tFlowBarsQuestionRepetition::fbrBeforeQuestion;
    GUIState().SetIntegerValue(egpFlowRepetitionSign, Ordinal(lSign));
}

void tExcMelodicImitation::SetMaxPlayQuestion(int aCount)
{
    tExcMelodicRealTime::SetMaxPlayQuestion(aCount);
    // Without a limit the question comes again whenever nobody answers, so the line says so.
    if (aCount < 0)
        return;
    QString lText = Text(text::MelodyPlayCount, gProgStr.GetReplayQuestionLimit(aCount));
    // Before the first question a prompt naming the new question button is put on a line of its
    // own above the play count.
    if (NoQuestionAsked())
        lText = Text(text::PressToBegin, Text(text::NewQuestion)) + '\n' + lText;
    SetInfoTextSub(lText);
}

// While the question is open, solo also covers the question voice. After the answer the roles of
// the base class stand alone.
tVoiceRoleSet tExcMelodicImitation::GetSoloEnabledVoiceRoles() const
{
    tVoiceRoleSet lRoles = tExcMelodicRealTime::GetSoloEnabledVoiceRoles();
    if (GetSoloEnabled() && !HasAnsweredQuestion())
        lRoles.Include(tVoiceRole::vrQuestion);
    return lRoles;
}

// The question

void tExcMelodicImitation::AutoNewQuestionTimerTimer()
{
    NewQuestion();
}

// The order matters. The old question is hidden before MakeQuestion, which may put another voice
// list in its place, and the visibility for the new question is set afterwards on the voice that
// is then current.
void tExcMelodicImitation::NewQuestion()
{
    // Read before the question is made, so that the steps below cannot influence it.
    const bool lFirstQuestion = NoQuestionAsked();
    // AddQuestionRepetitions counts on from this number, so a leftover would cost the new question
    // some of its repetitions.
    Flow().SetPlayQuestionCount(0);
    SetShowAnswer(false);
    MakeQuestion();
    if (lFirstQuestion)
        GUIState().NotifyGUI(egpStaffAutoZoomTwoRows);
    if (VoiceList())
        VoiceList()->SetSoloSelectedVoice(false);
    // SetShowAnswer leaves the voice alone in this mode, so the new question voice has to be made
    // visible here.
    if (ShowsStaffBefore())
        if (const tVoiceStaffPtr lQuestion = QuestionVoice())
            lQuestion->SetVisible(true);
    RefreshInstruments(false);
    const bool lSung = ControlSettings().GetChecked(tControlledSetting::lsWave);
    GUIState().SetStringValue(egpFlowAnswerText, Text(lSung ? text::SingItBack : text::PlayItBack));
    BeginRecording(true);
    // Lowered only now, because both calls above need it: MakeQuestion to swap the lists, and
    // BeginRecording to know that the melody is already queued. Left standing, it would make the
    // next question swap again without anything new prepared.
    fIsGeneratedInAdvance = false;
}

// The list that is replaced comes back and becomes the next one, so the two alternate. A raw
// pointer taken before the swap then refers to the list in the other role.
void tExcMelodicImitation::SwapVoiceLists()
{
    // Exercise, flow, manager and the bar lights' metre all move to the prepared score together.
    fNextVoiceList = ReplaceVoiceList(std::move(fNextVoiceList));
}

void tExcMelodicImitation::MakeQuestion()
{
    SetAnswered(false);
    tVoiceListPitch* lVoiceList = PitchVoiceList();
    if (!Check(lVoiceList, "_WARNINTERNAL_tExcMelodicImitation.MakeQuestion: VoiceList not assigned"))
        return;
    // Clears the outgoing score before a possible swap, so it becomes the spare list in an empty
    // state. Clearing after the swap would erase the prepared question.
    ClearVoiceList(lVoiceList, true, {});
    if (fIsGeneratedInAdvance) {
        SwapVoiceLists();
    } else if (const tVoiceStaffPtr lQuestion = QuestionVoice()) {
        QuestionGenerator()->GenerateNew(*lQuestion, *lVoiceList);
    }
    tExcMelodicRealTime::MakeQuestion();
    // Fetched again, since after a swap the current question voice belongs to the other list.
    const tVoiceStaffPtr lQuestion = QuestionVoice();
    const int lBars = lQuestion ? lQuestion->BarCount() : 0;
    // AddAnswerBars sizes a rhythmic answer by BarsInQuestion, so a difference from the score
    // would give the student more or fewer bars than the melody has.
    Check(Flow().BarsInQuestion() == lBars,
          "_WARNINTERNAL_tExcMelodicImitation.MakeQuestion: BarsInQuestion:%d BarCount:%d", Flow().BarsInQuestion(),
          lBars);
    GUIState().SetIntegerValue(egpFlowBarsQuestion, Flow().BarsInQuestion());
}

// Fills the list passed in and not the exercise's own score. That list is configured first,
// because the generator needs its question voice.
void tExcMelodicImitation::MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex)
{
    tExcMelodicRealTime::MakeExample(aVoiceList, aExampleIndex);
    ConfigAVoicelist(aVoiceList);
    if (const tVoiceStaffPtr lQuestion = aVoiceList.QuestionVoiceSelected())
        QuestionGenerator()->GenerateNew(*lQuestion, aVoiceList);
}

// The playback

void tExcMelodicImitation::SetRecordTexts()
{
    tExcBaseFlow& lFlow = Flow();
    const tVoiceListPitch* lVoiceList = PitchVoiceList();
    const bool lWaits = lVoiceList && lVoiceList->AnswerWaitTiming() != tAnswerWaitTiming::uatNoWaiting;
    lFlow.SetQuestionPlayText(GetImitationQuestionText());
    lFlow.SetAnswerRecordText(lWaits ? GetWaitRecordText() : GetRecordText());
}

// Adds the playings after the first, which BeginRecording has already queued or which was queued
// in advance. With a limit of 3 and a play count of 0 the loop runs for 1 and 2, giving three
// playings in total. A limit of 1, 0 or less adds nothing.
void tExcMelodicImitation::AddQuestionRepetitions(const tVoiceListPitch& aVoiceList)
{
    tExcImitationFlow& lFlow = ImitationFlow();
    const int lLimit = MaxPlayQuestion();
    const bool lRhythm = GetHasRhythm();
    for (int lPlay = lFlow.PlayQuestionCount() + 1; lPlay < lLimit; ++lPlay) {
        if (lFlow.GetHasCountInBar(true) || !lRhythm) {
            // Without a metre one silent bar parts the repetitions.
            lFlow.SetBeatFromPlayer(fbiCountInQuestion);
            // Count-in bars click while the parting bar stays silent. The metronome is set anew
            // before each piece because the melody that follows has its own setting.
            gMidiPlayer->SetMetronome(lRhythm);
            gMidiPlayer->AddBarsMetro(lRhythm ? lFlow.GetCountInBarsQuestion() : 1, aVoiceList.TimeSignature(), true);
        }
        lFlow.SetBeatFromPlayer(fbiQuestionPlayStart);
        gMidiPlayer->SetMetronome(lFlow.GetPlayWithMetronome());
        gMidiPlayer->AddVoiceList(aVoiceList, 0, -1);
    }
}

// Comes last in the queue. The section mark is set before the bars, and ReceiveTiming recognises
// the answer by it.
void tExcMelodicImitation::AddAnswerBars(tVoiceListPitch& aVoiceList)
{
    tExcImitationFlow& lFlow = ImitationFlow();
    if (const int lCountIn = lFlow.GetCountInBarsAnswer(); lCountIn > 0) {
        lFlow.SetBeatFromPlayer(fbiCountInAnswer);
        gMidiPlayer->SetMetronome(true);
        gMidiPlayer->AddBarsMetro(lCountIn, aVoiceList.TimeSignature(), true);
    }
    lFlow.SetBeatFromPlayer(fbiAnswerRecordStart);
    lFlow.SetAutoBarPlaying(true);
    const tAnswerWaitTiming lTiming = aVoiceList.AnswerWaitTiming();
    aVoiceList.SetWaitingForAnswer(lTiming != tAnswerWaitTiming::uatNoWaiting);
    aVoiceList.SetOctaveIndependent(true);
    aVoiceList.ResetReferenceTimeStamp();
    int lBars = 0;
    // A rhythmic melody of four bars gets four answer bars. A free melody gets one bar, and a
    // single tone gets none, so its playback ends with the question.
    switch (lTiming) {
    case tAnswerWaitTiming::uatNoWaiting: lBars = lFlow.BarsInQuestion(); break;
    case tAnswerWaitTiming::uatTimedWaitForBars: lBars = 1; break;
    // The first tone starts the answer's bars.
    case tAnswerWaitTiming::uatUntimedWait: lBars = 0; break;
    default: Fail("_WARNINTERNAL_tExcMelodicImitation.BeginRecording: AnswerWaitTiming unsupported case");
    }
    if (lBars > 0) {
        gMidiPlayer->SetMetronome(lFlow.GetRecordWithMetronome());
        gMidiPlayer->AddBarsMetro(lBars, aVoiceList.TimeSignature(), true);
    }
}

// Has two ways in. When nothing or just the lead-in is playing, it empties the player and sets up
// the buttons. When EvaluateAnswer calls NewQuestion during a running playback, it appends to that
// playback and leaves the player uncleared, except for untimed waiting. The argument tells a new
// question from a further try.
void tExcMelodicImitation::BeginRecording(bool aFirst)
{
    tVoiceListPitch* lVoiceList = PitchVoiceList();
    if (!Check(lVoiceList, "_WARNINTERNAL_tExcMelodicImitation.BeginRecording: VoiceList not assigned") || !gMidiPlayer)
        return;
    tExcImitationFlow& lFlow = ImitationFlow();
    tExGuiState& lGUI = GUIState();
    SharedRes().SetAutoNewQuestionTimerEnabled(false);
    SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    ClearQuestionEvaluation();

    bool lLeadIn = false;
    // Holds only while the running playback goes on. Both branches that empty the player reset it,
    // because the melody prepared there is gone and has to be queued again.
    bool lQueuedInAdvance = fIsGeneratedInAdvance;
    if (lFlow.IsPlaying() == piNothing || lFlow.IsPlaying() == piLeadIn) {
        // A fresh start; the notes of the lead-in may sound on.
        gMidiPlayer->ClearAll(false, true);
        lFlow.Clear();
        lFlow.SetIsPlaying(piQuestionRecordAnswer);
        SetRecordTexts();
        lGUI.SetCtrlBtnEnabled(cShowOrPlayButton, false);
        lGUI.SetCtrlBtnEnabled(cAnswerButton, false);
        if (aFirst) {
            lGUI.SetCtrlBtnEnabled(cTryAgainButton, false);
            lGUI.SetCtrlBtnPlaying(cNewQuestionButton, false);
        } else {
            lGUI.SetCtrlBtnEnabled(cNewQuestionButton, false);
            lGUI.SetCtrlBtnEnabled(cTryAgainButton, true);
            lGUI.SetCtrlBtnPlaying(cTryAgainButton, true);
        }
        lLeadIn = GetHasLeadInBars();
        lQueuedInAdvance = false;
    } else {
        Check(lFlow.IsPlaying() == piQuestionRecordAnswer,
              "_WARNINTERNAL_tExcMelodicImitation.BeginRecording: IsPlaying:%s <> piQuestionRecordAnswer",
              cPlayItemNames.Name(lFlow.IsPlaying()));
        if (lVoiceList->AnswerWaitTiming() == tAnswerWaitTiming::uatUntimedWait) {
            // The first tone restarts the playback, so this answer begins with a playback of its own.
            lLeadIn = GetHasLeadInBars();
            gMidiPlayer->ClearAll(true, true);
            lFlow.Clear();
            SetRecordTexts();
            lQueuedInAdvance = false;
        }
    }
    if (lLeadIn)
        AddLeadInSections(false, false);
    gMidiPlayer->SetMetronomeSound(true);

    if (!lQueuedInAdvance) {
        lFlow.SetBeatFromPlayer(fbiQuestionPlayStart);
        gMidiPlayer->SetMetronome(lFlow.GetPlayWithMetronome());
        PlayData(aFirst ? piQuestionAsk : piQuestionAskRepeat);
        gMidiPlayer->AddVoiceList(*lVoiceList, 0, -1);
    } else {
        // A melody queued in advance must have left its beats in the flow; zero would mean that
        // the mark and the queue disagree.
        Check(lFlow.BeatCount() != 0, "_WARNINTERNAL_tExcMelodicImitation.BeginRecording: fFlow.BeatCount=0");
    }
    AddQuestionRepetitions(*lVoiceList);
    AddAnswerBars(*lVoiceList);

    // Started after the whole sequence is queued, so question, repetitions and answer bars follow
    // one another without a gap.
    gMidiPlayer->PlayBuffer(true);
    SetInfoTextSub(Text(text::MelodyPlayCount, gProgStr.GetReplayQuestionLimit(MaxPlayQuestion())));
    RefreshInstruments(false);
    // Names the base class on purpose: the override in this class calls BeginRecording, so a plain
    // call would recurse without end.
    tExcBase::NewQuestion();
}

void tExcMelodicImitation::ReceiveTiming(const tPlayerCallbackData& aData, int aTimeStamp)
{
    tExcMelodicRealTime::ReceiveTiming(aData, aTimeStamp);
    // The beat may have ended the answer, and begun the next question.
    const tExcImitationFlow& lFlow = ImitationFlow();
    const tVoiceListPitch* lVoiceList = PitchVoiceList();
    // Goes on only for a real beat within the answer section. Untimed waiting is left out because
    // its answer begins a playback of its own, into which nothing can be prepared.
    if (aData.CurrentBeat < 0 || !lVoiceList || lFlow.IsPlaying() != piQuestionRecordAnswer
        || lFlow.CurrentSection() != fbiAnswerRecordStart
        || lVoiceList->AnswerWaitTiming() == tAnswerWaitTiming::uatUntimedWait)
        return;
    Check(lVoiceList->AnswerWaitTiming() == tAnswerWaitTiming::uatTimedWaitForBars || !lVoiceList->WaitingForAnswer(),
          "_WARNINTERNAL_tExcMelodicImitation.ReceiveTiming");
    // While the student has not yet begun, the bar is just waiting time, so no next question is
    // prepared.
    if (lFlow.IsLastBeatOfBar() && !lVoiceList->WaitingForAnswer())
        CheckLastClickInAnswerBar();
}

// Runs at the end of each answer bar that qualifies, but the flag lets a question be prepared just
// once. A false result leaves the flag down, and the next bar's last beat tries again.
void tExcMelodicImitation::CheckLastClickInAnswerBar()
{
    if (!fIsGeneratedInAdvance)
        fIsGeneratedInAdvance = GenerateNextQuestionInAdvance(NextVoiceList(), ImitationFlow(), "tExcMelodicImitation");
}

// The verdict

void tExcMelodicImitation::EvaluateAnswer()
{
    Guarded("tExcMelodicImitation.EvaluateAnswer", [&] {
        tVoiceListPitch* lVoiceList = PitchVoiceList();
        const tVoiceStaffPtr lQuestion = QuestionVoice();
        if (!Check(lVoiceList && lQuestion,
                   "_WARNINTERNAL_tExcMelodicImitation.EvaluateAnswer: VoiceList not assigned"))
            return;
        if (tMngrBase* lManager = InstrumentManager())
            lManager->SetReadOnly(true);
        const int lScore = PitchEvaluator().EvaluateVoice(*lQuestion, *lVoiceList);
        Stats().QuestionIsNowAnswered(GetTempo(false), static_cast<float>(lScore));
        tExcMelodicRealTime::EvaluateAnswer();
        if (Stats().AnswerIsStored()) {
            lQuestion->SetVisible(true);
            // Takes the play count while it still belongs to this question; it is reset a few
            // lines further down.
            Stats().StoreAnswerDetails(lVoiceList, Flow().PlayQuestionCount(), ControlSettings().UpperInstrument(),
                                       ControlSettings().LowerInstrument(), fEvaluationText);
        }
        // Also keeps StopQuestion below from evaluating a second time: a count of 0 cannot reach a
        // positive limit.
        Flow().SetPlayQuestionCount(0);
        SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
        UpdateInfoText();
        ShowEvaluation();
        QuestionAndScoreChanged();
        RefreshInstruments(true);
        // Returns without StopQuestion, so the flow still counts as playing and BeginRecording
        // appends to it. When StopQuestion forced the evaluation, the skip flag blocks this path.
        if (CheckAutoNewQuestion() && !fSkipAutoNewQuestion) {
            // The next question goes on in the same playback.
            NewQuestion();
            return;
        }
        const bool lShowStaff = gSettings && gSettings->D.AutoShowRhythm;
        const bool lContinuous = ControlSettings().AutoNewQuestionType() != tAutoNewQuestionType::anqDisabled;
        StopQuestion(false, !lContinuous);
        // Done after StopQuestion, so the staff appears when the playback has ended; SetShowAnswer
        // then also turns button 3 to playing the melody.
        if (lShowStaff && !GUIState().GetBooleanValue(egpTempGroupVisible))
            SetShowAnswer(true);
    });
}

void tExcMelodicImitation::StopQuestion(bool aByUser, bool aKeepSounding)
{
    tExcMelodicRealTime::StopQuestion(aByUser, aKeepSounding);
    tExcBaseFlow& lFlow = Flow();
    // With a limit of 3, the third playing without an answer leads to an evaluation. A limit of 0
    // or less never forces one. EvaluateAnswer calls this method again, and that inner call passes
    // by here because the count is 0 by then.
    if (MaxPlayQuestion() > 0 && lFlow.PlayQuestionCount() >= MaxPlayQuestion() && !Answered()) {
        // The last allowed playing is over: what was sung is scored, and the exercise waits.
        fSkipAutoNewQuestion = true;
        EvaluateAnswer();
        fSkipAutoNewQuestion = false;
    }
    // Stopping ends the playback the prepared question was appended to, so the next MakeQuestion
    // has to generate afresh.
    fIsGeneratedInAdvance = false;
    SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    tExGuiState& lGUI = GUIState();
    lGUI.SetBooleanValue(egpFlowControlVisible, true);
    lGUI.SetIntegerValue(egpFlowBarHighlight, -1);
    lGUI.SetCtrlBtnEnabled(cNewQuestionButton,
                           Answered() || Stats().QuestionRepeatedAsked() > 1 || IsCustomizedExercise());
    lGUI.SetCtrlBtnEnabled(cTryAgainButton, !(Answered() && Stats().IsLastQuestionAnswered()));
    UpdateButton3Mode();
    // In its playing role the button would give the melody away, so it waits for the answer. In
    // its showing role it is also open in a customized exercise, but not once the group is
    // visible.
    if (PlaysQuestionButton())
        lGUI.SetCtrlBtnEnabled(cShowOrPlayButton, Answered());
    else
        lGUI.SetCtrlBtnEnabled(cShowOrPlayButton,
                               !lGUI.GetBooleanValue(egpTempGroupVisible) && (IsCustomizedExercise() || Answered()));
    lGUI.SetCtrlBtnEnabled(cAnswerButton, Answered());
    UpdateInfoText();
}

} // namespace velkora
