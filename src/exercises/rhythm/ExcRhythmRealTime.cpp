/*
 * Supplies what clapping exercises share: a voice list with one percussion line and a clap list
 * tied to its voice, the routing of claps from the instrument manager, and playback of the rhythm
 * or of the claps. A clap passes from ManagerEvent to ClapReceived, where a derived class can hand
 * it to TakeClap. RepeatQuestion leads to the derived class's BeginRecording. Playback clears
 * player and flow, adds the count-in, marks the section start, queues the contents and only then
 * starts the buffer; that order matters because the start mark is taken from the player's
 * position.
 */
#include "exercises/rhythm/ExcRhythmRealTime.h"

#include "exercises/flows/ExcRealTimeFlow.h"
#include "foundation/core/Check.h"
#include "instruments/managers/MngrClap.h"
#include "score/items/GenericItemList.h"
#include "score/lists/VoiceListRealTime.h"
#include "setup/model/ScoreLibExSetup.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tPlayItem;
using enum tExerciseProperty;

// Percussive and clap input are joined to whatever a derived class passes: three properties of its
// own give five in total.
tExcRhythmRealTime::tExcRhythmRealTime(const tExcDefine& aDefine, tExerciseProperties aProperties)
    : tExcBase(aDefine, aProperties | tExerciseProperties{epPercussiveExercise, epUsesClapInput})
{
    fWantedManager = tManagerID::mIdClap;
    fStaffZoomIndex = tStaffZoomIndex::zixMultiOneSingleLine;
}

tExcRealTimeFlow& tExcRhythmRealTime::RealTimeFlow() const
{
    // A cast to a reference throws if the flow has another type, so a derived class must define a
    // tExcRealTimeFlow or a descendant of it.
    return dynamic_cast<tExcRealTimeFlow&>(Flow());
}

tMngrClap* tExcRhythmRealTime::ClapManager() const
{
    auto* lManager = ManagerAs<tMngrClap>();
    // Null without a report is accepted only while there is no instrument manager at all.
    Check(lManager || !InstrumentManager(), "_WARNINTERNAL_tExcRhythmRealTime.GetManager: Manager is wrong type");
    return lManager;
}

bool tExcRhythmRealTime::ClapManagerIsReadOnly() const
{
    const tMngrClap* lManager = ClapManager();
    // A missing clap manager counts as read-only, so TakeClap ignores claps then.
    return !lManager || lManager->IsReadOnly();
}

void tExcRhythmRealTime::SetClapManagerReadOnly(bool aValue) const
{
    if (tMngrClap* lManager = ClapManager())
        lManager->SetReadOnly(aValue);
}

bool tExcRhythmRealTime::LessonIsComplete() const
{
    // A lesson length of 0 means there is no last question, so such a lesson is never complete.
    return Stats().QuestionsInLesson() > 0 && Stats().IsLastQuestionAnswered();
}

void tExcRhythmRealTime::FocusAfterAnswer()
{
    // With the clap area on screen the focus stays where it is.
    if (GUIState().IsVisible(tVisibleElement::ewClap, false))
        return;
    // A correct answer goes straight to button 0 without trying button 1. After a wrong one button
    // 1 is tried first, and 0 follows only if it refuses the focus.
    if (CorrectAnswer() || !GUIState().SetCtrlBtnFocus(1))
        GUIState().SetCtrlBtnFocus(0);
}

void tExcRhythmRealTime::SetAutoNewQuestionTimer(bool aEnabled)
{
    // The timers belong to the shared resource; without it the request is dropped.
    if (SharedRes().SharedRessource())
        SharedRes().SetAutoNewQuestionTimerEnabled(aEnabled);
}

void tExcRhythmRealTime::SetAutoRepeatTimer(bool aEnabled)
{
    if (SharedRes().SharedRessource())
        SharedRes().SetAutoRepeatQuestionTimerEnabled(aEnabled);
}

std::unique_ptr<tVoiceListQuestion> tExcRhythmRealTime::CreateVoicelist()
{
    return std::make_unique<tVoiceListRhythm>();
}

void tExcRhythmRealTime::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    using enum tSheetParamsOption;
    tExcBase::ConfigAVoicelist(aVoiceList);
    aVoiceList.SheetParams().SetOptions({soShowKeySignatures, soShowTimeSignatures, soShowBarPlaying, soShowClaps,
                                         soUseArrowCursor, soEnsureBarPlayingIsVisible, soShowBarlines});
    // Leaves exactly one stave, which is what makes the stave index 0 given to the voice below
    // valid.
    aVoiceList.SheetParams().Staves().Clear();
    aVoiceList.SheetParams().Staves().AddStave(tClefType::ctPercussionLine);
    auto lVoice = std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion, "QuestionVoice(tExcRhythmRealTime)");
    lVoice->SetStaffDestStave(0);
    lVoice->SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
    lVoice->SetVisible(true);
    aVoiceList.Add(lVoice);
    // The clap list is tied to this voice, and playback and recording look it up by the voice. A
    // list of another type gets the voice but no claps.
    if (auto* lRhythm = dynamic_cast<tVoiceListRhythm*>(&aVoiceList))
        lRhythm->AddRelatedClapList(*lVoice);
}

void tExcRhythmRealTime::ManagerEvent(tMngrBase& aManager, tManagerEvent aEvent, const tInstMsgData& aData, int aValue)
{
    // Only events of this exercise's own instrument manager are handled here; others go to the
    // base unchanged.
    if (&aManager != InstrumentManager()) {
        tExcBase::ManagerEvent(aManager, aEvent, aData, aValue);
        return;
    }
    switch (aEvent) {
    // For a clap, aValue carries the time stamp.
    case tManagerEvent::meClapDown: ClapReceived(aValue); break;
    case tManagerEvent::meClapUp: break;
    case tManagerEvent::meSoloSelectedVoiceChanged: StopQuestion(false, false); break;
    default: tExcBase::ManagerEvent(aManager, aEvent, aData, aValue); break;
    }
}

void tExcRhythmRealTime::ClapReceived(int /*aTimeStamp*/)
{
    UserShowedActivity();
}

void tExcRhythmRealTime::TakeClap(int aTimeStamp)
{
    // Claps refused here do not count as user activity either.
    if (ClapManagerIsReadOnly())
        return;
    // While the answer is waiting, the clap's time stamp goes to the flow as the student's
    // starting point.
    if (const tVoiceListRhythm* lList = RhythmVoiceList(); lList && lList->WaitingForAnswer())
        RealTimeFlow().FirstPitchReceived(aTimeStamp);
    UserShowedActivity();
}

void tExcRhythmRealTime::SetAnswered(bool aValue)
{
    tExcBase::SetAnswered(aValue);
    if (tVoiceListRhythm* lList = RhythmVoiceList(); lList && aValue) {
        if (const tVoiceStaffPtr lVoice = lList->QuestionVoiceSelected())
            lList->SetSelectedVoice(lVoice.get());
        lList->SetSoloSelectedVoice(false);
    }
    // With the setting off, claps stay hidden during the question and appear once it is answered.
    // ControlSettingChanged applies the same rule when the setting is switched.
    GUIState().SetBooleanValue(egpStaffShowClaps, ControlSettings().GetChecked(lsShowClaps) || aValue);
}

void tExcRhythmRealTime::ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI)
{
    tExcBase::ControlSettingChanged(aSetting, aUpdateGUI);
    if (aSetting == lsShowClaps)
        GUIState().SetBooleanValue(egpStaffShowClaps, ControlSettings().GetChecked(lsShowClaps) || Answered());
    else if (aSetting == lsPlayCountIn)
        GUIState().SetIntegerValue(egpFlowBarsCountInQuestion, Flow().GetCountInBarsQuestion());
}

void tExcRhythmRealTime::RepeatQuestion()
{
    // Counted before the recording starts, so the code that BeginRecording runs already sees the
    // new count.
    Stats().QuestionIsNowRepeated();
    BeginRecording(false);
}

void tExcRhythmRealTime::SetPlaybackProfile() const
{
    const tVoiceListRhythm* lList = RhythmVoiceList();
    const tVoiceStaffPtr lVoice = lList ? lList->QuestionVoiceSelected() : nullptr;
    if (!gMidiPlayer || !lVoice)
        return;
    const tSystem& lStaves = lList->SheetParams().Staves();
    // A voice pointing outside the staves is treated as percussion: with one stave and index 1,
    // the test 1 > 1 fails and the clap profile is chosen.
    const tClefType lClef = lStaves.Count() > lVoice->StaffDestStave() && lVoice->StaffDestStave() >= 0
                                ? lStaves[lVoice->StaffDestStave()].ClefType()
                                : tClefType::ctPercussionLine;
    const bool lPercussive = lClef == tClefType::ctPercussionLine || lClef == tClefType::ctPercussionStaff;
    gMidiPlayer->SetDefaultMainProfile(lPercussive ? tMainProfileID::ptClap : tMainProfileID::ptPrimary);
}

void tExcRhythmRealTime::AddCountIn()
{
    if (!gMidiPlayer || !Flow().GetHasCountInBar(false) || !VoiceList())
        return;
    // The metronome stays on after this method, so callers set it to their own choice afterwards.
    gMidiPlayer->SetMetronome(true);
    Flow().MidiPlayerAddLeadIn(VoiceList()->TimeSignature(), true, nullptr, -1);
}

void tExcRhythmRealTime::ClearQuestionEvaluation() const
{
    const tVoiceListRhythm* lList = RhythmVoiceList();
    if (const tVoiceStaffPtr lVoice = lList ? lList->QuestionVoiceSelected() : nullptr)
        for (const tNotePtr& lNote : *lVoice)
            lNote->SetEvaluation(tNoteEvaluation::neNotEvaluated);
}

// Queues no notes itself. It only updates the attack offsets for score library exercises; the
// callers shown here add the voice list themselves.
void tExcRhythmRealTime::AddContentsToMidiPlayer(tPlayItem /*aPlayItem*/)
{
    tVoiceListRhythm* lList = RhythmVoiceList();
    if (!Check(lList, "_WARNINTERNAL_tExcRhythmRealTime.AddContentsToMidiPlayer: VoiceList not assigned"))
        return;
    if (IsScoreLibraryExercise())
        if (const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(ExerciseSetup().get()))
            lList->UpdateMidiAttackOffset(lSetup->GetReduceAccompaniment());
}

void tExcRhythmRealTime::PlayData(tPlayItem aPlayItem)
{
    tVoiceListRhythm* lList = RhythmVoiceList();
    if (!Check(lList, "_WARNINTERNAL_tExcRhythmRealTime.PlayData: VoiceList not assigned"))
        return;
    // Only these two items are played from here. For others, such as the question asked during
    // recording, the contents are prepared and the caller builds and starts the buffer.
    if (aPlayItem != piQuestionCorrectAnswer && aPlayItem != piUserAnswer) {
        AddContentsToMidiPlayer(aPlayItem);
        return;
    }
    tExGuiState& lGUI = GUIState();
    tExcBaseFlow& lFlow = Flow();
    const tVoiceStaffPtr lVoice = lList->QuestionVoiceSelected();
    const bool lRhythm = aPlayItem == piQuestionCorrectAnswer;
    // Keeps the next question from interrupting the rhythm; for the claps the caller stops the
    // timer.
    if (lRhythm)
        SetAutoNewQuestionTimer(false);
    lFlow.SetIsPlaying(aPlayItem);
    // Turns off the buttons that do not belong to this playback: 0, 1 and 2 for the rhythm, 0, 1
    // and 3 for the claps. The remaining one is shown as playing.
    for (const int lButton : {0, 1, lRhythm ? 2 : 3})
        lGUI.SetCtrlBtnEnabled(lButton, false);
    lGUI.SetCtrlBtnPlaying(lRhythm ? 3 : 2, true);
    if (!lRhythm)
        lGUI.SetIntegerValue(egpFlowBarHighlight, -1);
    lGUI.SetBooleanValue(egpFlowControlVisible, false);
    lFlow.Clear();
    // Without a player the buttons and the flow have already changed, but nothing is queued or
    // started.
    if (!gMidiPlayer)
        return;
    gMidiPlayer->ClearAll(true, true);
    if (lRhythm)
        SetPlaybackProfile();
    AddCountIn();
    lFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
    // Set after the count-in, which needs the metronome even when the user does not want it under
    // the rhythm.
    gMidiPlayer->SetMetronome(ControlSettings().GetChecked(lsPlayQuestionWithMetro));
    if (lRhythm) {
        // Heard even when it is muted for the student's clapping
        const bool lMuted = lVoice && lVoice->Mute();
        if (lVoice)
            lVoice->SetMute(false);
        AddContentsToMidiPlayer(aPlayItem);
        gMidiPlayer->AddVoiceList(*lList, 0, -1);
        // The mute matters while the voices are being queued, so the old state can return before
        // playback begins.
        if (lVoice)
            lVoice->SetMute(lMuted);
    } else {
        // The claps are found through the question voice; if there is no clap list, the count-in
        // is still played.
        const tVoiceItemClapList* lClaps = lList->GenericItemList().GetRelatedClapList(lVoice.get());
        if (Check(lClaps, "_WARNINTERNAL_tExcRhythmRealTime.PlayData: lVoiceItemClapList not assigned"))
            gMidiPlayer->AddClapList(*lClaps);
    }
    lFlow.SetAutoBarPlaying(true);
    gMidiPlayer->PlayBuffer(true);
}

} // namespace velkora
