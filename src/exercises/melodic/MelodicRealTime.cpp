/*
 * Prepares a score with one question voice and a pitch list tied to it, plays lead-ins, the melody
 * or the recording, and turns the stored result into a verdict text. Playback goes through the
 * shared MIDI player in a fixed order: clear player and flow, append the sections one after
 * another, then start the buffer; recorded audio is the exception and is streamed by the pitch
 * manager. Control settings are read when needed and mirrored into the GUI state, which also holds
 * the button states. Manager events come back in to report the first pitch, to stop playback or to
 * ask for the lead-in.
 */
#include "exercises/TextIds.h"
#include "exercises/evaluators/PitchEvaluator.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "exercises/kinds/LibraryQuestions.h"
#include "exercises/melodic/ExcMelodicRealTime.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/settings/DeveloperSettings.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrPitch.h"
#include "setup/generators/melody/MelodyExercise.h"
#include "setup/model/MelodyExSetup.h"
#include "sound/player/MidiPlayer.h"

#include <QGuiApplication>

namespace velkora {

namespace {

using enum tPlayItem;
using enum tExcGuiProperty;

// Indexes of the control buttons, counted from 0, so cThirdButton is the fourth one. PlayRecording
// marks cAnswerButton as playing, PlayCorrectAnswer marks cThirdButton.
constexpr int cNewQuestionButton = 0;
constexpr int cPlayButton = 1;
constexpr int cAnswerButton = 2;
constexpr int cThirdButton = 3;
// Compared with the rounded score in EvaluateAnswer: 94 still gets a text about the number of
// right notes, 95 to 99 the excellent text, and 100 the perfect one.
constexpr int cNearlyRight = 95;

// These tables are filled by position: one tone, several notes, titled part, chord bass. All four
// fields are plain ints, so reordering them in tRecordTexts would swap the texts without a compile
// error.
constexpr tRecordTexts cSingTexts{text::SingTheTone, text::SingTheMelody, text::SingThePart, text::SingTheBassOfChords};
constexpr tRecordTexts cPlayTexts{text::PlayTheTone, text::PlayTheMelody, text::PlayThePart, text::PlayTheBassOfChords};
constexpr tRecordTexts cReadSingTexts{text::ReadAndSingTone, text::ReadAndSingMelody, text::ReadAndSingPart,
                                      text::SingTheBassOfChords};
constexpr tRecordTexts cReadPlayTexts{text::ReadAndPlayTone, text::ReadAndPlayMelody, text::ReadAndPlayPart,
                                      text::PlayTheBassOfChords};
constexpr tRecordTexts cImitationTexts{text::ListenToTheTone, text::ListenToTheMelody, text::ListenToThePart,
                                       text::ListenToTheChords};

} // namespace

// The two properties are joined to those the kind passes in, so a kind has them without naming
// them itself.
tExcMelodicRealTime::tExcMelodicRealTime(const tExcDefine& aDefine, tExerciseProperties aProperties)
    : tExcBase(aDefine, aProperties
                            | tExerciseProperties{tExerciseProperty::epAlwaysInputSoundWhenAnswered,
                                                  tExerciseProperty::epRealTimePitchInput})
{
    // Must agree with GetManager, which casts the assigned manager to tMngrPitch.
    fWantedManager = tManagerID::mIdPitch;
    GUIState().SetVisibleElement(tVisibleElement::ewInfoText2, true);
    GUIState().SetVisibleElement(tVisibleElement::ewStaff, true);
    ControlSettings().SetAllowedUpper(
        {tVisibleElement::ewStaff, tVisibleElement::ewInstToneNames, tVisibleElement::ewInstToneLadder});
    fStaffZoomIndex = tStaffZoomIndex::zixMultiOneSingleLine;
}

// Collaborators

tMngrPitch* tExcMelodicRealTime::GetManager() const
{
    if (!InstrumentManager())
        return nullptr;
    // A missing manager gives null silently, while one of another type is reported and then also
    // gives null. Callers therefore test the result in either case.
    auto* lManager = ManagerAs<tMngrPitch>();
    Check(lManager, "_WARNINTERNAL_ExcMelodicRealTime.GetManager: fManager not tMngrPitch");
    return lManager;
}

const tMelodyExSetup* tExcMelodicRealTime::ExerciseSetupMelody() const
{
    // The result is null for a setup of another type as well as for no setup at all.
    return dynamic_cast<const tMelodyExSetup*>(ExerciseSetup().get());
}

tExcRealTimeFlow& tExcMelodicRealTime::RealTimeFlow() const
{
    // A cast to a reference has no null result: a flow of another type throws std::bad_cast here.
    // Call this only where the exercise is known to run a real-time flow.
    return dynamic_cast<tExcRealTimeFlow&>(Flow());
}

tAEPitch& tExcMelodicRealTime::PitchEvaluator() const
{
    // An evaluator must already exist, because it is dereferenced before the cast; one of another
    // type throws std::bad_cast.
    return dynamic_cast<tAEPitch&>(*AnswerEvaluator());
}

tVGMelody* tExcMelodicRealTime::MelodyGenerator() const
{
    return GeneratorAs<tVGMelody>();
}

tVoiceStaffPtr tExcMelodicRealTime::QuestionVoice() const
{
    return VoiceList() ? VoiceList()->QuestionVoiceSelected() : nullptr;
}

// The list is looked up by the selected question voice, so selecting another voice leads to
// another pitch list. Null when there is no pitch voice list or no selected question voice.
tVoiceItemPitchList* tExcMelodicRealTime::PitchList() const
{
    const tVoiceListPitch* lVoiceList = PitchVoiceList();
    const tVoiceStaffPtr lQuestion = QuestionVoice();
    return lVoiceList && lQuestion ? lVoiceList->GetRelatedPitchList(lQuestion.get()) : nullptr;
}

void tExcMelodicRealTime::ClearQuestionEvaluation() const
{
    if (const tVoiceStaffPtr lQuestion = QuestionVoice())
        for (const tNotePtr& lNote : *lQuestion)
            lNote->SetEvaluation(tNoteEvaluation::neNotEvaluated);
}

bool tExcMelodicRealTime::IsChordSymbolQuestion() const
{
    // The generator is asked only for score library exercises, and a missing generator counts as
    // no chord symbols.
    const tVGMelody* lGenerator = MelodyGenerator();
    return IsScoreLibraryExercise() && lGenerator && lGenerator->ScoreLibGenerator().EvaluatedVoiceIsChords();
}

// The score

std::unique_ptr<tVoiceListQuestion> tExcMelodicRealTime::CreateVoicelist()
{
    return std::make_unique<tVoiceListPitch>();
}

void tExcMelodicRealTime::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    aVoiceList.Key().SetPreferredAccidentalMethod(tPreferredAccidentalMethod::pamMelodic);
    aVoiceList.SheetParams().SetOption(tSheetParamsOption::soUseArrowCursor, true);
    aVoiceList.PlayType().SetNoteArticulation(tNoteArticulationFileV6::naMelodic);
    // In example mode no stave is added here. Without a generator, or outside example mode, the
    // clef setting decides between a grand staff and a single ungrouped G clef stave.
    if (!(QuestionGenerator() && QuestionGenerator()->ExampleMode())) {
        if (fStaffClefSetting == tCleffSettingV6::csGrandStaff)
            aVoiceList.SheetParams().Staves().AddGrandStaff();
        else
            aVoiceList.SheetParams().Staves().AddStave(tClefType::ctG, tStaveGroupType::sgtNotGrouped);
    }
    auto lQuestion = std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion, "QuestionVoice(ExcMelodicRealTime)");
    lQuestion->SetStaffDestStave(0);
    lQuestion->SetVisible(true);
    lQuestion->SetStaffBlockChords(false);
    // Registers the pitch list under this voice, which is what PitchList later looks up. A voice
    // list of another type gets the voice without one.
    if (auto* lPitchList = dynamic_cast<tVoiceListPitch*>(&aVoiceList))
        lPitchList->AddRelatedPitchList(*lQuestion);
    aVoiceList.Add(lQuestion);
}

// State

bool tExcMelodicRealTime::GetHasLeadInBars() const
{
    // A first tone needs a lead-in even if the base class sees no reason for one.
    return tExcBase::GetHasLeadInBars() || GetPlayFirstTone();
}

bool tExcMelodicRealTime::GetPlayFirstTone() const
{
    // Both tests count: a setting that is checked but not available for this exercise must not add
    // a tone.
    return ControlSettings().GetAvailable(tControlledSetting::lsPlayFirstTone)
           && ControlSettings().GetChecked(tControlledSetting::lsPlayFirstTone);
}

void tExcMelodicRealTime::SetAnswered(bool aValue)
{
    tExcBase::SetAnswered(aValue);
    // With the setting unchecked, the curve stays hidden while the question is open and appears
    // once it is answered.
    GUIState().SetBooleanValue(egpShowPitchCurve,
                               ControlSettings().GetChecked(tControlledSetting::lsShowPitchCurve) || Answered());
    // The rest applies only to an answered question: hidden notes are revealed, the question voice
    // becomes the selected one and solo is switched off.
    if (!aValue || !VoiceList())
        return;
    if (const tVoiceStaffPtr lQuestion = QuestionVoice()) {
        lQuestion->SetHiddenNotes(false);
        VoiceList()->SetSelectedVoice(lQuestion.get());
    }
    VoiceList()->SetSoloSelectedVoice(false);
}

void tExcMelodicRealTime::UpdateGuiFromExSetup()
{
    tExcBase::UpdateGuiFromExSetup();
    tMngrPitch* lManager = GetManager();
    // Without a manager the GUI values below keep their previous state.
    if (!Check(lManager, "_WARNINTERNAL_ExcMelodicRealTime.UpdateGuiFromExSetup: InstrumentManager not assigned"))
        return;
    lManager->SetStoreRecording(true);
    lManager->SetRecordingIsAudio(ControlSettings().GetChecked(tControlledSetting::lsWave));
    // Set without looking at lsShowPitchCurve; SetAnswered and ControlSettingChanged derive the
    // value from the setting and the answered state.
    GUIState().SetBooleanValue(egpShowPitchCurve, true);
    GUIState().SetIntegerValue(egpFlowBarsTonality, Flow().HasTonicLeadIn() ? 1 : 0);
    GUIState().SetIntegerValue(egpFlowBarsFirstTone, GetPlayFirstTone() ? 1 : 0);
}

void tExcMelodicRealTime::UpdateFlowBarCounts(bool aRefresh)
{
    tExGuiState& lGUI = GUIState();
    lGUI.SetIntegerValue(egpFlowBarsFirstTone, GetPlayFirstTone() ? 1 : 0);
    // With rhythm the flow supplies the number of bars. Without it there is one bar if the
    // question may be played more than once, otherwise none: a maximum of 3 gives 1, a maximum of
    // 1 gives 0.
    lGUI.SetIntegerValue(egpFlowBarsCountInQuestion, GetHasRhythm()          ? Flow().GetCountInBarsQuestion()
                                                     : MaxPlayQuestion() > 1 ? 1
                                                                             : 0);
    // The cast doubles as a test: only an imitation flow supplies count-in bars before the answer,
    // and any other flow gives 0.
    const auto* lImitation = FlowAs<tExcImitationFlow>();
    lGUI.SetIntegerValue(egpFlowBarsCountInAnswer, lImitation ? lImitation->GetCountInBarsAnswer() : 0);
    // Notified after all the counts are stored, so the display does not refresh on a half-updated
    // set.
    if (aRefresh)
        lGUI.NotifyGUI(egpFlowRefresh);
}

void tExcMelodicRealTime::ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI)
{
    tExcBase::ControlSettingChanged(aSetting, aUpdateGUI);
    switch (aSetting) {
    case tControlledSetting::lsWave:
        if (tMngrPitch* lManager = GetManager())
            lManager->SetRecordingIsAudio(ControlSettings().GetChecked(tControlledSetting::lsWave));
        break;
    case tControlledSetting::lsShowPitchCurve:
        GUIState().SetBooleanValue(egpShowPitchCurve,
                                   ControlSettings().GetChecked(tControlledSetting::lsShowPitchCurve) || Answered());
        break;
    // Each of these can change a bar count; the maximum number of plays matters there only for a
    // question without rhythm.
    case tControlledSetting::lsPlayFirstTone:
    case tControlledSetting::lsPlayCountIn:
    case tControlledSetting::lsMaxPlayQuestion: UpdateFlowBarCounts(aUpdateGUI); break;
    default: break;
    }
}

void tExcMelodicRealTime::ResetExercise()
{
    tExcBase::ResetExercise();
    if (tVoiceListQuestion* lVoiceList = VoiceList()) {
        ClearVoiceList(lVoiceList, true, {});
        lVoiceList->SheetParams().Staves().ResetToClef(tCleffSettingV6::csG);
        lVoiceList->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    }
    // After a reset the only way on is a new question, since there is nothing to begin, play back
    // or compare.
    GUIState().SetCtrlBtnEnabled(cNewQuestionButton, true);
    for (int lButton : {cPlayButton, cAnswerButton, cThirdButton})
        GUIState().SetCtrlBtnEnabled(lButton, false);
    if (tMngrBase* lManager = InstrumentManager())
        lManager->SetReadOnly(true);
    // The call is virtual, so a kind's own override runs as part of the reset too.
    SetAnswered(false);
    GUIState().SetIntegerValue(egpFlowBarHighlight, -1);
}

// Events

void tExcMelodicRealTime::ManagerEvent(tMngrBase& aManager, tManagerEvent aEvent, const tInstMsgData& aData, int aValue)
{
    tExcBase::ManagerEvent(aManager, aEvent, aData, aValue);
    switch (aEvent) {
    case tManagerEvent::meFirstPitchAudio:
    case tManagerEvent::meFirstPitchMidi: {
        const tMngrPitch* lManager = GetManager();
        const bool lFromAudio = aEvent == tManagerEvent::meFirstPitchAudio;
        const tVoiceListPitch* lVoiceList = PitchVoiceList();
        // A first pitch counts only if it comes from the source being recorded and the voice list
        // is waiting for an answer. A MIDI key pressed during an audio recording gives false
        // against true and is ignored.
        if (lManager && lFromAudio == lManager->RecordingIsAudio() && lVoiceList && lVoiceList->WaitingForAnswer())
            RealTimeFlow().FirstPitchReceived(aValue);
        break;
    }
    // Ends the playing state that PlayRecording set when it handed the recorded audio to the
    // manager.
    case tManagerEvent::meAudioPlaybackEnd: StopQuestion(false, true); break;
    case tManagerEvent::meSoloSelectedVoiceChanged: StopQuestion(false, false); break;
    case tManagerEvent::mePlayLeadIn: DoPlayTonic(); break;
    default: break;
    }
}

// The question

void tExcMelodicRealTime::MakeQuestion()
{
    // The kind must have filled the question voice before calling this. An empty or missing voice
    // is reported, but the method carries on, hence the null test further down.
    const tVoiceStaffPtr lQuestion = QuestionVoice();
    Check(lQuestion && !lQuestion->IsEmpty(), "_WARNINTERNAL_ExcMelodicRealTime.MakeQuestion: Questionvoice is empty");
    tExcBase::MakeQuestion();
    if (lQuestion)
        SetSolfegeKeyTone(lQuestion->GetHighestAndLowestTone());
    // The kind decides how the recording waits for the first tone; the voice list has to know
    // before BeginRecording is used.
    if (tVoiceListPitch* lVoiceList = PitchVoiceList())
        lVoiceList->SetAnswerWaitTiming(GetAnswerWaitTiming());
}

void tExcMelodicRealTime::RepeatQuestion()
{
    // The repeat is entered in the statistics before playing starts, and false tells the kind that
    // this is not the first playing.
    Stats().QuestionIsNowRepeated();
    BeginRecording(false);
}

// Playing

void tExcMelodicRealTime::AddLeadInSections(bool aSkipCountIn, bool aSkipTonic)
{
    const tMelodyExSetup* lSetup = ExerciseSetupMelody();
    if (!Check(lSetup, "_WARNINTERNAL_ExcMelodicRealTime.AddLeadInSections: ExerciseSetupMelody not assigned")
        || !gMidiPlayer || !VoiceList())
        return;
    // Stays -1 when no first tone is wanted or the voice holds nothing but rests.
    int lFirstTone = -1;
    if (const tVoiceStaffPtr lQuestion = QuestionVoice(); lQuestion && GetPlayFirstTone()) {
        // Leading rests are skipped: for rest, rest, C the index is 2 and the C is given.
        const int lIndex = lQuestion->GetFirstNonRestIndex();
        if (lIndex >= 0)
            lFirstTone = (*lQuestion)[lIndex].Tone();
    }
    tExcBaseFlow& lFlow = Flow();
    gMidiPlayer->SetMetronome(GetHasRhythm() && lFlow.GetHasCountInBar(false));
    const bool lTonic = lSetup->GetPlayTonic() && !aSkipTonic;
    // A setup can ask for the tonic and still have the type none; the lead-in is then added, but
    // without tonic tones.
    gMidiPlayer->SetPlayTonicTones(lTonic && lSetup->GetPlayTonicType() != tTonicType::tncNone);
    const bool lCountIn = lFlow.GetHasCountInBar(false) && !aSkipCountIn;
    if (lTonic || lFirstTone > 0 || lCountIn)
        lFlow.MidiPlayerAddLeadIn(VoiceList()->TimeSignature(), lCountIn, &VoiceList()->Key(), lFirstTone);
    // The player is shared, so the flag is cleared again to keep the tonic tones out of sections
    // added later.
    gMidiPlayer->SetPlayTonicTones(false);
}

void tExcMelodicRealTime::DoPlayTonic()
{
    const tMelodyExSetup* lSetup = ExerciseSetupMelody();
    const bool lSomethingToPlay = GetPlayFirstTone() || (lSetup && lSetup->GetPlayTonic());
    // The lead-in on request plays only when the flow is idle and a question exists, so it cannot
    // cut into a playback or recording.
    if (Flow().IsPlaying() != piNothing || !lSomethingToPlay || NoQuestionAsked() || !gMidiPlayer)
        return;
    gMidiPlayer->ClearAll(true, true);
    Flow().Clear();
    // Leaves out the count-in but keeps the tonic; the first tone follows its own setting.
    AddLeadInSections(true, false);
    Flow().SetIsPlaying(piLeadIn);
    gMidiPlayer->PlayBuffer(true);
}

void tExcMelodicRealTime::AddContentsToMidiPlayer()
{
    if (Check(VoiceList(), "_WARNINTERNAL_ExcMelodicRealTime.AddContentsToMidiPlayer: VoiceList not assigned"))
        UpdateLibraryAttackOffsets(*this);
}

void tExcMelodicRealTime::PlayData(tPlayItem aPlayItem)
{
    tVoiceListPitch* lVoiceList = PitchVoiceList();
    // PlayCorrectAnswer and PlayRecording use the player without testing it and rely on this
    // check.
    if (!Check(lVoiceList, "_WARNINTERNAL_ExcMelodicRealTime.PlayData: VoiceList not assigned") || !gMidiPlayer)
        return;
    if (aPlayItem == piQuestionCorrectAnswer)
        PlayCorrectAnswer(*lVoiceList);
    else if (aPlayItem == piUserAnswer)
        PlayRecording(*lVoiceList);
    else
        AddContentsToMidiPlayer();
}

void tExcMelodicRealTime::PlayCorrectAnswer(tVoiceListPitch& aVoiceList)
{
    tExcBaseFlow& lFlow = Flow();
    tExGuiState& lGUI = GUIState();
    Check(lFlow.BarPlaying() == -1, "_WARNINTERNAL_ExcMelodicRealTime.PlayData: BarPlaying:%d", lFlow.BarPlaying());
    // Keeps the automatic new question from arriving while the melody is still playing.
    SharedRes().SetAutoNewQuestionTimerEnabled(false);
    lFlow.SetIsPlaying(piQuestionCorrectAnswer);
    lGUI.SetCtrlBtnEnabled(cNewQuestionButton, false);
    lGUI.SetCtrlBtnEnabled(cPlayButton, false);
    lGUI.SetCtrlBtnEnabled(cThirdButton, true);
    lGUI.SetCtrlBtnPlaying(cThirdButton, true);
    lGUI.SetCtrlBtnEnabled(cAnswerButton, false);
    lGUI.SetBooleanValue(egpFlowControlVisible, false);
    gMidiPlayer->ClearAll(true, true);
    lFlow.Clear();
    // The question sounds even while it is muted for the singing.
    const tVoiceStaffPtr lQuestion = QuestionVoice();
    const bool lWasMuted = lQuestion && lQuestion->Mute();
    if (lQuestion)
        lQuestion->SetMute(false);
    if (lFlow.GetHasCountInBar(false)) {
        gMidiPlayer->SetMetronome(true);
        // Count-in only: no key is passed and -1 stands for no first tone.
        lFlow.MidiPlayerAddLeadIn(aVoiceList.TimeSignature(), true, nullptr, -1);
    }
    // Placed between count-in and melody so that the beats of the question start from this point
    // in the buffer.
    lFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
    // The count-in switched the metronome on; from here the flow's own choice applies to the
    // melody.
    gMidiPlayer->SetMetronome(RealTimeFlow().GetPlayWithMetronome());
    AddContentsToMidiPlayer();
    gMidiPlayer->AddVoiceList(aVoiceList, 0, -1);
    lFlow.SetAutoBarPlaying(true);
    gMidiPlayer->PlayBuffer(true);
    // The mute state is put back only after the voices are added and playback has started,
    // otherwise the question would be added muted.
    if (lQuestion)
        lQuestion->SetMute(lWasMuted);
}

void tExcMelodicRealTime::PlayRecording(tVoiceListPitch& aVoiceList)
{
    tExcBaseFlow& lFlow = Flow();
    tExGuiState& lGUI = GUIState();
    lFlow.SetIsPlaying(piUserAnswer);
    lGUI.SetCtrlBtnEnabled(cNewQuestionButton, false);
    lGUI.SetCtrlBtnEnabled(cPlayButton, false);
    lGUI.SetCtrlBtnPlaying(cAnswerButton, true);
    lGUI.SetCtrlBtnEnabled(cThirdButton, false);
    lGUI.SetIntegerValue(egpFlowBarHighlight, -1);
    gMidiPlayer->ClearAll(true, true);
    lFlow.Clear();
    lGUI.SetBooleanValue(egpFlowControlVisible, false);
    tMngrPitch* lManager = GetManager();
    // A duration below 1 counts as no recorded sound. With sound, the manager plays the stream and
    // the method returns without using the MIDI player, whose end is reported by
    // meAudioPlaybackEnd.
    if (lManager && lManager->RecordedAudioDuration() >= 1) {
        lManager->PlayRecordedAudioStream();
        SetInfoText(Text(text::YourAnswerPlays));
        return;
    }
    // Without a recording of the sound, the tones that were heard are played.
    if (lFlow.GetHasCountInBar(false)) {
        lFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiCountInQuestion);
        gMidiPlayer->SetMetronome(true);
        gMidiPlayer->AddBarsMetro(1, aVoiceList.TimeSignature(), true);
    }
    lFlow.SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
    gMidiPlayer->SetMetronome(RealTimeFlow().GetPlayWithMetronome());
    const tVoiceItemPitchList* lPitches = PitchList();
    if (Check(lPitches, "_WARNINTERNAL_ExcMelodicRealTime.PlayData: lVoiceItemPitchList not assigned"))
        gMidiPlayer->AddMidiPitchList(*lPitches);
    lFlow.SetAutoBarPlaying(true);
    gMidiPlayer->PlayBuffer(true);
}

void tExcMelodicRealTime::Button2Function()
{
    Guarded("ExcMelodicRealTime.Button2Function", [&] {
        // Saving comes before playback and depends on a developer setting. Holding Ctrl passes
        // false to the save call, otherwise it gets true.
        if (gDeveloperSettings.GetSettingBool(tDeveloperSettingID::dsiAskSaveRecording))
            if (const tMngrPitch* lManager = GetManager())
                lManager->SaveRecordedAudioStream(!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier));
        PlayData(piUserAnswer);
    });
}

void tExcMelodicRealTime::StopQuestion(bool aByUser, bool aKeepSounding)
{
    // Tested before the base call, which may change what IsPlaying reports; the audio stream runs
    // outside the MIDI player and needs its own stop.
    if (tMngrPitch* lManager = GetManager();
        lManager && Flow().IsPlaying() == piUserAnswer && lManager->RecordedAudioStreamIsPlaying())
        lManager->StopRecordedAudioStream();
    tExcBase::StopQuestion(aByUser, aKeepSounding);
}

// The verdict

void tExcMelodicRealTime::EvaluateAnswer()
{
    SetAnswered(true);
    // Reads the latest stored result, so the answer must have been scored and entered in the
    // statistics before this method runs.
    const int lScore = Round(Stats().LastResult());
    const tAEPitch& lEvaluator = PitchEvaluator();
    if (lScore < cNearlyRight) {
        // Tested first so that 0 of 0 notes reads as no note right and not as all right. With a
        // score of 80, 8 of 8 gives the text for right but not exact, and 5 of 8 gives the counted
        // text.
        if (lEvaluator.CorrectNotes() <= 0)
            fEvaluationText = Text(text::NoNoteRight);
        else if (lEvaluator.CorrectNotes() == lEvaluator.EvaluatedNotes())
            fEvaluationText = Text(text::NotesRightNotExact);
        else
            fEvaluationText = CountedText(lEvaluator.CorrectNotes(), text::OneNoteRightOfTotal, text::NotesRightOfTotal,
                                          lEvaluator.EvaluatedNotes());
    } else {
        fEvaluationText = Text(lScore < 100 ? text::VerdictExcellent : text::VerdictPerfect);
    }
    // Whether the answer counts as correct comes from the statistics, not from the threshold that
    // chose the text.
    fCorrectAnswer = Stats().IsLastAnswerConsideredCorrect();
    UpdateQuestionProgressResult();
}

// The hints

QString tExcMelodicRealTime::ChooseRecordText(const tRecordTexts& aTexts) const
{
    // Chord symbols win over a title, and a title over the number of notes. The title is used only
    // when several parts can be answered and the voice has one.
    if (IsChordSymbolQuestion())
        return Text(aTexts.Chords);
    const tVoiceStaffPtr lQuestion = QuestionVoice();
    const tVoiceListPitch* lVoiceList = PitchVoiceList();
    if (lQuestion && lVoiceList && lVoiceList->PolyphonicAnswering() && !lQuestion->Title().isEmpty())
        return Text(aTexts.Title, lQuestion->Title());
    // A missing question voice falls back to the text for a single tone.
    return Text(lQuestion && lQuestion->Count() >= 2 ? aTexts.Many : aTexts.One);
}

QString tExcMelodicRealTime::GetRecordText() const
{
    // The sound setting chooses between singing and playing: audio input asks to sing, MIDI input
    // to play.
    return ChooseRecordText(ControlSettings().GetChecked(tControlledSetting::lsWave) ? cSingTexts : cPlayTexts);
}

QString tExcMelodicRealTime::GetReadingInfoText() const
{
    return ChooseRecordText(ControlSettings().GetChecked(tControlledSetting::lsWave) ? cReadSingTexts : cReadPlayTexts);
}

QString tExcMelodicRealTime::GetImitationQuestionText() const
{
    return ChooseRecordText(cImitationTexts);
}

QString tExcMelodicRealTime::GetCountInText() const
{
    // The complete record hint is inserted as an argument into the longer sentence, so both texts
    // must fit together in every language.
    return Text(text::CountInThenRecord, GetRecordText());
}

QString tExcMelodicRealTime::GetWaitRecordText() const
{
    return Text(text::WaitThenRecord, GetRecordText());
}

} // namespace velkora
