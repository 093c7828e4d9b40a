/*
 * Runs the cycle of asking, answering and evaluating for exercises in which the student enters
 * tones in an edit voice. NewQuestion has the generator fill a question voice and plays it, voice
 * changes arrive through ManagerEvent, and EvaluateAnswer scores the edit voice, stores the result
 * and shows the answer. The edit voice belongs at index 0 of the voice list, and many methods put
 * the index back there before they work. The answered state is copied to the instrument manager as
 * read-only, which closes the input once a question is evaluated. Control buttons, flow and timers
 * are shared state, so the order of steps within a method matters.
 */
#include "exercises/identification/ExcTonesId.h"

#include "exercises/TextIds.h"
#include "exercises/evaluators/QuestionListEvaluator.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tPlayItem;
using enum tControlledSetting;
using enum tCtrlBtnImageKind;

namespace {

// Indexes into the control buttons of GUIState(). Button2Function and Button3Function do the work
// of indexes 2 and 3, so a renumbering has to move those methods as well.
constexpr int cNewQuestionButton = 0;
constexpr int cRepeatButton = 1;
constexpr int cPlayAnswerButton = 2;
constexpr int cEvaluateButton = 3;

// Works on a copy, so the caller's properties stay as they are, and adds both flags before the
// base constructor receives them.
tExerciseProperties WithTonesIdProperties(tExerciseProperties aProperties)
{
    aProperties.Include(tExerciseProperty::epAlwaysInputSoundWhenAnswered);
    aProperties.Include(tExerciseProperty::epCanPlayTonic);
    return aProperties;
}

} // namespace

// Borrowed from the global owner and possibly null, so callers test it before use.
tMidiPlayer* tExcTonesId::Player()
{
    return gMidiPlayer.get();
}

tExcTonesId::tExcTonesId(const tExcDefine& aDefine, tExerciseProperties aProperties)
    : tExcBase(aDefine, WithTonesIdProperties(aProperties))
{
    GUIState().ButtonSetting(cRepeatButton).ImageIndex = cbiPlayQuestion;
    GUIState().ButtonSetting(cPlayAnswerButton).ImageIndex = cbiPlayAnswer;
    GUIState().ButtonSetting(cEvaluateButton).ImageIndex = cbiEvaluate;
    Flow().SetFlowTextOnSubText(true);
}

// Collaborators

tVoiceListEdit* tExcTonesId::GetVoiceList() const
{
    // Having no list yet is a normal state and gives a quiet null; a list of another class is
    // reported through Check.
    if (!VoiceList())
        return nullptr;
    auto* lList = VoiceListAs<tVoiceListEdit>();
    Check(lList, "_WARNINTERNAL_tExcTonesId.GetVoiceList: fVoiceList not tVoiceListEdit");
    return lList;
}

tMngrEditVoice* tExcTonesId::GetManager() const
{
    // As with the list, an absent manager is normal and quiet, while one of another class is
    // reported.
    if (!InstrumentManager())
        return nullptr;
    auto* lManager = ManagerAs<tMngrEditVoice>();
    Check(lManager, "_WARNINTERNAL_tExcTonesId.GetManager: Manager wrong type");
    return lManager;
}

// Hands out shared ownership, so the voice outlives its removal from the list for as long as the
// caller holds it. Null without a list.
std::shared_ptr<tVoiceEdit> tExcTonesId::EditVoice() const
{
    const tVoiceListEdit* lList = GetVoiceList();
    return lList ? lList->EditVoice() : nullptr;
}

tVoiceStaffPtr tExcTonesId::GetRelatedResultVoice(const tVoiceStaff* aVoice) const
{
    tVoiceStaffPtr lResult;
    // A given voice is asked for its own result voice; with null the edit voice is asked instead.
    if (aVoice)
        lResult = aVoice->RelatedResultVoice();
    else if (const auto lEdit = EditVoice())
        lResult = lEdit->RelatedResultVoice();
    // An empty result is in order when the exercise has no result voice or no list exists.
    // Otherwise the relation that CreateAddResultVoice sets is absent, and that is reported.
    Check(lResult || !fHasResultVoice || !VoiceList(),
          "_WARNINTERNAL_tExcTonesId.GetRelatedResultVoice: ResultVoice not assigned");
    return lResult;
}

void tExcTonesId::DoManagerAssigned()
{
    tExcBase::DoManagerAssigned();
    // A manager assigned later has not seen the earlier SetAnswered calls, so it receives the
    // current state here.
    if (tMngrEditVoice* lManager = GetManager())
        lManager->SetReadOnly(Answered());
}

void tExcTonesId::SetAnswered(bool aValue)
{
    tExcBase::SetAnswered(aValue);
    if (tMngrEditVoice* lManager = GetManager())
        lManager->SetReadOnly(aValue);
}

// The edit voice

void tExcTonesId::CheckEditVoiceIndex(const char* aCaller, bool aRepair, bool aLog)
{
    // Index 0 is where CreateAddAnswerVoice puts the answer voice. A higher index is set back with
    // aRepair and only reported without it; aLog is passed on to the reset and has no effect
    // otherwise.
    tVoiceListEdit* lList = GetVoiceList();
    if (!lList)
        return;
    Check(lList->EditVoice(), "_WARNINTERNAL_%s: CheckEditVoiceIndex EditVoice not assigned EditVoiceIndex:%d", aCaller,
          lList->EditVoiceIndex());
    // Zero is the wanted index and a negative one selects no voice, so neither is repaired.
    if (lList->EditVoiceIndex() <= 0)
        return;
    if (aRepair)
        ResetEditVoiceIndex(aCaller, aLog);
    else
        Fail("_WARNINTERNAL_%s: CheckEditVoiceIndex EditVoiceIndex:%d VoiceName:%s", aCaller, lList->EditVoiceIndex(),
             lList->Voice(lList->EditVoiceIndex()).VoiceName());
}

void tExcTonesId::ResetEditVoiceIndex(const char* aCaller, bool aLog)
{
    tVoiceListEdit* lList = GetVoiceList();
    if (!lList)
        return;
    constexpr int cChosen = 0;
    const int lCurrent = lList->EditVoiceIndex();
    // A negative index stays as it is. An index of 2, for example, is logged on request and set
    // back to 0.
    if (lCurrent >= 0 && lCurrent != cChosen) {
        // The index may lie past the end, such as 3 in a list of 3 voices, so the name is looked
        // up only when the index is below Count().
        if (aLog)
            Fail(
                "_WARNINTERNAL_tExcTonesId.ResetEditVoiceIndex: Title:%s VoiceList.EditVoiceIndex:%d (%d) VoiceName:%s",
                aCaller, lCurrent, cChosen, lCurrent < lList->Count() ? lList->Voice(lCurrent).VoiceName() : QString());
        lList->SetEditVoiceIndex(cChosen);
    }
}

// The score

std::unique_ptr<tVoiceListQuestion> tExcTonesId::CreateVoicelist()
{
    // GetVoiceList casts the list to this class, so an override has to create a tVoiceListEdit or
    // a class derived from it.
    return std::make_unique<tVoiceListEdit>(GetExerciseProperty(tExerciseProperty::epMultipleChoiceExercise));
}

void tExcTonesId::ConfigVoicelist()
{
    tExcBase::ConfigVoicelist();
    tVoiceListQuestion* lList = VoiceList();
    if (!lList)
        return;
    // The answer voice goes in at index 0 and moves the voices already there up by one: a question
    // voice at 0 ends at 1. It has to exist before the result voice, which is related to it.
    const std::shared_ptr<tVoiceEdit> lAnswer = CreateAddAnswerVoice(*lList);
    if (fHasResultVoice)
        CreateAddResultVoice(*lList, lAnswer.get());
    // The question voice came first, before there was an answer to relate it to.
    if (const tVoiceStaffPtr lQuestion = lList->QuestionVoiceFirst(); lQuestion && !lAnswer->RelatedQuestionVoice())
        lAnswer->SetRelatedVoices(*lQuestion);
}

std::shared_ptr<tVoiceEdit> tExcTonesId::CreateAddAnswerVoice(tVoiceListQuestion& aVoiceList)
{
    auto lVoice = std::make_shared<tVoiceEdit>(tVoiceRole::vrAnswer, "EditVoice(tExcTonesId)");
    // Position 0 is the one that ResetEditVoiceIndex returns to; inserting elsewhere would make
    // that repair select another voice.
    aVoiceList.Insert(0, lVoice);
    // Only an edit list can register an edit voice; in another list the voice is inserted and
    // nothing more.
    if (auto* lEditList = dynamic_cast<tVoiceListEdit*>(&aVoiceList))
        lEditList->SetEditVoice(lVoice.get());
    lVoice->SetSorted(true);
    lVoice->SetVisible(true);
    tVoiceAllowedInputTools& lTools = lVoice->AllowedTools();
    lTools.ClearStaff = true;
    lTools.Eraser = true;
    lTools.Undo = GetExerciseProperty(tExerciseProperty::epCanUndo);
    // UpdateExerciseFromExSetup empties these two sets again after the base has applied the setup.
    lTools.NoteValues = {};
    lTools.NoteTypes = {};
    return lVoice;
}

tVoiceStaffPtr tExcTonesId::CreateAddQuestionVoice(tVoiceListQuestion& aVoiceList, tVoiceEdit* aAnswerVoice)
{
    auto lVoice = std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion, "QuestionVoice(tExcTonesId)");
    aVoiceList.Add(lVoice);
    // Starts hidden, so that the staff does not give the answer away.
    lVoice->SetVisible(false);
    // Without an answer voice the relation stays open, and ConfigVoicelist makes it once the
    // answer voice exists.
    if (aAnswerVoice)
        aAnswerVoice->SetRelatedVoices(*lVoice);
    return lVoice;
}

tVoiceStaffPtr tExcTonesId::CreateAddResultVoice(tVoiceListQuestion& aVoiceList, tVoiceEdit* aAnswerVoice)
{
    auto lVoice = std::make_shared<tVoiceStaff>(tVoiceRole::vrResult, "ResultVoice(tExcTonesId)");
    aVoiceList.Add(lVoice);
    lVoice->SetVisible(false);
    lVoice->SetSorted(false);
    // AddContentsToMidiPlayer unmutes the whole list before each playing and then has to mute this
    // voice again.
    lVoice->SetMute(true);
    // This relation is how GetRelatedResultVoice finds the voice later; the list is not searched
    // for it.
    if (aAnswerVoice)
        aAnswerVoice->SetRelatedResultVoices(*lVoice);
    return lVoice;
}

void tExcTonesId::ClearVoiceList(tVoiceListQuestion* aVoiceList, bool aResetStaves, const tStaffVoiceArray& /*aKeep*/)
{
    // The result voice is emptied and kept; every other voice that is not a question or an answer goes.
    tStaffVoiceArray lKeep;
    // The list to keep is built here and the caller's is not used. Without a result voice it stays
    // empty.
    if (const tVoiceStaffPtr lResult = GetRelatedResultVoice())
        lKeep.push_back(lResult);
    tExcBase::ClearVoiceList(aVoiceList, aResetStaves, lKeep);
}

void tExcTonesId::DoIterateVoice(tVoiceEdit* aVoice, tIterateAllVoiceRoleProcedure aProcedure, bool aValue)
{
    // Setting the first tone is handled in this class and does not use aValue; the other
    // procedures go to the base.
    if (aProcedure == tIterateAllVoiceRoleProcedure::civpSetFirstTone)
        SetFirstTone(aVoice);
    else
        tExcBase::DoIterateVoice(aVoice, aProcedure, aValue);
}

void tExcTonesId::SetFirstTone(tVoiceEdit* aAnswerVoice)
{
    if (!Check(aAnswerVoice, "_WARNINTERNAL_tExcTonesId.SetFirstTone: AnswerVoice not assigned"))
        return;
    // Tests for available, not checked: the tone is stored even while the setting is off, so
    // ControlSettingChanged can show it in the middle of a question.
    if (ControlSettings().GetAvailable(lsShowFirstTone) && VoiceList())
        aAnswerVoice->SetFirstTone(VoiceList()->PlayType(), GetQuestionVoice(aAnswerVoice).get());
}

// Setup and reset

void tExcTonesId::UpdateExerciseFromExSetup()
{
    // The base applies the setup first; the index and the allowed tools are put right afterwards,
    // so that its changes do not undo them.
    tExcBase::UpdateExerciseFromExSetup();
    CheckEditVoiceIndex("tExcTonesId.UpdateExerciseFromExSetup", true, true);
    if (const auto lEdit = EditVoice()) {
        // The student enters pitches only.
        lEdit->AllowedTools().NoteValues = {};
        lEdit->AllowedTools().NoteTypes = {};
    }
}

void tExcTonesId::ResetExercise()
{
    CheckEditVoiceIndex("tExcTonesId.ResetExercise", true, true);
    tExcBase::ResetExercise();
    Guarded("tExcTonesId.ResetExercise", [&] {
        // After a reset there is nothing to repeat, play or evaluate, so a new question is the one
        // step offered.
        GUIState().SetCtrlBtnEnabled(cNewQuestionButton, true);
        for (const int lButton : {cRepeatButton, cPlayAnswerButton, cEvaluateButton})
            GUIState().SetCtrlBtnEnabled(lButton, false);
        GUIState().SetCtrlBtnFocus(cNewQuestionButton);
        if (tVoiceListEdit* lList = GetVoiceList()) {
            lList->ClearToneRanges();
            lList->Key().Reset();
            lList->SetPlayChoice(tPlayMethodFileV6::pcHarmonic);
            if (const tVoiceStaffPtr lResult = GetRelatedResultVoice())
                lResult->Clear();
            if (const auto lEdit = lList->EditVoice()) {
                // With a manager the clearing goes through it, so that it takes part in the change
                // of its edit voice; without one the voice is cleared directly.
                if (tMngrEditVoice* lManager = GetManager())
                    lManager->CheckAndClearEditVoice(lEdit.get(), true);
                else
                    lEdit->Clear(true);
            }
            if (const tVoiceStaffPtr lQuestion = lList->QuestionVoiceFirst()) {
                lQuestion->Clear();
                lQuestion->SetStaffDestStave(0);
            }
            lList->SheetParams().Staves().ResetToClef(fStaffClefSetting);
        }
        // An exercise that is not selected resets its own data and leaves the instruments and the
        // info text alone.
        if (InstrumentManager() && IsSelected()) {
            RefreshInstruments(false);
            UpdateInfoText();
        }
        // Answered and correct is the resting state: the manager is read-only and ManagerEvent
        // ignores voice changes until NewQuestion opens the input.
        SetAnswered(true);
        fCorrectAnswer = true;
    });
}

void tExcTonesId::ConfigureMidiPlayer(bool aMetronome)
{
    tExcBase::ConfigureMidiPlayer(aMetronome);
    // Any type other than tncNone turns the tonic on here; PlayData sets the value again for the
    // item it plays.
    if (tMidiPlayer* lPlayer = Player(); lPlayer && ExerciseSetup())
        lPlayer->SetPlayTonicTones(ExerciseSetup()->GetPlayTonicType() != tTonicType::tncNone);
}

// The question cycle

void tExcTonesId::NewQuestion()
{
    if (!Check(VoiceList(), "_WARNINTERNAL_tExcTonesId.NewQuestion: VoiceList not assigned"))
        return;
    tMngrEditVoice* lManager = GetManager();
    if (!Check(lManager, "_WARNINTERNAL_tExcTonesId.NewQuestion: InstrumentManager not assigned"))
        return;
    // The early returns stand before BeginUpdate, so they leave no update open. A return added
    // after this line would have to call EndUpdate itself.
    lManager->BeginUpdate();
    CheckEditVoiceIndex("tExcTonesId.NewQuestion", true, false);
    Guarded("tExcTonesId.NewQuestion", [&] {
        // Stopped first, so that the timer cannot start another question on top of this one.
        SharedRes().SetAutoNewQuestionTimerEnabled(false);
        // Has to come before MakeQuestion, which copies Answered() to the manager; otherwise the
        // new question would be read-only.
        SetAnswered(false);
        Flow().SetPlayQuestionCount(0);
        lManager->ForceEndDrag(false);
        SetShowAnswer(false);
        MakeQuestion();

        // The toolbar gets a reference note only when the question has rhythm and its first tone
        // is shown. With rest, rest, note the index is 2; in the other cases null is passed. The
        // pointer refers into the question voice, so it is used at once and not kept.
        const tNote* lReference = nullptr;
        if (ControlSettings().GetChecked(lsShowFirstTone) && GetHasRhythm())
            if (const tVoiceStaffPtr lQuestion = GetQuestionVoice()) {
                const int lIndex = lQuestion->GetFirstNonRestIndex();
                if (Check(lIndex >= 0, "_WARNINTERNAL_tExcTonesId.NewQuestion: QuestionVoice holds only rests"))
                    lReference = &(*lQuestion)[lIndex];
            }
        lManager->ResetNotetoolbarSettings(lReference, tNoteValue::nvNotSet);

        if (const auto lEdit = EditVoice())
            lEdit->SetVisible(true);
        RefreshInstruments(false);
        UpdateInfoText();
        // While the question is open, only a customized exercise can skip to the next one; for the
        // others EvaluateOpenAnswer enables the button again.
        GUIState().SetCtrlBtnEnabled(cNewQuestionButton, IsCustomizedExercise());
        GUIState().SetCtrlBtnEnabled(cEvaluateButton, false);
        // The answer to play is that of the last question, cleared now; the first tone entered offers it again.
        GUIState().SetCtrlBtnEnabled(cPlayAnswerButton, false);
        PlayData(piQuestionAsk);
        tExcBase::NewQuestion();
    });
    lManager->EndUpdate();
}

void tExcTonesId::MakeQuestion()
{
    // Captured by reference, so the message shows the step reached at the time of the failure.
    // DebugStep=3, for example, points at the base call.
    int lStep = 0;
    Guarded([&] { return QString("tExcTonesId.MakeQuestion: DebugStep=%1").arg(lStep); },
            [&] {
                lStep = 1;
                // Extra voices of the last question go before the generator writes new ones.
                ClearVoiceList(VoiceList(), true, {});
                lStep = 2;
                const tVoiceStaffPtr lQuestion = GetQuestionVoice();
                Check(lQuestion, "_ERR_tExcTonesId.MakeQuestion: QuestionVoice not assigned");
                QuestionGenerator()->GenerateNew(*lQuestion, *VoiceList());
                // The steps below read tones from the question, so an empty one is caught here.
                Check(!lQuestion->IsEmpty(), "_ERR_tExcTonesId.MakeQuestion: QuestionVoice is empty");
                lStep = 3;
                tExcBase::MakeQuestion();
                lStep = 4;
                if (tMngrEditVoice* lManager = GetManager())
                    lManager->SetReadOnly(Answered());
                lStep = 5;
                // The first tone is taken from the new question before the next pass shows it; in
                // the reverse order the pass would work with the tone of the last question.
                DoIterateAllVoiceRole(tVoiceRole::vrAnswer, tIterateAllVoiceRoleProcedure::civpSetFirstTone, false);
                lStep = 6;
                DoIterateAllVoiceRole(tVoiceRole::vrAnswer, tIterateAllVoiceRoleProcedure::civpShowFirstTone, false);
                lStep = 7;
                // Needs the generated tones for its range, so it cannot move ahead of GenerateNew.
                SetSolfegeKeyTone(lQuestion->GetHighestAndLowestTone());
            });
}

void tExcTonesId::RepeatQuestion()
{
    // After the evaluation the same button plays the correct answer, for which PlayData sets no
    // question text.
    PlayData(Answered() ? piQuestionCorrectAnswer : piQuestionAskRepeat);
}

void tExcTonesId::Button2Function()
{
    PlayData(piUserAnswer);
}

void tExcTonesId::Button3Function()
{
    EvaluateAnswer();
}

void tExcTonesId::DoPlayTonic()
{
    // The lead-in is built from the list's key, which belongs to a question, so nothing sounds
    // before one has been asked.
    if (!NoQuestionAsked())
        PlayData(piLeadIn);
}

void tExcTonesId::AutoNewQuestionTimerTimer()
{
    // NewQuestion ends a drag too, but inside its BeginUpdate; here the drag is over before that
    // update opens.
    if (tMngrEditVoice* lManager = GetManager())
        lManager->ForceEndDrag(false);
    NewQuestion();
}

// Playing

void tExcTonesId::PlayData(tPlayItem aItem)
{
    tVoiceListQuestion* lList = VoiceList();
    if (!Check(lList, "_WARNINTERNAL_tExcTonesId.PlayData: VoiceList not assigned"))
        return;
    tMidiPlayer* lPlayer = Player();
    if (!lPlayer)
        return;
    Guarded("tExcTonesId.PlayData", [&] {
        // Neither timer may start a question or a repeat while this item is being prepared;
        // StopQuestion and the evaluation deal with what follows.
        SharedRes().SetAutoNewQuestionTimerEnabled(false);
        SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
        // Recording is off during playback, so that the exercise's own sound is not taken for
        // input. StopQuestion turns it on again when lsWave is checked.
        if (tMngrEditVoice* lManager = GetManager())
            lManager->SetAudioRecordingEnabled(false);
        // The student's answer and the question each have their own button; a bare lead-in changes
        // neither.
        if (aItem == piUserAnswer) {
            GUIState().SetCtrlBtnPlaying(cPlayAnswerButton, false);
        } else if (aItem != piLeadIn) {
            GUIState().SetCtrlBtnEnabled(cRepeatButton, true);
            GUIState().SetCtrlBtnPlaying(cRepeatButton, false);
        }
        lPlayer->ClearAll();
        Flow().Clear();

        // The tonic sounds when it is asked for by itself, or with the first asking when the setup
        // wants it. A repeat, the correct answer and the student's answer come without it.
        const bool lTonic =
            aItem == piLeadIn || (aItem == piQuestionAsk && ExerciseSetup() && ExerciseSetup()->GetPlayTonic());
        lPlayer->SetPlayTonicTones(lTonic);
        lPlayer->SetMetronome(false);
        lPlayer->SetMetronomeSound(false);
        const bool lCountIn = Flow().GetHasCountInBar(false);
        // The student's answer starts at once, even when the flow has a count-in bar.
        if (aItem != piUserAnswer && (lTonic || lCountIn))
            Flow().MidiPlayerAddLeadIn(lList->TimeSignature(), aItem != piLeadIn, &lList->Key(), -1);
        if (aItem != piLeadIn) {
            // With a tonic and no count-in, the start of the question is cloned from the tonic
            // section. Otherwise its beat is read from what the player already holds, so the
            // lead-in has to be added first.
            if (lTonic && !lCountIn)
                Flow().CloneSection(tFlowSectionIdentifier::fbiShowTonicTones,
                                    tFlowSectionIdentifier::fbiQuestionPlayStart);
            else
                Flow().SetBeatFromPlayer(tFlowSectionIdentifier::fbiQuestionPlayStart);
            AddContentsToMidiPlayer(aItem);
        }
        if (aItem == piQuestionAsk || aItem == piQuestionAskRepeat)
            Flow().SetQuestionPlayText(GetQuestionPlayText());
        // Set before the buffer starts, so the flow already knows the item when the sound begins.
        Flow().SetIsPlaying(aItem);
        lPlayer->PlayBuffer(true);
    });
}

void tExcTonesId::AddContentsToMidiPlayer(tPlayItem aItem)
{
    CheckEditVoiceIndex("tExcTonesId.AddContentsToMidiPlayer", true, true);
    tVoiceListQuestion* lList = VoiceList();
    tMidiPlayer* lPlayer = Player();
    if (!lList || !lPlayer)
        return;
    // Mute flags remain from the last playing, so each voice is unmuted first and the unwanted
    // ones are muted after. For piUserAnswer the question falls silent and the edit voice sounds;
    // for piQuestionAsk it is the other way round.
    for (const tVoiceStaffPtr& lVoice : *lList)
        lVoice->SetMute(false);
    if (const tVoiceStaffPtr lResult = GetRelatedResultVoice())
        lResult->SetMute(true);
    if (aItem == piQuestionAsk || aItem == piQuestionAskRepeat || aItem == piQuestionCorrectAnswer) {
        if (const auto lEdit = EditVoice())
            lEdit->SetMute(true);
    } else if (aItem == piUserAnswer) {
        if (const tVoiceStaffPtr lQuestion = GetQuestionVoice())
            lQuestion->SetMute(true);
    }
    lPlayer->AddVoiceList(*lList, 0, -1);
}

void tExcTonesId::StopQuestion(bool aByUser, bool aKeepSounding)
{
    Guarded("tExcTonesId.StopQuestion", [&] {
        tExcBase::StopQuestion(aByUser, aKeepSounding);
        CheckEditVoiceIndex("tExcTonesId.StopQuestion", true, true);
        tMngrEditVoice* lManager = GetManager();
        // Undoes the switch-off in PlayData, provided that lsWave is checked and the exercise is
        // active.
        if (lManager)
            lManager->SetAudioRecordingEnabled(ControlSettings().GetChecked(lsWave) && IsActive());
        WaitForAnswerAfterStop(aByUser);
        GUIState().SetCtrlBtnEnabled(cRepeatButton, Flow().CheckAllowReplay());
        const auto lEdit = EditVoice();
        const bool lHasNotes = lEdit && !lEdit->IsEmpty();
        if (lManager && !ControlSettings().GetForcedOff(lsShowEvalEachQuestion))
            GUIState().SetCtrlBtnEnabled(cPlayAnswerButton, lManager->PlayTones() && lHasNotes);
        // Focus goes to the likely next step: a new question once answered, evaluation when tones
        // are entered, and a repeat when the staff is still empty.
        GUIState().SetCtrlBtnFocus(Answered() ? cNewQuestionButton : lHasNotes ? cEvaluateButton : cRepeatButton);
        UpdateInfoText();
    });
}

// The answer

void tExcTonesId::ManagerEvent(tMngrBase& aManager, tManagerEvent aEvent, const tInstMsgData& aData, int aValue)
{
    tExcBase::ManagerEvent(aManager, aEvent, aData, aValue);
    Guarded([&] { return QString("tExcTonesId.ManagerEvent: Event:%1").arg(static_cast<int>(aEvent)); },
            [&] {
                // Changes to the voice of an answered question are ignored, so they cannot start a
                // second evaluation.
                if (aEvent == tManagerEvent::meVoiceChanged && !Answered())
                    DoEditVoiceChanged();
                else if (aEvent == tManagerEvent::mePlayLeadIn)
                    DoPlayTonic();
            });
}

void tExcTonesId::DoEditVoiceChanged()
{
    CheckEditVoiceIndex("tExcTonesId.DoEditVoiceChanged", true, true);
    const auto lEdit = EditVoice();
    if (!lEdit)
        return;
    const tAutoAnswerFileV6 lAutoType = ControlSettings().AutoEvaluateType();
    // The evaluator decides whether the entry is ready for this type of automatic evaluation; if
    // not, the question stays open and just the buttons are updated.
    if (lAutoType != tAutoAnswerFileV6::aaDisabled && AnswerEvaluator()
        && AnswerEvaluator()->CheckAutoEvaluation(lAutoType, lEdit.get(), GetQuestionVoice(lEdit.get()).get())) {
        if (EvaluationForcedOff())
            // Lets the instrument's event end before the answer is taken away.
            RunQueuedForQuestion([this] { EvaluateAnswer(); });
        else
            EvaluateAnswer();
        // The evaluation, run or queued, sets the buttons itself, so the update below must not
        // follow it.
        return;
    }
    UpdateInfoText();
    // Read before the update, since the change from disabled to enabled is what moves the focus.
    const bool lHadEvaluate = GUIState().ButtonSetting(cEvaluateButton).Enabled;
    UpdateEvaluateButtons(lHadEvaluate);
}

void tExcTonesId::UpdateEvaluateButtons(bool aHadEvaluate)
{
    const auto lEdit = EditVoice();
    const bool lHasNotes = lEdit && !lEdit->IsEmpty();
    const tMngrEditVoice* lManager = GetManager();
    GUIState().SetCtrlBtnEnabled(cPlayAnswerButton, lManager && lManager->PlayTones() && lHasNotes);
    GUIState().SetCtrlBtnEnabled(cEvaluateButton, lHasNotes);
    // Focus moves only on a change. When the last tone is erased it leaves the button just
    // disabled; when the first tone enables evaluation it goes there. A further tone finds
    // aHadEvaluate true and leaves the focus where the student put it.
    if (!lHasNotes && GUIState().CtrlBtnSettings().FocusedButtonIndex == cEvaluateButton)
        GUIState().SetCtrlBtnFocus(cRepeatButton);
    else if (lHasNotes && !aHadEvaluate)
        GUIState().SetCtrlBtnFocus(cEvaluateButton);
}

void tExcTonesId::EvaluateAnswer()
{
    if (!Check(AnswerEvaluator(), "_WARNINTERNAL_tExcTonesId.EvaluateAnswer: AnswerEvaluator not assigned"))
        return;
    CheckEditVoiceIndex("tExcTonesId.EvaluateAnswer", true, true);
    // Passed by reference to EvaluateOpenAnswer, so one message covers the steps of both methods:
    // 1 to 3 here and 4 to 14 there.
    int lStep = 0;
    Guarded(
        omtException,
        [&] {
            const auto& lEvaluator = *AnswerEvaluator();
            // typeid on a reference to a polymorphic object names its actual class, so the message
            // tells which evaluator was in use.
            return QString("tExcTonesId.EvaluateAnswer: Step:%1 failed AnswerEvaluator:%2")
                .arg(lStep)
                .arg(typeid(lEvaluator).name());
        },
        [&] {
            lStep = 1;
            if (tMidiPlayer* lPlayer = Player())
                lPlayer->ClearAll();
            lStep = 2;
            Flow().PlayingStopped();
            // The time limit must not run out while the answer is being evaluated.
            SharedRes().SetAnswerTimeLimitTimerEnabled(false);
            SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
            lStep = 3;
            // Ending a drag can evaluate on its own; what it did then stands.
            if (tMngrEditVoice* lManager = GetManager())
                lManager->ForceEndDrag(true);
            // Ending the drag can come back here through DoEditVoiceChanged. Without this test the
            // same answer would reach the statistics twice.
            if (!Answered())
                EvaluateOpenAnswer(lStep);
        });
}

// The part of the evaluation that runs once for a question. It expects an evaluator, which
// EvaluateAnswer has tested, and writes its progress to aStep for the caller's message.
void tExcTonesId::EvaluateOpenAnswer(int& aStep)
{
    aStep = 4;
    // Read once, so the buttons above and the clearing at the end follow the same decision.
    const bool lForcedOff = EvaluationForcedOff();
    const auto lEdit = EditVoice();
    GUIState().SetCtrlBtnEnabled(cNewQuestionButton, true);
    GUIState().SetCtrlBtnEnabled(cRepeatButton, !lForcedOff);
    if (!lForcedOff)
        GUIState().SetCtrlBtnEnabled(cPlayAnswerButton, lEdit && !lEdit->IsEmpty());
    GUIState().SetCtrlBtnEnabled(cEvaluateButton, false);
    GUIState().SetCtrlBtnFocus(cNewQuestionButton);

    aStep = 5;
    // Without an edit voice the score is 0, which counts as wrong.
    const int lScore = lEdit ? AnswerEvaluator()->EvaluateVoice(*lEdit, *VoiceList()) : 0;
    // The score is a whole number, so 100 is correct and 99 is not.
    fCorrectAnswer = lScore > 99;
    fEvaluationText = AnswerEvaluator()->EvaluationMessage();

    aStep = 6;
    // From here on the manager is read-only and ManagerEvent ignores voice changes, so the steps
    // below can alter the score without another evaluation.
    SetAnswered(true);
    if (!Check(!SharedRes().AutoRepeatQuestionTimerEnabled(),
               "_WARNINTERNAL_tExcTonesId.EvaluateAnswer: fSharedRes.AutoRepeatQuestionTimerEnabled: true"))
        SharedRes().SetAutoRepeatQuestionTimerEnabled(false);

    aStep = 7;
    const auto* lEvaluator = EvaluatorAs<tAEQuestionList>();
    Check(lEvaluator, "AnswerEvaluator is not tAEQuestionList");
    Stats().QuestionIsNowAnswered(lEvaluator->QuestionChordID(), lEvaluator->AnswerID(), static_cast<float>(lScore));

    aStep = 8;
    UpdateInfoText();
    aStep = 9;
    ShowEvaluation();
    aStep = 10;
    QuestionAndScoreChanged();
    aStep = 11;
    SetShowAnswer(true);
    // Details go with a stored answer, so this follows QuestionIsNowAnswered. It also has to come
    // before the clearing below, because it reads the voice list.
    if (Stats().AnswerIsStored())
        Stats().StoreAnswerDetails(VoiceList(), Flow().PlayQuestionCount(), ControlSettings().UpperInstrument(),
                                   ControlSettings().LowerInstrument(), fEvaluationText);
    aStep = 12;
    // With evaluation forced off, the student is not to see the result: the answer voice is hidden
    // again and the list cleared, after the scoring and storing that needed them.
    if (lForcedOff) {
        if (lEdit)
            SetShowAnswerVoice(false, *lEdit);
        ClearVoiceList(VoiceList(), true, {});
    }
    // Comes after the clearing, so the instruments show the final state of the list.
    RefreshInstruments(true);
    aStep = 13;
    // Started near the end, so that the next question does not begin while this one is still being
    // stored and shown.
    SharedRes().SetAutoNewQuestionTimerEnabled(CheckAutoNewQuestion());
    aStep = 14;
    UpdateQuestionProgressResult();
}

// Settings

void tExcTonesId::ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI)
{
    tExcBase::ControlSettingChanged(aSetting, aUpdateGUI);
    tMngrEditVoice* lManager = GetManager();
    switch (aSetting) {
    case lsWave:
        if (lManager)
            lManager->SetAudioRecordingEnabled(ControlSettings().GetChecked(lsWave));
        break;
    case lsShowFirstTone:
        // Only shows or hides; the tone itself was stored by SetFirstTone when the question was
        // made.
        DoIterateAllVoiceRole(tVoiceRole::vrAnswer, tIterateAllVoiceRoleProcedure::civpShowFirstTone, false);
        break;
    case lsToneNaming:
        if (aUpdateGUI && !Answered())
            UpdateInfoText();
        break;
    case lsAutoAnswer:
        // The manager gets the opposite of automatic evaluation: aaDisabled gives true. With any
        // other type DoEditVoiceChanged does the evaluating, and the manager's own trigger is off.
        if (lManager)
            lManager->SetMultipleChoiceDoEvaluate(ControlSettings().AutoEvaluateType()
                                                  == tAutoAnswerFileV6::aaDisabled);
        break;
    default: break;
    }
}

} // namespace velkora
