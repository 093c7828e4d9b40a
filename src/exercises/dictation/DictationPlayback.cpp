/*
 * Plays the question, the lead-in or the student's answer of a dictation and sets the control
 * buttons to match. PlayData checks that a voice list and player exist, then hands over to a
 * melodic or a rhythmic routine; both clear the flow and player, add an optional lead-in, add the
 * voices and start the buffer. Which voice is heard is decided by muting, since question and
 * answer sit in the same list. StopQuestion brings back the recording and button states that
 * playing changed.
 */
#include "exercises/TextIds.h"
#include "exercises/dictation/ExcDictation.h"
#include "exercises/kinds/LibraryQuestions.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/editing/MngrTimedCursor.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

namespace {

using enum tPlayItem;

constexpr int cNewQuestionButton = 0;
constexpr int cPlayButton = 1;
constexpr int cAnswerButton = 2;
constexpr int cEvaluateButton = 3;

// These sets steer both play routines. The lead-in is the one metronome item that has no contents,
// and the student's answer is the one content item missing from the question items, because it
// belongs to another button.
const tPlayItemSet cLeadInItems{piQuestionAsk, piLeadIn};
const tPlayItemSet cReplayItems{piQuestionAskRepeat, piQuestionCorrectAnswer, piUserAnswer};
const tPlayItemSet cContentItems{piQuestionAsk, piQuestionAskRepeat, piQuestionCorrectAnswer, piUserAnswer};
const tPlayItemSet cQuestionItems{piQuestionAsk, piQuestionAskRepeat, piQuestionCorrectAnswer};
const tPlayItemSet cMetronomeItems{piQuestionAsk, piQuestionAskRepeat, piQuestionCorrectAnswer, piUserAnswer, piLeadIn};

// Question and answer voices exclude each other: piUserAnswer silences the questions, and every
// other item silences the answers. Result voices stay silent for all items.
bool IsMutedFor(const tVoiceStaff& aVoice, tPlayItem aPlayItem)
{
    switch (aVoice.VoiceRole()) {
    case tVoiceRole::vrResult: return true;
    case tVoiceRole::vrQuestion: return aPlayItem == piUserAnswer;
    case tVoiceRole::vrAnswer: return aPlayItem != piUserAnswer;
    default: return false;
    }
}

} // namespace

void tExcDictation::ConfigureMidiPlayer(bool aMetronome)
{
    tExcBase::ConfigureMidiPlayer(aMetronome);
    if (IsRhythmDictation() && gMidiPlayer)
        gMidiPlayer->SetDefaultMainProfile(tMainProfileID::ptPrimary);
}

// The metronome is switched off first, so an exercise without rhythm keeps it off. With aFromFlow
// true the count-in setting decides, as needed for a lead-in; otherwise the student's own
// metronome option does.
void tExcDictation::SetMetronomeForPlayItem(tPlayItem aPlayItem, bool aFromFlow)
{
    gMidiPlayer->SetMetronome(false);
    if (!cMetronomeItems.Contains(aPlayItem)) {
        gMidiPlayer->SetMetronomeSound(false);
        return;
    }
    if (GetHasRhythm())
        gMidiPlayer->SetMetronome(aFromFlow
                                      ? Flow().GetHasCountInBar(false)
                                      : ControlSettings().GetChecked(tControlledSetting::lsPlayQuestionWithMetro));
    gMidiPlayer->SetMetronomeSound(true);
}

int tExcDictation::LastBarOfNoTimePlayback(tPlayItem aPlayItem) const
{
    // In free time each note is a bar: the student's answer plays as far as it goes.
    const tVoiceListEdit* lVoiceList = VoiceListAs<tVoiceListEdit>();
    // Bars count from 0, so an answer of 5 notes ends at bar 4. An empty or missing answer falls
    // back to the length of the question.
    if (aPlayItem == piUserAnswer) {
        const std::shared_ptr<tVoiceEdit> lAnswer = lVoiceList->SelectedAnswerVoice();
        if (Check(lAnswer, "_WARNINTERNAL_tExcDictation.AddContentsToMidiPlayer: AnswerVoice not assigned")
            && !lAnswer->IsEmpty())
            return lAnswer->Count() - 1;
    }
    return Flow().BarsInQuestion() - 1;
}

void tExcDictation::AddContentsToMidiPlayer(tPlayItem aPlayItem)
{
    tVoiceListQuestion* lVoiceList = VoiceList();
    if (!Check(lVoiceList, "_WARNINTERNAL_tExcDictation.AddContentsToMidiPlayer: VoiceList not assigned"))
        return;
    UpdateLibraryAttackOffsets(*this);
    bool lSomethingSounds = false;
    // Muting is settled for all voices before the list goes to the player, as the same list is
    // handed over for every item.
    for (const tVoiceStaffPtr& lVoice : *lVoiceList) {
        lVoice->SetMute(IsMutedFor(*lVoice, aPlayItem));
        lSomethingSounds = lSomethingSounds || (!lVoice->Mute() && !lVoice->IsEmpty());
    }
    // With a time signature the list is added even if nothing sounds. In free time it is added
    // when at least one unmuted voice has contents.
    if (lVoiceList->TimeSignature().Index() != tTimeSignatureIndex::tsNoTime) {
        gMidiPlayer->AddVoiceList(*lVoiceList, 0, -1);
        return;
    }
    const int lLastBar = LastBarOfNoTimePlayback(aPlayItem);
    if (lSomethingSounds)
        gMidiPlayer->AddVoiceList(*lVoiceList, 0, lLastBar);
}

void tExcDictation::PlayData(tPlayItem aPlayItem)
{
    Guarded("tExcDictation.PlayData", [&] {
        // A missing voice list is reported through Check, while a missing player ends the call
        // quietly. The routines below dereference both without testing again.
        if (!Check(VoiceList(), "_WARNINTERNAL_tExcDictation.PlayData: VoiceList not assigned") || !gMidiPlayer)
            return;
        if (IsMelodicDictation())
            PlayMelodic(aPlayItem);
        else
            PlayRhythmic(aPlayItem);
    });
}

void tExcDictation::PlayMelodic(tPlayItem aPlayItem)
{
    tMidiPlayer& lPlayer = *gMidiPlayer;
    tExcBaseFlow& lFlow = Flow();
    // Both timers are turned off so that no automatic question or repeat comes in while this item
    // plays.
    SharedRes().SetAutoNewQuestionTimerEnabled(false);
    SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    // Recording pauses during playback; StopQuestion turns it on again if the option is checked
    // and the exercise is active.
    if (tMngrTimedCursor* lManager = GetManager())
        lManager->SetAudioRecordingEnabled(false);
    if (aPlayItem == piUserAnswer) {
        GUIState().SetCtrlBtnPlaying(cAnswerButton, true);
    } else if (cQuestionItems.Contains(aPlayItem)) {
        GUIState().SetCtrlBtnEnabled(cPlayButton, true);
        GUIState().SetCtrlBtnPlaying(cPlayButton, true);
    }
    lPlayer.ClearAll(true, true);
    lFlow.Clear();

    const tExSetupBaseLegacy* lSetup = ExerciseSetup().get();
    // The tonic is heard when the question is first asked and the setup wants it, or when the
    // lead-in itself is requested. Repeats and answers go without it.
    const bool lTonicTones = (aPlayItem == piQuestionAsk && lSetup && lSetup->GetPlayTonic()) || aPlayItem == piLeadIn;
    lPlayer.SetPlayTonicTones(lTonicTones);
    const bool lCountIn = lFlow.GetHasCountInBar(false);
    tVoiceListQuestion& lVoiceList = *VoiceList();
    if (cLeadInItems.Contains(aPlayItem) && (lTonicTones || lCountIn)) {
        // The lead-in that the student asks for is the key alone.
        SetMetronomeForPlayItem(aPlayItem, true);
        lFlow.MidiPlayerAddLeadIn(lVoiceList.TimeSignature(), aPlayItem != piLeadIn, &lVoiceList.Key(), -1);
    } else if (cReplayItems.Contains(aPlayItem) && lCountIn) {
        SetMetronomeForPlayItem(aPlayItem, true);
        lFlow.MidiPlayerAddLeadIn(lVoiceList.TimeSignature(), true, nullptr, -1);
    }
    if (aPlayItem != piLeadIn) {
        // Second call on purpose: the lead-in above used the count-in rule, and from here the
        // student's metronome option applies. It must come after the lead-in has been added.
        SetMetronomeForPlayItem(aPlayItem, false);
        // After tonic tones without a count-in, the question's start is copied from the tonic
        // section. In the other cases the beat is taken from the player.
        if (lTonicTones && !lCountIn)
            lFlow.CloneSection(tFlowSectionIdentifier::fbiShowTonicTones, tFlowSectionIdentifier::fbiQuestionPlayStart);
        else
            lFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
    }
    if (cContentItems.Contains(aPlayItem))
        AddContentsToMidiPlayer(aPlayItem);
    // The lead-in skips the contents step, so its events are passed to the buffer player here,
    // before PlayBuffer starts.
    if (aPlayItem == piLeadIn && lPlayer.UseEventList())
        lPlayer.EventListToBufferPlayer(false, false);
    if (aPlayItem == piQuestionAsk || aPlayItem == piQuestionAskRepeat)
        lFlow.SetQuestionPlayText(GetQuestionPlayText());
    lFlow.SetIsPlaying(aPlayItem);
    lPlayer.PlayBuffer(true);
}

void tExcDictation::PlayRhythmic(tPlayItem aPlayItem)
{
    tMidiPlayer& lPlayer = *gMidiPlayer;
    tExcBaseFlow& lFlow = Flow();
    SharedRes().SetAutoNewQuestionTimerEnabled(false);
    SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    lFlow.Clear();
    lPlayer.ClearAll(true, true);
    lFlow.SetIsPlaying(aPlayItem);
    tVoiceListQuestion& lVoiceList = *VoiceList();
    // Here a lead-in is just the count-in: no key is passed, and without a count-in bar nothing is
    // added.
    if ((cLeadInItems.Contains(aPlayItem) || cReplayItems.Contains(aPlayItem)) && lFlow.GetHasCountInBar(false)) {
        // The count-in ticks even if the student has the metronome off. The setting is applied
        // after the lead-in, so it affects the rhythm itself and not the count-in.
        lPlayer.SetMetronome(true);
        lFlow.MidiPlayerAddLeadIn(lVoiceList.TimeSignature(), true, nullptr, -1);
    }
    lPlayer.SetMetronome(ControlSettings().GetChecked(tControlledSetting::lsPlayQuestionWithMetro));
    lFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
    if (cContentItems.Contains(aPlayItem))
        AddContentsToMidiPlayer(aPlayItem);
    lPlayer.PlayBuffer(true);

    // New question and evaluate are closed while the rhythm plays; UpdateButtonsAfterStop decides
    // when they open again.
    GUIState().SetCtrlBtnEnabled(cNewQuestionButton, false);
    if (aPlayItem == piQuestionAsk || aPlayItem == piQuestionAskRepeat)
        lFlow.SetQuestionPlayText(Text(text::ListenToRhythmToWrite));
    // A button that shows the playing stops it when pressed, also where a play limit had closed it.
    const int lPlaying = cQuestionItems.Contains(aPlayItem) ? cPlayButton : cAnswerButton;
    GUIState().SetCtrlBtnEnabled(lPlaying, true);
    GUIState().SetCtrlBtnPlaying(lPlaying, true);
    GUIState().SetCtrlBtnEnabled(cEvaluateButton, false);
}

void tExcDictation::RepeatQuestion()
{
    // Both items let the question voice sound. After answering, the correct-answer item is used,
    // which does not set the listening text again.
    PlayData(Answered() ? piQuestionCorrectAnswer : piQuestionAskRepeat);
}

void tExcDictation::Button2Function()
{
    PlayData(piUserAnswer);
}

void tExcDictation::Button3Function()
{
    EvaluateAnswer();
}

void tExcDictation::DoPlayTonic()
{
    // The key belongs to the current question, so nothing plays until one has been asked.
    if (GetExerciseProperty(tExerciseProperty::epCanPlayTonic) && !NoQuestionAsked())
        PlayData(piLeadIn);
}

void tExcDictation::StopPlaybackAnswer()
{
    // Leaves a question or lead-in running; just the playback of the student's own answer is
    // stopped.
    if (Flow().IsPlaying() == piUserAnswer)
        StopQuestion(false, false);
}

void tExcDictation::SoloSelectedVoiceChanged()
{
    StopQuestion(false, false);
    // Without this developer setting the offsets can wait, because AddContentsToMidiPlayer updates
    // them before the next playback.
    if (gDeveloperSettings.GetSettingBool(tDeveloperSettingID::dsiShowNoteVelocity))
        UpdateLibraryAttackOffsets(*this);
}

void tExcDictation::StopQuestion(bool aByUser, bool aKeepSounding)
{
    Guarded("tExcDictation.StopQuestion", [&] {
        // The base class stops the playback first; the recording, buttons and info text are then
        // brought in line with the stopped state.
        tExcBase::StopQuestion(aByUser, aKeepSounding);
        if (IsMelodicDictation())
            if (tMngrTimedCursor* lManager = GetManager())
                lManager->SetAudioRecordingEnabled(ControlSettings().GetChecked(tControlledSetting::lsWave)
                                                   && IsActive());
        WaitForAnswerAfterStop(aByUser);
        UpdateButtonsAfterStop(IsMelodicDictation());
        DoInputSoundChanged();
        UpdateInfoText();
    });
}

void tExcDictation::UpdateButtonsAfterStop(bool aMelodic)
{
    tExGuiState& lGUI = GUIState();
    if (aMelodic) {
        // Play may close here even though it was open during playback, since the replay limit is
        // tested again. The focus then goes to the next likely step: a new question once answered,
        // evaluating once the answer is complete, otherwise listening again.
        lGUI.SetCtrlBtnEnabled(cPlayButton, Flow().CheckAllowReplay());
        if (Answered())
            lGUI.SetCtrlBtnFocus(cNewQuestionButton);
        else if (AnswerVoicesComplete())
            lGUI.SetCtrlBtnFocus(cEvaluateButton);
        else
            lGUI.SetCtrlBtnFocus(cPlayButton);
        return;
    }
    // An unanswered rhythm can be skipped after more than one asking: a count of 1 keeps the
    // button closed, 2 opens it. Customized exercises are exempt from this.
    lGUI.SetCtrlBtnEnabled(cNewQuestionButton,
                           Answered() || Stats().QuestionRepeatedAsked() > 1 || IsCustomizedExercise());
    lGUI.SetCtrlBtnEnabled(cPlayButton, Flow().CheckAllowReplay());
    lGUI.SetCtrlBtnEnabled(cEvaluateButton, !Answered());
    // Focus is set after the buttons are enabled or disabled. If the play button does not accept
    // it, the evaluate button is tried.
    if (!lGUI.SetCtrlBtnFocus(cPlayButton))
        lGUI.SetCtrlBtnFocus(cEvaluateButton);
}

} // namespace velkora
