/*
 * Carries an exercise through its states and binds its score, flow, instrument manager and shared
 * timers together. SetExerciseState hands each transition to one method: preparing makes the score
 * and hooks the timers, activating starts the input and the clock, pausing stops playback,
 * recording and the clock, and deselecting unhooks the timers. The shared resources therefore have
 * to be set before the exercise is prepared and stay until it is deselected. Events of the manager
 * come in through ManagerEvent and beats through ReceiveTiming, while delayed work is tied to
 * fQuestionLifetime so that a pause can drop it.
 */
#include "exercises/base/ExcBase.h"

#include "exercises/TextIds.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Deferred.h"
#include "instruments/managers/MngrBase.h"
#include "score/choice/MultipleChoice.h"
#include "score/lists/VoiceListQuestion.h"
#include "setup/generators/GeneratorFactory.h"
#include "sound/audio/AudioFiles.h"
#include "sound/audio/AudioOutput.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/MidiInList.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tExerciseID;
using enum tExerciseProperty;
using enum tExerciseState;
using enum tPlayItem;

namespace {

// Stands in when no host was given, so that calls through fHost need no test for null.
tSilentExerciseHost gSilentHost;

/// The kinds that score by thumbs rather than by percentages.
constexpr tExerciseSet cThumbsKinds{excChordId, excIntvalId, excIntvalComp, excChordInv, excScaleId, excIntvalSing};

} // namespace

tPlayItemSet AllowedPlayItems(tExerciseID aExerciseID)
{
    switch (aExerciseID) {
    case excNone: return {};
    case excChordId:
    case excIntvalId:
    case excChordInv:
    case excScaleId:
    case excMelodyDict:
    case excChordProg:
    case excIntvalSing: return {piQuestionAsk, piQuestionAskRepeat, piQuestionCorrectAnswer, piUserAnswer, piLeadIn};
    case excIntvalComp: return {piQuestionAsk, piMultipleChoiceOption};
    case excRhythmImit:
    case excRhythmRead: return {piQuestionRecordAnswer, piQuestionCorrectAnswer, piUserAnswer};
    case excRhythmCorr: return {piQuestionAsk, piQuestionAskVariant, piQuestionCorrectAnswer};
    case excRhythmDict: return {piQuestionAsk, piQuestionAskRepeat, piQuestionCorrectAnswer, piUserAnswer};
    case excMelodyRead:
    case excMelodyImit: return {piQuestionRecordAnswer, piQuestionCorrectAnswer, piUserAnswer, piLeadIn};
    }
    return {};
}

namespace {

tExerciseProperties WithPercentEvaluation(tExerciseID aExerciseID, tExerciseProperties aProperties)
{
    if (!cThumbsKinds.Contains(aExerciseID))
        aProperties.Include(epUsesPercentEvaluation);
    return aProperties;
}

} // namespace

// Members are initialised in the order of their declaration in the class, not of this list.
// fExerciseProperties has to stay declared before fExerciseStatistics, which reads it here.
tExcBase::tExcBase(const tExcDefine& aDefine, tExerciseProperties aProperties)
    : fExerciseID(aDefine.ExerciseID)
    , fQuestionGenerator(aDefine.QuestionGeneratorType ? aDefine.QuestionGeneratorType()
                                                       : CreateVoiceGenerator(aDefine.ExerciseID))
    , fAnswerEvaluator(aDefine.AnswerEvaluatorType ? aDefine.AnswerEvaluatorType() : nullptr)
    , fControlSettings(aDefine.ExerciseID)
    , fExerciseProperties(WithPercentEvaluation(aDefine.ExerciseID, aProperties))
    , fExerciseStatistics(aDefine.ExerciseID, fExerciseProperties.Contains(epUsesPercentEvaluation))
    , fHost(&gSilentHost)
{
    if (fExerciseProperties.Contains(epUsesPercentEvaluation))
        fExerciseOptions.Include(tExerciseOption::eoUsesPercentEvaluation);
    // The flow is made in the body, when the settings, GUI state and shared resources that its
    // links name are complete.
    const tFlowLinks lLinks{*this, fControlSettings, fGUIState, fSharedRes};
    fFlow = aDefine.FlowType ? aDefine.FlowType(lLinks, AllowedPlayItems(fExerciseID))
                             : std::make_unique<tExcNonRealTimeFlow>(lLinks, AllowedPlayItems(fExerciseID));
    Check(fFlow != nullptr, "tExcBase.Create: no flow");
}

tExcBase::~tExcBase()
{
    // Goes first, so that a language loaded meanwhile cannot call into an exercise that is being
    // taken apart.
    gProgStr.RemoveNotify(fLifetime);
    if (fManager)
        Guarded(tOSMessageType::omtExceptionInternal, "tExcBase.Destroy", [&] { fManager->UnregisterExercise(this); });
    fManager = nullptr;
    fFlow->SetInstrumentManager(nullptr);
    // Members die in reverse order of declaration, so fVoiceList goes before fFlow. Without this
    // line the flow would still hold a pointer to a freed score during its own destruction.
    fFlow->SetVoiceList(nullptr);
    fExerciseStatistics.Clear();
}

void tExcBase::Init()
{
    // The callback ends in the virtual DoLoadLanguage, which a constructor would resolve to the
    // version of its own class. fLifetime is the key by which the destructor removes the callback.
    gProgStr.AddNotifyMeOnLoad(
        fLifetime, [this] { OnLanguageLoaded(); }, "tExcBase.Create: DoLoadLanguage");
}

void tExcBase::OnLanguageLoaded()
{
    Guarded("tExcBase.DoLoadLanguage", [&] { DoLoadLanguage(); });
}

void tExcBase::DoLoadLanguage()
{
    SetCtrlBtnCaption(0, Text(text::NewQuestion));
    SetCtrlBtnCaption(1, Text(text::PlayQuestion));
    SetCtrlBtnCaption(2, Text(text::PlayMyAnswer));
    SetCtrlBtnCaption(3, Text(text::Evaluate));
}

void tExcBase::SetHost(iExerciseHost* aHost)
{
    fHost = aHost ? aHost : &gSilentHost;
}

// Selection

void tExcBase::SetExerciseState(tExerciseState aState)
{
    const tExerciseState lOld = fExerciseState;
    if (aState == lOld)
        return;
    // Set before the work, so that ExerciseState, IsSelected and IsActive already give the new
    // state to whatever runs below.
    fExerciseState = aState;
    Guarded(
        [&] {
            return OSFormat("tExcBase.SetExerciseState: ExerciseState:%s (%s)", cExerciseStateNames.Name(aState),
                            cExerciseStateNames.Name(lOld));
        },
        [&] {
            switch (aState) {
            case esNotSelected:
                // The way out leads through esSelectedPaused, so that DoPauseExercise has dealt
                // with playback and recording before the exercise is deselected.
                Check(lOld == esSelectedPaused,
                      "_WARNINTERNAL_tExcBase.SetExerciseState: you cannot go directly from Active to NonActive");
                DoDeselectExercise();
                break;
            case esSelectedPaused:
                if (lOld == esNotSelected)
                    DoPrepareExercise();
                else
                    DoPauseExercise();
                break;
            case esSelectedActive: DoActivateExercise(); break;
            }
        });
}

void tExcBase::SetSharedRessources(tExerciseSharedRessources* aSharedRessources)
{
    fSharedRes.SetSharedRessource(aSharedRessources);
    if (aSharedRessources && fTimerIntervalsPending)
        ApplyTimerIntervals();
}

void tExcBase::DoPrepareExercise()
{
    Guarded("tExcBase.DoPrepareExercise", [&](int& aStep) {
        // Made at the first preparation and kept when the exercise is deselected, so a later
        // selection finds the old score. It is configured before the flow sees it.
        if (!fVoiceList) {
            fVoiceList = CreateVoicelist();
            Check(fVoiceList != nullptr, "tExcBase.DoPrepareExercise: CreateVoicelist made no score");
            ConfigVoicelist();
            fFlow->SetVoiceList(fVoiceList.get());
        }
        aStep = 2;
        // Comes after the score is made, because a manager assigned in answer is registered with
        // fVoiceList.get() in SetInstrumentManager.
        if (auto* lShared = fSharedRes.SharedRessource())
            Fire(lShared->OnAssignManager, *this);
        fGUIState.SetBooleanValue(egpSolfegeReduceHeight, GetExerciseProperty(epUsesSmallSolfegeKeyboard));
        fGUIState.SetStringValue(egpInfoText, gProgStr.ExerciseName(fExerciseID));
        fGUIState.SetStringValue(egpInfoTextSub, Text(text::PressToBegin, Text(text::NewQuestion)));
        if (auto* lShared = fSharedRes.SharedRessource()) {
            // The timers belong to the shared resources, not to this exercise. The handlers
            // capture the exercise, which is why DoDeselectExercise sets them back to null.
            lShared->AutoRepeatQuestionTimer().OnTimer = [this] { Timer_AutoRepeatQuestionTimer(); };
            lShared->AnswerTimeLimitTimer().OnTimer = [this, lShared] {
                Timer_QuestionTimeLimitEvent(&lShared->AnswerTimeLimitTimer());
            };
        }
        fVoiceList->SetAllAutoCalcNotesStave(true);
        aStep = 3;
        if (gAudioOutput) {
            gAudioOutput->ClearCache();
            tAudioFiles::PreloadSound(tAudioFileId::afiCorrect);
            tAudioFiles::PreloadSound(tAudioFileId::afiWrong);
        }
        aStep = 4;
        SendMidiProgramChanges();
    });
}

void tExcBase::DoActivateExercise()
{
    if (!Check(fVoiceList, "_WARNINTERNAL_tExcBase.DoActivateExercise: VoiceList not assigned"))
        return;
    Guarded("tExcBase.DoActivateExercise: error initializing exercise setup", [&] {
        RefreshInstruments(false);
        ConfigureMidiPlayer(true);
        if (gMidiPlayer)
            gMidiPlayer->SetTempo(GetTempo(false), fVoiceList->TimeSignature().GetTempoBaseBeat());
        // Tries the button that had the focus last, then button 0, then button 1. If button 3 had
        // it and cannot take it now, button 0 gets it, and button 1 only when 0 refuses too.
        if (!fGUIState.SetCtrlBtnFocus(fGUIState.CtrlBtnSettings().FocusedButtonIndex) && !fGUIState.SetCtrlBtnFocus(0))
            fGUIState.SetCtrlBtnFocus(1);
    });
    Guarded("tExcBase.DoActivateExercise: error sending midi program changes", [&] {
        SendMidiProgramChanges();
        if (gMidi)
            gMidi->Input().ClearNotesOn();
    });
    Guarded("tExcBase.DoActivateExercise: error starting audio recording", [&] {
        if (fControlSettings.GetChecked(lsWave))
            fHost->SetWaveRecording(true, false);
    });
    // The host is told in both cases, the GUI state only when MIDI input is on; DoPauseExercise
    // lowers that state again if gMidiInIndex is set.
    const bool lMidiIn = fControlSettings.GetChecked(lsMidiIn);
    Guarded("tExcBase.DoActivateExercise: error setting GUIState[egpMidiInEnabled]: true", [&] {
        if (lMidiIn)
            fGUIState.SetBooleanValue(egpMidiInEnabled, true);
    });
    fHost->SetMidiInEnabled(lMidiIn);
    Guarded("tExcBase.DoActivateExercise: error finalizing exercise setup", [&] { TimeStart(); });
}

void tExcBase::DoPauseExercise()
{
    DropQueuedWork();
    Guarded("tExcBase.DoPauseExercise: error stopping question", [&] {
        if (fGUIState.GetIntegerValue(egpPlayingButtonIndex) >= 0)
            StopQuestion(false, false);
    });
    if (fSharedRes.SharedRessource()) {
        // Follows StopQuestion on purpose, since a question that stops sounding may start its
        // automatic repeat.
        fSharedRes.SetAutoNewQuestionTimerEnabled(false);
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        // In a lesson the time limit goes on counting while paused.
        if (IsCustomizedExercise())
            fSharedRes.SetAnswerTimeLimitTimerEnabled(false);
    }
    TimeStop();
    Guarded("tExcBase.DoPauseExercise: error stopping audio recording", [&] {
        // Asks the input itself and not the lsWave setting, which may have changed since the
        // recording began.
        if (gAudioInput && gAudioInput->IsRecording()) {
            fHost->SetWaveRecording(false, false);
            if (auto* lEditor = ManagerAs<tMngrEditVoice>())
                lEditor->ForceEndDrag(false);
        }
    });
    // gMidiInIndex holds the ordinal of the exercise that has the MIDI input, and 0 for none. Only
    // the GUI state is lowered here; the input itself is stopped in DoDeselectExercise.
    if (gMidiInIndex >= 1) {
        Check(gMidiInIndex == Ordinal(fExerciseID),
              "_WARNINTERNAL_tExcBase.DoPauseExercise: Wrong value of gMidiInIndex");
        Guarded("tExcBase.DoPauseExercise: error setting GUIState[egpMidiInEnabled]: false",
                [&] { fGUIState.SetBooleanValue(egpMidiInEnabled, false); });
    }
}

// Relies on the pause before it, which leaves the time limit of a lesson running, so that an
// enabled timer still tells here of a question under a limit.
void tExcBase::DoDeselectExercise()
{
    // An open question of a lesson under a time limit is scored with what was entered.
    if (!IsCustomizedExercise() && fSharedRes.AnswerTimeLimitTimerEnabled() && !fAnswered)
        EvaluateAnswer();
    // Follows the evaluation, so that what it queued is dropped as well.
    DropQueuedWork();
    if (fSharedRes.SharedRessource()) {
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
        fSharedRes.SetAnswerTimeLimitTimerEnabled(false);
        // The evaluation may have armed it, and it must not ask a question of an exercise that is gone.
        fSharedRes.SetAutoNewQuestionTimerEnabled(false);
        tExerciseSharedRessources& lShared = *fSharedRes.SharedRessource();
        lShared.AutoRepeatQuestionTimer().OnTimer = nullptr;
        lShared.AnswerTimeLimitTimer().OnTimer = nullptr;
    }
    if (gMidiInIndex >= 1) {
        if (gMidi)
            gMidi->Input().Stop();
        gMidiInIndex = 0;
    }
    fGUIState.SetFlowTimeSignature(nullptr);
    SetPlayCursorEnabled(false);
    // What ran above, an answer evaluated with a drag ended say, may count as the user's activity and start the clock
    // again; an exercise that leaves keeps none running, for its timer is gone with the shared resources.
    TimeStop();
}

std::unique_ptr<tVoiceListQuestion> tExcBase::CreateVoicelist()
{
    Fail("tExcBase.CreateVoicelist: abstract");
    return nullptr;
}

// ConfigAVoicelist takes the score as an argument, so a kind can have it set up another score
// before handing that to ReplaceVoiceList, which configures nothing itself.
void tExcBase::ConfigVoicelist()
{
    if (fVoiceList)
        ConfigAVoicelist(*fVoiceList);
}

std::unique_ptr<tVoiceListQuestion> tExcBase::ReplaceVoiceList(std::unique_ptr<tVoiceListQuestion> aVoiceList)
{
    // After the swap aVoiceList holds the old score, which lives until the caller lets the result
    // go. The flow and the manager are thus moved to the new one while the old still exists. A
    // null score is passed on to them as null.
    std::swap(fVoiceList, aVoiceList);
    fFlow->SetVoiceList(fVoiceList.get());
    if (fManager)
        fManager->SetVoiceList(fVoiceList.get());
    // Only a time signature that is already set is replaced; DoDeselectExercise sets it to null,
    // and then it stays null here.
    if (fGUIState.FlowTimeSignature())
        fGUIState.SetFlowTimeSignature(fVoiceList ? &fVoiceList->TimeSignature() : nullptr);
    return aVoiceList;
}

// The manager

void tExcBase::SetInstrumentManager(tMngrBase* aManager)
{
    if (aManager == fManager)
        return;
    // Runs while fManager still names the old manager, so an event that it sends on leaving passes
    // the check in ManagerEvent. For the same reason the new one is stored before it is
    // registered.
    if (fManager)
        fManager->UnregisterExercise(this);
    fManager = aManager;
    if (fManager) {
        // The manager reports itself only by calling; `OnManagerEvent` names it.
        tMngrBase* lManager = fManager;
        // The captured pointer stays that of this registration even when fManager moves on, so a
        // late call from a replaced manager is recognised and refused.
        fManager->RegisterExercise(
            this,
            [this, lManager](tManagerEvent aEvent, const tInstMsgData& aData, int aValue) {
                ManagerEvent(*lManager, aEvent, aData, aValue);
            },
            fVoiceList.get());
        DoManagerAssigned();
    } else
        fFlow->SetInstrumentManager(nullptr);
}

void tExcBase::DoManagerAssigned()
{
    fFlow->SetInstrumentManager(fManager);
    if (auto* lEditor = ManagerAs<tMngrEditVoice>())
        lEditor->SetToneInsertion(fWantedToneInsertion);
}

void tExcBase::ManagerEvent(tMngrBase& aManager, tManagerEvent aEvent, const tInstMsgData& aData, int /*aValue*/)
{
    if (!Check(&aManager == fManager,
               "_WARNINTERNAL_tExcBase.ManagerEvent: Received an event from unregistered manager"))
        return;
    switch (aEvent) {
    case tManagerEvent::meManagerUnregister:
        // The manager is leaving by its own account, so both pointers are just cleared and
        // UnregisterExercise is not called.
        fManager = nullptr;
        fFlow->SetInstrumentManager(nullptr);
        break;
    case tManagerEvent::meVoiceChanged:
    case tManagerEvent::meUserIsActive: UserShowedActivity(); break;
    case tManagerEvent::meRequestEvaluate:
        if (const tMultipleChoiceOption* lOption = aData.Option())
            DoMultipleChoiceClick(*lOption);
        else
            Fail("_WARNINTERNAL_tExcBase.ManagerEvent: aDataObject not tMultipleChoiceOption");
        break;
    case tManagerEvent::meDragStart:
        if (!fAnswered)
            fGUIState.SetStringValue(egpInfoTextSubTmp, Text(text::DragHint));
        break;
    case tManagerEvent::meDragStop: fGUIState.SetStringValue(egpInfoTextSubTmp, {}); break;
    default: break;
    }
}

void tExcBase::ReceiveTiming(const tPlayerCallbackData& aData, int aTimeStamp)
{
    fFlow->HeartBeat(aTimeStamp, aData.BarNum, aData.BeatsInBar, aData.CurrentBeat, aData.CurrentTicks);
}

bool tExcBase::GetHasLeadInBars() const
{
    return fFlow->GetHasCountInBar(false) || fFlow->HasTonicLeadIn();
}

void tExcBase::DoMultipleChoiceClick(const tMultipleChoiceOption& /*aOption*/)
{
    // Which option was clicked does not matter here: the click scores the whole answer.
    // EvaluateAnswer is virtual, so a kind's own evaluation runs.
    EvaluateAnswer();
}

void tExcBase::RunQueuedForQuestion(tRefProc aWork)
{
    // Tied to fQuestionLifetime, which DropQueuedWork renews, and not to fLifetime, under which
    // the language callback is registered.
    RunQueued(fQuestionLifetime, std::move(aWork));
}

// What every kind must give

void tExcBase::AutoNewQuestionTimerTimer()
{
    Fail("tExcBase.AutoNewQuestionTimerTimer: abstract");
}

void tExcBase::RepeatQuestion()
{
    Fail("tExcBase.RepeatQuestion: abstract");
}

void tExcBase::Button2Function()
{
    Fail("tExcBase.Button2Function: abstract");
}

void tExcBase::Button3Function()
{
    Fail("tExcBase.Button3Function: abstract");
}

void tExcBase::SetShowAnswer(bool /*aValue*/)
{
    Fail("_WARNINTERNAL_tExcBase.SetShowAnswer: SetShowAnswer not implemented in exercise");
}

void tExcBase::SetShowAnswerVoice(bool /*aValue*/, tVoiceStaff& /*aVoice*/)
{
    Fail("_WARNINTERNAL_tExcBase.SetShowAnswerVoice: not implemented in exercise");
}

void tExcBase::SetMaxPlayQuestion(int aCount)
{
    fControlSettings.SetIntegerValue(lsMaxPlayQuestion, aCount);
    fFlow->UpdatePlayQuestionLimitText();
}

int tExcBase::MaxPlayQuestion() const
{
    return fControlSettings.GetIntegerValue(lsMaxPlayQuestion);
}

int tExcBase::AnswerTimeLimit() const
{
    return fControlSettings.GetIntegerValue(lsAnswerTimeLimit);
}

void tExcBase::SetAnswerTimeLimit(int aSeconds)
{
    fControlSettings.SetIntegerValue(lsAnswerTimeLimit, aSeconds);
    // A running countdown starts over with the full new limit: with 12 of 30 seconds left, setting
    // 20 gives 20, and setting 0 stops the timer. Without a running countdown the setting and the
    // text change, and no timer is started.
    if (fSharedRes.AnswerTimeLimitTimerEnabled()) {
        if (aSeconds > 0)
            fSharedRes.SharedRessource()->AnswerSecondsLeft = aSeconds;
        else
            fSharedRes.SetAnswerTimeLimitTimerEnabled(false);
    }
    UpdateTimeLimitText();
}

} // namespace velkora
