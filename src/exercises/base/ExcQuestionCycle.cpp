// What every kind shares of running questions: applying a lesson or a setup, asking, counting, tempo, showing the
// verdict, the question progress, the info texts, the exercise's side of the shared timers and the MIDI player.

#include "courses/model/CourseLesson.h"
#include "exercises/TextIds.h"
#include "exercises/base/ExcBase.h"
#include "exercises/flows/ExcRealTimeFlow.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrBase.h"
#include "score/lists/VoiceListQuestion.h"
#include "score/lists/VoiceListRealTime.h"
#include "score/voice/UpdateScope.h"
#include "setup/generators/melody/MelodyExercise.h"
#include "setup/generators/rhythm/RhythmExercise.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setup/model/ScoreLibExSetup.h"
#include "sound/audio/AudioFiles.h"
#include "sound/midi/MidiDevices.h"
#include "sound/midi/MidiOutList.h"
#include "sound/player/MidiPlayer.h"
#include "sound/profiles/Profiles.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"
#include "users/settings/UserSettings.h"

namespace velkora {

using enum tExerciseID;
using enum tExerciseProperty;

namespace {

/// The kinds whose lessons may choose their questions adaptively.
constexpr tExerciseSet cAdaptiveKinds{excChordId, excIntvalId, excChordInv, excScaleId, excChordProg};

// Returns null when LoginUser() gives no user, so each caller tests the pointer and falls back to
// the program settings or a default.
tUserPreferences* Preferences()
{
    tLoginUser* lUser = LoginUser();
    return lUser ? &lUser->Preferences : nullptr;
}

} // namespace

// Choosing what runs

void tExcBase::SetLesson(const tCourseLessonPtr& aLesson)
{
    // The setup is taken over before the equality test. Setting the same lesson again therefore
    // puts back a setup that ResetExercise dropped, but leaves the statistics and control settings
    // as they are. With a null lesson both pointers become null and the statistics keep their
    // earlier values.
    Guarded("tExcBase.SetLesson", [&] {
        fExerciseSetup = aLesson ? aLesson->ExSetup() : nullptr;
        if (aLesson == fCurrentLesson)
            return;
        fCurrentLesson = aLesson;
        if (!aLesson)
            return;
        tSaveResultOptions lOptions;
        if (aLesson->HasOption(loStoreVoicesInResult))
            lOptions.Include(tSaveResultOption::sroIncludeVoiceList);
        fExerciseStatistics.SetLessonValues(aLesson->QuestionCount(), aLesson->SupplementalCount(),
                                            static_cast<float>(aLesson->CorrectLevel()),
                                            static_cast<float>(aLesson->FailLevel()), lOptions);
        // Both must hold: the lesson asks for adaptive questions and the kind is in
        // cAdaptiveKinds. SetCustomExSetup has no lesson to ask and goes by the kind alone.
        fAdaptiveQuestions = aLesson->HasOption(loAdaptiveQuestions) && cAdaptiveKinds.Contains(fExerciseID);
        UpdateExerciseFromExSetup();
    });
}

// The counterpart of SetLesson for a setup without a lesson: no supplemental questions, no save
// options, and fixed levels of 90 for correct and 50 for fail. A null setup gives a question count
// of 0, and UpdateExerciseFromExSetup then warns and leaves the control settings as they were.
void tExcBase::SetCustomExSetup(const tExSetupPtr& aSetup)
{
    fCurrentLesson = nullptr;
    fExerciseStatistics.SetLessonValues(aSetup ? aSetup->QuestionCount() : 0, 0, 90, 50, {});
    fAdaptiveQuestions = cAdaptiveKinds.Contains(fExerciseID);
    fExerciseSetup = aSetup;
    UpdateExerciseFromExSetup();
}

void tExcBase::SetExampleMode(bool aValue, const QString& /*aCaller*/)
{
    Guarded("tExcBase.SetExampleMode", [&] {
        if (fQuestionGenerator)
            fQuestionGenerator->SetExampleMode(aValue);
    });
}

// Hands the setup to the voice list, flow, generator and evaluator, then rebuilds fControlSettings
// from it. The permissions come first because every later step asks them whether the student may
// change a setting; only then are stored values laid over the setup's own.
void tExcBase::UpdateExerciseFromExSetup()
{
    if (!Check(fExerciseSetup,
               "_WARNINTERNAL_tExcBase.UpdateExerciseFromExSetup: fExerciseSetup not tExSetupBaseLegacy"))
        return;
    tExSetupBaseLegacy& lSetup = *fExerciseSetup;
    Guarded("tExcBase.UpdateExerciseFromExSetup", [&] {
        if (fVoiceList) {
            if (GetExerciseProperty(epEstimatesSolfegeKeyboardSize))
                fVoiceList->SolfegeSettings() = lSetup.EstimateSolfegeKeyboardSettings();
            else
                fVoiceList->SolfegeSettings().Clear();
        }
        // The flow's lead-in flag and the key's tonic type come from the same GetPlayTonic() and
        // must agree: UpdateGuiFromExSetup later reads only the tonic type to decide whether the
        // tonic can be played.
        fFlow->SetHasTonicLeadIn(lSetup.GetPlayTonic());
        if (fVoiceList)
            fVoiceList->Key().SetTonicType(lSetup.GetPlayTonic() ? lSetup.PlayTonicTypeResolved()
                                                                 : tTonicType::tncNone);
        if (fQuestionGenerator)
            fQuestionGenerator->SetExerciseSetup(fExerciseSetup);
        if (fAnswerEvaluator)
            fAnswerEvaluator->Init(fExerciseSetup);

        // Must run before the loop and the integer settings below, which read the enabled set that
        // these two calls establish.
        fControlSettings.Assign(lSetup.Permissions(), true);
        fControlSettings.ApplyForcedPermissions();

        // What the student may change comes from the program settings, else from the preferences, else off.
        const tUserPreferences* lPreferences = Preferences();
        for (const tControlledSetting lSetting : cAllControlledSettings) {
            // Settings the student may not change keep what the setup dictates. Integer settings
            // are skipped here because they get numbers further down, not a checked state.
            if (!fControlSettings.EnabledSet().Contains(lSetting) || cIntegerSettings.Contains(lSetting))
                continue;
            // The optional keeps "nothing stored" apart from a stored false. A false in the
            // program settings therefore wins over a true in the preferences, and the preferences
            // count only when the program settings have no entry.
            std::optional<bool> lChecked;
            if (gSettings)
                lChecked = gSettings->GetControlledSettingBool(lSetting, fExerciseID);
            if (!lChecked && lPreferences)
                lChecked = lPreferences->GetControlledSettingBool(lSetting);
            fControlSettings.SetChecked(lSetting, lChecked.value_or(false));
        }
        if (lPreferences)
            fControlSettings.UpdateInstruments(lPreferences->GetTabletGUIorder(fExerciseID));
        else
            fControlSettings.UpdateInstruments(tGUIelementOrder(fExerciseID));

        // Without gSettings lProgramValue yields 0, so a setting the student may change is then
        // set to 0 rather than left at the setup's value.
        const auto lMayChange = [&](tControlledSetting aSetting) { return fControlSettings.GetEnabled(aSetting); };
        const auto lProgramValue = [&](tControlledSetting aSetting) {
            return gSettings ? gSettings->GetControlledSettingInt(aSetting, fExerciseID) : 0;
        };
        if (lMayChange(lsAutoAnswer) && lPreferences)
            fControlSettings.SetIntegerValue(lsAutoAnswer, Ordinal(lPreferences->GetAutoEvaluate(fExerciseID)));
        for (const tControlledSetting lSetting : {lsToneNaming, lsMaxPlayQuestion, lsAnswerTimeLimit})
            if (lMayChange(lSetting))
                fControlSettings.SetIntegerValue(lSetting, lProgramValue(lSetting));
        // The permission is that of the replay setting itself, while the value written is its
        // delay. The new-question block below works the same way for its delay and threshold.
        if (lMayChange(lsAutoReplayQuestion))
            fControlSettings.SetIntegerValue(lsAutoReplayQuestionDelay, lProgramValue(lsAutoReplayQuestionDelay));
        // The type and delay are kept per exercise in the program settings, but the threshold
        // comes from the user's preferences. With nobody logged in the threshold is not touched.
        if (lMayChange(lsAutoNewQuestion)) {
            fControlSettings.SetIntegerValue(lsAutoNewQuestion, lProgramValue(lsAutoNewQuestion));
            fControlSettings.SetIntegerValue(lsAutoNewQuestionDelay, lProgramValue(lsAutoNewQuestionDelay));
            if (lPreferences)
                fControlSettings.SetIntegerValue(
                    lsAutoNewQuestionThreshold,
                    lPreferences->GetOptionInt(tUserSettingInteger::usiAutoNewQuestionThreshold));
        }
        if (lMayChange(lsTransposingInstrument))
            fControlSettings.SetIntegerValue(lsTransposingInstrument, lProgramValue(lsTransposingInstrument));
        // Decided by the articulation itself and not by GetEnabled: only a setup that says
        // naUserChoice lets the stored value in.
        if (fControlSettings.NoteArticulation() == tNoteArticulationFileV6::naUserChoice)
            fControlSettings.SetIntegerValue(lsNoteArticulation, lProgramValue(lsNoteArticulation));
    });
    // These follow the program settings even when a step above failed.
    if (fControlSettings.GetEnabled(lsMetronome) && gSettings)
        fControlSettings.SetMetronomeClickType(gSettings->D.MetronomeClickType);
    // Where the student may switch the count-in, its shape is fixed: one bar, before both question
    // and answer.
    if (fControlSettings.GetEnabled(lsPlayCountIn)) {
        fControlSettings.SetIntegerValue(lsCountInBars, 1);
        fControlSettings.SetIntegerValue(lsCountInPos, Ordinal(tCountInPositionFileV71::cipQuestionAndAnswer));
    }
    // Has to come last, since it turns the delays stored above into timer intervals.
    ApplyTimerIntervals();
}

void tExcBase::ApplyTimerIntervals()
{
    // The options screen writes a changed delay to the timers themselves; this is only where a setup starts from.
    tExerciseSharedRessources* lShared = fSharedRes.SharedRessource();
    // Only the selected exercise holds the shared timers. The flag records that the intervals
    // could not be written yet, and a later call that finds the timers clears it.
    fTimerIntervalsPending = lShared == nullptr;
    if (lShared) {
        // Turns the delay from seconds into milliseconds and adds one, so that the interval is
        // never 0 for a delay of 0: 0 gives 1, and 3 gives 3001.
        if (fControlSettings.GetAvailable(lsAutoNewQuestionDelay))
            lShared->AutoNewQuestionTimer().SetInterval(fControlSettings.AutoNewQuestionDelay() * 1000 + 1);
        if (fControlSettings.GetAvailable(lsAutoReplayQuestionDelay))
            lShared->AutoRepeatQuestionTimer().SetInterval(fControlSettings.AutoReplayQuestionDelay() * 1000 + 1);
    }
}

// Copies what the setup decided into fGUIState and, for kinds that present a question on show,
// starts the first one. The control settings and the key must already be up to date from
// UpdateExerciseFromExSetup.
void tExcBase::UpdateGuiFromExSetup()
{
    fGUIState.SetBooleanValue(egpCanPlayTonic, fVoiceList && fVoiceList->Key().TonicType() != tTonicType::tncNone);
    if (IsSelected())
        QuestionAndScoreChanged();
    // The totals are written only before the first question. Writing them later would bring back
    // the supplemental count that UpdateQuestionProgressResult sets to 0 once the last question is
    // answered.
    if (NoQuestionAsked()) {
        fGUIState.SetIntegerValue(egpQuestionProgSupplQuestions, fExerciseStatistics.SupplementalQuestions());
        fGUIState.SetIntegerValue(egpQuestionProgFixedQuestions, fExerciseStatistics.QuestionsInLesson());
    }
    fGUIState.SetIntegerValue(egpStaffZoom, StaffZoom());
    if (fGUIState.IsVisible(tVisibleElement::ewBarLights, false))
        fGUIState.SetBooleanValue(egpFlowBarIsTone, !GetHasRhythm());
    // NoQuestionAsked() keeps a second call from replacing a question that is already running. An
    // instruction lesson does not start by itself.
    if (GetExerciseProperty(epPresentQuestionOnShow) && NoQuestionAsked()
        && !(fCurrentLesson && fCurrentLesson->HasOption(loInstructionLesson))) {
        Check(!(fQuestionGenerator && fQuestionGenerator->ExampleMode()),
              "_WARNINTERNAL_tExcBase.UpdateGuiFromExSetup: NewQuestion called in ExampleMode");
        NewQuestion();
    }
}

// Brings the exercise back to the state before its first question but leaves fCurrentLesson alone.
// The setup is dropped, so SetLesson or SetCustomExSetup has to supply one again before SetTempo
// accepts a tempo.
void tExcBase::ResetExercise()
{
    Guarded("tExcBase.ResetExercise", [&] {
        DropQueuedWork();
        // Read before Clear() so that the clock can be started again afterwards if it was running.
        // That restart happens only for the selected exercise.
        const bool lWasTiming = fExerciseStatistics.IsTiming();
        fExerciseStatistics.Clear();
        fGUIState.NotifyGUI(egpQuestionProgReset);
        fGUIState.NotifyGUI(egpStopPlaying);
        if (IsSelected()) {
            QuestionAndScoreChanged();
            if (lWasTiming)
                TimeStart();
        }
        fGUIState.SetIntegerValue(egpThumpsUpDown, 0);
        SetCtrlBtnCaption(0, Text(text::NewQuestion));
        fExerciseSetup = nullptr;
        if (fQuestionGenerator)
            fQuestionGenerator->Reset();
    });
    // Stands outside the guarded block so that it runs whatever happens in there. GetTempo honours
    // only values above 0, so -1 means the user has chosen no tempo.
    fUserModifiedTempo = -1;
}

bool tExcBase::GetHasRhythm() const
{
    // Before the first question only the setup can answer, and "sometimes" counts as having
    // rhythm. Once a question is asked its own time signature decides, so the answer can change
    // from true to false with the first question.
    if (NoQuestionAsked()) {
        if (!fExerciseSetup)
            return false;
        const tExSetupRhythmType lRhythm = fExerciseSetup->GetHasRhythm();
        return lRhythm == tExSetupRhythmType::ertRhythmSomeTimes || lRhythm == tExSetupRhythmType::ertRhythmAlways;
    }
    return fVoiceList && fVoiceList->TimeSignature().HasRhythm();
}

void tExcBase::UpdateRhythmSettings()
{
    // Fits the count-in, metronome and bar lights to whether there is rhythm. MakeQuestion repeats
    // this per question for the three melody kinds named there.
    const bool lRhythm = GetHasRhythm();
    if (!lRhythm)
        fControlSettings.SetChecked(lsPlayCountIn, false);
    else if (fControlSettings.GetEnabled(lsPlayCountIn)) {
        // With nothing stored the count-in comes on here, whereas the general loop in
        // UpdateExerciseFromExSetup falls back to off.
        const std::optional<bool> lStored =
            gSettings ? gSettings->GetControlledSettingBool(lsPlayCountIn, fExerciseID) : std::nullopt;
        fControlSettings.SetChecked(lsPlayCountIn, lStored.value_or(true));
    }
    if (fControlSettings.GetSupported(lsMetronome))
        fControlSettings.SetAvailable(lsMetronome, lRhythm);
    // Read after the metronome's own availability was updated above, because the count-in and
    // playing with metronome are available only together with it.
    const bool lMetronome = fControlSettings.GetAvailable(lsMetronome);
    for (const tControlledSetting lSetting : {lsPlayCountIn, lsPlayQuestionWithMetro})
        if (fControlSettings.GetSupported(lSetting))
            fControlSettings.SetAvailable(lSetting, lMetronome);
    if (fGUIState.IsVisible(tVisibleElement::ewBarLights, false))
        fGUIState.SetBooleanValue(egpFlowBarIsTone, !lRhythm);
}

// Tempo

int tExcBase::GetTempo(bool aIgnoreUser) const
{
    // The user's tempo overrides the generator's only while the generator has a setup and a tempo.
    // With a user tempo of 90 and a generator tempo of 110, GetTempo(false) gives 90 and
    // GetTempo(true) gives 110. Otherwise the metronome speed applies, or 120 without settings.
    if (fQuestionGenerator && fQuestionGenerator->GetExerciseSetup() && fQuestionGenerator->HasTempo()) {
        if (fUserModifiedTempo > 0 && !aIgnoreUser)
            return fUserModifiedTempo;
        return fQuestionGenerator->GetTempo();
    }
    return gSettings ? gSettings->D.MetronomeSpeed : 120;
}

void tExcBase::SetTempo(int aTempo)
{
    // Refuses a tempo when there is no setup or the setup has no tempo, and leaves
    // fUserModifiedTempo as it was.
    if (!fExerciseSetup || fExerciseSetup->TempoControl() == tExSetupTempoControl::tclNoTempo) {
        Fail("_WARNINTERNAL_tExcBase.SetTempo: tclNoTempo");
        return;
    }
    fUserModifiedTempo = aTempo;
    // In a customized exercise with a fixed tempo the new value is also written into the setup, so
    // it outlives the reset of fUserModifiedTempo for as long as that setup is used. Other cases
    // keep it only in the field.
    if (IsCustomizedExercise() && fExerciseSetup->TempoControl() == tExSetupTempoControl::tclFixedTempo)
        if (auto* lScoreLib = dynamic_cast<tScoreLibExSetup*>(fExerciseSetup.get()))
            lScoreLib->SetTempoFixed(aTempo);
}

// Question cycle

void tExcBase::MakeQuestion()
{
    // What was queued for the question before belongs to it alone.
    DropQueuedWork();
    // Set to 0 first, so that a missing question voice does not leave the bar count of the
    // question before in the flow. The question voice is hidden at this point.
    if (!fNewExerciseMode) {
        fFlow->SetBarsInQuestion(0);
        if (tVoiceStaffPtr lQuestion = fVoiceList ? fVoiceList->QuestionVoiceFirst() : nullptr) {
            lQuestion->SetVisible(false);
            fFlow->SetBarsInQuestion(lQuestion->BarCount());
        }
    }
    UpdateStaffOptions();
    // Counts the question before the progress display is told which one is selected. That index
    // starts at 0, so the first question asked gives 0.
    fExerciseStatistics.QuestionIsNowAsked(IsCustomizedExercise());
    fGUIState.SetIntegerValue(egpQuestionProgSelected, fExerciseStatistics.QuestionsAsked() - 1);
    // Runs after the question was counted, because GetHasRhythm goes by the setup until a question
    // has been asked and by the question's time signature from then on.
    if (fExerciseID == excMelodyDict || fExerciseID == excMelodyRead || fExerciseID == excMelodyImit)
        UpdateRhythmSettings();
    // The user's tempo is dropped only if the generator's tempo changed, so it carries over
    // between questions of the same tempo. The reset must precede GetTempo(false), which would
    // otherwise still return the user's value.
    if (fExerciseSetup && fExerciseSetup->TempoControl() == tExSetupTempoControl::tclQuestionTempo) {
        if (fQuestionGenerator && fQuestionGenerator->TempoChanged())
            fUserModifiedTempo = -1;
        fHost->ChangeTempo(GetTempo(false), 0);
    } else if (gMidiPlayer && fVoiceList)
        gMidiPlayer->SetTempo(GetTempo(false), fVoiceList->TimeSignature().GetTempoBaseBeat());
}

// Readies the screen for a question: cursor, selection, solo, verdict and scroll position. It does
// not call MakeQuestion itself.
void tExcBase::NewQuestion()
{
    SetPlayCursorEnabled(true);
    UpdateSelectedItemEnabled();
    UpdateSelectedVoiceEnabled();
    UpdateSoloEnabled();
    fGUIState.SetIntegerValue(egpThumpsUpDown, 0);
    QuestionAndScoreChanged();
    if (IsActive())
        fGUIState.SetBooleanValue(egpInitialHintsVisible, false);
    fGUIState.NotifyGUI(egpStaffScrollToStart);
}

void tExcBase::MakeExample(tVoiceListQuestion& aVoiceList, int /*aExampleIndex*/)
{
    // The scope object lives until the function ends, so both clearings happen inside one update.
    // The result here is an empty list without staves, whatever the example index.
    tUpdateScope lUpdate(aVoiceList);
    aVoiceList.Clear();
    aVoiceList.SheetParams().Staves().Clear();
}

// Spreads the answered state to the manager, the flow and the display, in both directions.
// fAnswered is set first because later steps such as UpdateTimeLimitText read it.
void tExcBase::SetAnswered(bool aValue)
{
    fAnswered = aValue;
    if (fManager) {
        // The manager gets HasAnsweredQuestion() and not aValue, while undo depends on aValue and
        // the kind. The undo steps are cleared on every change, so none carries over from one
        // state to the next.
        fManager->SetIsAnswered(HasAnsweredQuestion());
        fManager->SetUndoEnabled(aValue && GetExerciseProperty(epCanUndo));
        fManager->ClearUndo();
        fManager->SetMidiInUseVelocity(GetExerciseProperty(epUsesMidiInVelocity));
    }
    fFlow->SetQuestionIsAnswered(aValue);
    fFlow->UpdatePlayQuestionLimitText();
    UpdateTimeLimitText();
    UpdatePlayTones();
    UpdateSelectedItemEnabled();
    UpdateSelectedVoiceEnabled();
    UpdateSoloEnabled();
}

// Takes the verdict from the statistics, so the result must be recorded there beforehand.
// fCorrectAnswer is set before the progress display, which reads it, and it also steers
// CheckAutoNewQuestion and UpdateInfoText.
void tExcBase::EvaluateAnswer()
{
    fCorrectAnswer = fExerciseStatistics.IsLastAnswerConsideredCorrect();
    UpdateQuestionProgressResult();
}

// True only when the setting is off and the student may not change it. A student who switched it
// off personally gets false here, so callers still treat the evaluation as allowed.
bool tExcBase::EvaluationForcedOff() const
{
    return !fControlSettings.GetEnabled(lsShowEvalEachQuestion) && !fControlSettings.GetChecked(lsShowEvalEachQuestion);
}

void tExcBase::ShowEvaluation()
{
    if (EvaluationForcedOff())
        return;
    // Kinds with percent evaluation get stars and a neutral thumb. For the others exactly 50 is
    // still a thumb down, since the comparison is strict: 50 gives -1 and 51 gives 1.
    if (GetExerciseOption(tExerciseOption::eoUsesPercentEvaluation)) {
        fGUIState.SetIntegerValue(egpStarRating, fExerciseStatistics.LastResultStars());
        fGUIState.SetIntegerValue(egpThumpsUpDown, 0);
    } else
        fGUIState.SetIntegerValue(egpThumpsUpDown, fExerciseStatistics.LastResult() > 50.0f ? 1 : -1);

    // True when the next question follows at once: automatic, without a count-in bar and without a
    // delay. The effect sound is left out then, as it would run into the new question.
    const bool lImmediateFollowUp =
        CheckAutoNewQuestion() && !fFlow->GetHasCountInBar(false)
        && (!fControlSettings.GetAvailable(lsAutoNewQuestionDelay) || fControlSettings.AutoNewQuestionDelay() == 0);
    if (gSettings && gSettings->D.Wave.SoundEffectsEnabled && !lImmediateFollowUp)
        tAudioFiles::PlaySound(fExerciseStatistics.IsLastAnswerConsideredCorrect() ? tAudioFileId::afiCorrect
                                                                                   : tAudioFileId::afiWrong);
    if (fExerciseStatistics.IsLastQuestionAnswered())
        SetCtrlBtnCaption(0, Text(text::Finish));
}

// Marks the current question in the progress display. Once the repeat count is above 1 the mark is
// no longer changed, so repeating a question does not overwrite its first result.
void tExcBase::UpdateQuestionProgressResult()
{
    if (!fGUIState.IsVisible(tVisibleElement::ewQuestionProgress, false) || !IsSelected()
        || fExerciseStatistics.QuestionRepeatedAsked() > 1)
        return;
    if (fExerciseStatistics.IsLastQuestionAnswered())
        fGUIState.SetIntegerValue(egpQuestionProgSupplQuestions, 0);
    // 3 stands for taken without a verdict, 2 for correct, 1 for a customized exercise's result
    // that is not correct but reaches the fail level, and 0 for the rest. With a fail level of 50,
    // a result of 60 not counted as correct gives 1 and one of 40 gives 0.
    int lResult = 0;
    if (EvaluationForcedOff())
        lResult = 3;
    else if (fCorrectAnswer)
        lResult = 2;
    else if (IsCustomizedExercise() && fExerciseStatistics.LastResult() >= fExerciseStatistics.ResultFailLevel())
        lResult = 1;
    fGUIState.SetIntegerValue(egpQuestionProgSetResult, lResult);
}

bool tExcBase::CheckAutoNewQuestion() const
{
    switch (fControlSettings.AutoNewQuestionType()) {
    case tAutoNewQuestionType::anqDisabled: return false;
    case tAutoNewQuestionType::anqAlways: return true;
    // Without an available threshold the verdict alone decides. Otherwise the threshold is
    // inclusive: with 80, a result of 80 goes on and 79 does not.
    case tAutoNewQuestionType::anqIfAboveThreshold:
        if (!fControlSettings.GetAvailable(lsAutoNewQuestionThreshold))
            return fCorrectAnswer;
        return fExerciseStatistics.LastResult() >= static_cast<float>(fControlSettings.AutoNewQuestionThreshold());
    }
    return false;
}

// Silences the player and tells the flow before it may start the timer for the next question. Only
// an active exercise whose question is answered moves on, so stopping in the middle of an open
// question never skips it.
void tExcBase::StopQuestion(bool /*aByUser*/, bool aKeepSounding)
{
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(!aKeepSounding, true);
    fFlow->PlayingStopped();
    if (IsActive() && !GetExerciseProperty(epCanContinousQuestions) && fAnswered && CheckAutoNewQuestion())
        fSharedRes.SetAutoNewQuestionTimerEnabled(true);
}

void tExcBase::ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI)
{
    switch (aSetting) {
    case lsPlayToneOnClick: UpdatePlayTones(); break;
    case lsPlayCountIn:
        if (IsActive())
            ConfigureMidiPlayer(true);
        UpdatePlayCursorAtCountIn();
        break;
    case lsMaxPlayQuestion:
        // Button 1 stays enabled only while the flow allows another replay and the selected
        // question voice has something in it. Kinds with continuous questions do not take part.
        if (fControlSettings.GetAvailable(lsMaxPlayQuestion) && !GetExerciseProperty(epCanContinousQuestions)) {
            const tVoiceStaffPtr lQuestion = fVoiceList ? fVoiceList->QuestionVoiceSelected() : nullptr;
            fGUIState.SetCtrlBtnEnabled(1, fFlow->CheckAllowReplay() && lQuestion && lQuestion->Count() > 0);
        }
        break;
    case lsToneNaming:
        if (aUpdateGUI)
            RefreshInstruments(false);
        break;
    default: break;
    }
}

// Texts

void tExcBase::SetInfoText(const QString& aText)
{
    fGUIState.SetStringValue(egpInfoText, aText);
}

void tExcBase::SetInfoTextSub(const QString& aText)
{
    if (IsSelected())
        fGUIState.SetStringValue(egpInfoTextSub, aText.isEmpty() ? QStringLiteral(" ") : aText);
}

void tExcBase::SetCtrlBtnCaption(int aIndex, const QString& aText)
{
    // The caption must be stored before the update is sent, because the update carries only the
    // button's index.
    fGUIState.ButtonSetting(aIndex).Caption = aText;
    fGUIState.SetIntegerValue(egpUpdateCtrlBtn, aIndex);
}

void tExcBase::SetCtrlBtn(int aIndex, tCtrlBtnImageKind aImage, const QString& aText)
{
    // Set without an update of its own: SetCtrlBtnCaption sends one afterwards that covers both
    // image and caption.
    fGUIState.ButtonSetting(aIndex).ImageIndex = aImage;
    SetCtrlBtnCaption(aIndex, aText);
}

void tExcBase::UpdateInfoText()
{
    // After the lesson's last answer the button that goes on reads Finish.
    const QString lContinue = fExerciseStatistics.IsLastQuestionAnswered()
                                  ? Text(text::PressToFinish)
                                  : Text(text::PressToContinue, Text(text::NewQuestion));
    QString lSubText;
    if (NoQuestionAsked()) {
        SetInfoText(gProgStr.ExerciseName(fExerciseID));
        lSubText = Text(text::PressToBegin, Text(text::NewQuestion));
    } else if (fAnswered) {
        // When the verdict is withheld the text only says that the answer was taken. Otherwise the
        // evaluation text is shown, and the prompt to go on follows only a correct answer. A
        // question still open leaves both texts untouched.
        if (EvaluationForcedOff()) {
            SetInfoText(Text(text::AnswerTaken));
            lSubText = lContinue;
        } else {
            SetInfoText({});
            lSubText = fEvaluationText;
            if (fCorrectAnswer)
                lSubText += QStringLiteral("\n") + lContinue;
        }
    } else
        return;
    // While anything is playing the lower line is left alone, so a text shown for the playback is
    // not replaced.
    if (!lSubText.isEmpty() && fFlow->IsPlaying() == tPlayItem::piNothing)
        SetInfoTextSub(lSubText);
}

void tExcBase::UpdateTimeLimitText()
{
    if (!IsSelected())
        return;
    const int lLimit = AnswerTimeLimit();
    int lSeconds = lLimit;
    // The running count is used only while the timer runs and the answer is open; otherwise the
    // full limit is shown. With a limit of 30 that is 30 before the start and 18 after 12 ticks,
    // and at 0 the text is emptied. An enabled timer implies that the shared resource exists,
    // which the line below relies on.
    if (lLimit > 0 && fSharedRes.AnswerTimeLimitTimerEnabled() && !fAnswered)
        lSeconds = fSharedRes.SharedRessource()->AnswerSecondsLeft;
    fGUIState.SetStringValue(egpTimeLimitText,
                             lLimit > 0 && lSeconds > 0 ? Text(text::SecondsShort, lSeconds) : QString());
}

// The exercise's side of the shared timers

void tExcBase::TimeStart()
{
    Guarded("tExcBase.TimeStart", [&] {
        fExerciseStatistics.TimeStart();
        // The statistics clock also runs without the shared timers. The idle count is reset before
        // the activity timer is enabled, so time idled earlier does not count.
        if (tExerciseSharedRessources* lShared = fSharedRes.SharedRessource()) {
            lShared->ResetActivityTimer();
            lShared->UserActivityTimer().SetEnabled(true);
        }
    });
}

void tExcBase::TimeStop()
{
    if (!fExerciseStatistics.IsTiming())
        return;
    // Missing shared timers only cause a warning; the statistics clock is stopped all the same.
    if (Check(fSharedRes.SharedRessource(), "_WARNINTERNAL_tExcBase.TimeStop: fSharedRes.SharedRessource not assigned"))
        fSharedRes.SharedRessource()->UserActivityTimer().SetEnabled(false);
    fExerciseStatistics.TimeStop();
}

void tExcBase::UserShowedActivity()
{
    tExerciseSharedRessources* lShared = fSharedRes.SharedRessource();
    if (!Check(lShared, "_WARNINTERNAL_tExcBase.UserShowedActivity: fSharedRes.SharedRessource not assigned"))
        return;
    lShared->ResetActivityTimer();
    // Activity also starts the clock again if it had been stopped.
    if (!fExerciseStatistics.IsTiming())
        TimeStart();
}

void tExcBase::Timer_AutoRepeatQuestionTimer()
{
    // Kinds answered in real time must not get here. A question with pitch input and fewer than
    // two notes is let through.
    if (GetExerciseProperty(epUsesClapInput)
        || (GetExerciseProperty(epRealTimePitchInput) && QuestionNoteCountAtLeast(2))) {
        Fail("_WARNINTERNAL_tExcBase.Timer_AutoRepeatQuestionTimer: Auto repeat of question does not make sense in "
             "real-time exercises");
        return;
    }
    Guarded("tExcBase.Timer_AutoRepeatQuestionTimer", [&] {
        // Only a question that has been asked and is not answered yet is heard again.
        if (!fAnswered && !NoQuestionAsked() && fFlow->CheckAllowReplay()) {
            // Input is locked before the question sounds again, so the lock is in place when the
            // replay starts.
            if (GetExerciseProperty(epRealTimePitchInput) && fManager)
                fManager->SetReadOnly(true);
            RepeatQuestion();
        } else
            fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    });
}

void tExcBase::StartAnswerTimeLimit()
{
    tExerciseSharedRessources* lShared = fSharedRes.SharedRessource();
    // A timer already running is left alone. Stopping the playback again during the same question
    // therefore does not give the student the full time back.
    if (AnswerTimeLimit() > 0 && lShared && !lShared->AnswerTimeLimitTimer().Enabled()) {
        lShared->AnswerSecondsLeft = AnswerTimeLimit();
        lShared->AnswerTimeLimitTimer().SetEnabled(true);
    }
}

void tExcBase::WaitForAnswerAfterStop(bool aByUser)
{
    const bool lHasTimers = fSharedRes.SharedRessource() != nullptr;
    // The repeat timer is switched off first in every case; CheckStartAutoRepeatTimer at the end
    // decides whether it runs again.
    if (lHasTimers)
        fSharedRes.SetAutoRepeatQuestionTimerEnabled(false);
    auto* lFlow = FlowAs<tExcNonRealTimeFlow>();
    // The user's pause is noted before that decision, so the flow already knows of it when
    // CheckStartAutoRepeatTimer runs.
    if (aByUser && MaxPlayQuestion() == 0 && lFlow)
        lFlow->SetUserHasPausedReplay(true);
    if (fAnswered || !lHasTimers)
        return;
    StartAnswerTimeLimit();
    if (lFlow)
        lFlow->CheckStartAutoRepeatTimer();
}

// Prepares the following question in aNext while the current one is still running and appends it
// to the flow. Returns true only if that was done.
bool tExcBase::GenerateNextQuestionInAdvance(tVoiceListRealTime* aNext, tExcImitationFlow& aFlow, const char* aKind)
{
    if (gMidiPlayer)
        Check(!gMidiPlayer->UseEventList(), "_WARNINTERNAL_%s.CheckLastClickInAnswerBar: UseEventList not tested",
              aKind);
    // Only one bar qualifies: with 4 bars in the question, BarPlaying() must be 3. A lesson stops
    // at its last question, while a question count of 0 sets no such end.
    if (!gMidiPlayer || !aNext || ControlSettings().AutoNewQuestionType() == tAutoNewQuestionType::anqDisabled
        || aFlow.BarPlaying() + 1 != aFlow.BarsInQuestion()
        || (Stats().QuestionsInLesson() > 0 && Stats().IsLastQuestionAsked()))
        return false;

    ClearVoiceList(aNext, true, {});
    const tVoiceStaffPtr lQuestion = aNext->QuestionVoiceSelected();
    if (!Check(lQuestion, "_WARNINTERNAL_%s.CheckLastClickInAnswerBar: QuestionVoice not assigned", aKind))
        return false;
    QuestionGenerator()->GenerateNew(*lQuestion, *aNext);
    // GetTempo is asked only after GenerateNew, so that it can reflect the new question. Setups
    // without a question tempo pass none.
    const bool lQuestionTempo =
        ExerciseSetup() && ExerciseSetup()->TempoControl() == tExSetupTempoControl::tclQuestionTempo;
    aFlow.AppendNextQuestion(*aNext, lQuestionTempo ? std::optional(GetTempo(false)) : std::nullopt);
    return true;
}

void tExcBase::Timer_QuestionTimeLimitEvent(tTimer* aSender)
{
    tExerciseSharedRessources* lShared = fSharedRes.SharedRessource();
    if (!Check(aSender && lShared && aSender == &lShared->AnswerTimeLimitTimer(),
               "_WARNINTERNAL_tExcBase.Timer_QuestionTimeLimitEvent: Sender is wrong type"))
        return;
    Guarded("tExcBase.Timer_QuestionTimeLimitEvent", [&] {
        // One tick is one second. With 3 seconds left the ticks leave 2, 1 and 0, and the third
        // ends the time.
        --lShared->AnswerSecondsLeft;
        UpdateTimeLimitText();
        if (lShared->AnswerSecondsLeft > 0)
            return;
        // Stopped before the evaluation so that no further tick counts below 0.
        // StartAnswerTimeLimit also needs it stopped, since it ignores a running timer.
        aSender->SetEnabled(false);
        if (!fAnswered)
            EvaluateAnswer();
    });
}

void tExcBase::QuestionAndScoreChanged()
{
    fSharedRes.QuestionAndScoreChanged();
    // The bar lights show the metre of the score, which a new question may have changed.
    if (const tTimeSignature* lMetre = fGUIState.FlowTimeSignature())
        fGUIState.SetFlowTimeSignature(lMetre);
}

// The MIDI player

void tExcBase::ConfigureMidiPlayer(bool aMetronome)
{
    if (!gMidiPlayer)
        return;
    // The metronome sound goes with melody and rhythm generators only. Whether it actually ticks
    // further needs the caller's wish and the student's setting.
    const bool lMelodyOrRhythm = GeneratorAs<tVGMelody>() || GeneratorAs<tVGRhythm>();
    gMidiPlayer->SetMetronomeSound(lMelodyOrRhythm);
    gMidiPlayer->SetMetronome(lMelodyOrRhythm && aMetronome && fControlSettings.GetChecked(lsPlayQuestionWithMetro));
    gMidiPlayer->SetDefaultMainProfile(GetExerciseProperty(epPercussiveExercise) ? tMainProfileID::ptClap
                                                                                 : tMainProfileID::ptPrimary);
    gMidiPlayer->SetPlayTonicTones(false);
    gMidiPlayer->SetCallingExerciseID(fExerciseID);
}

void tExcBase::SendMidiProgramChanges()
{
    if (!gMidi || !gProfiles)
        return;
    Guarded("tExcBase.SendMidiProgramChanges", [&] {
        // Sound font devices accept program changes regardless of the user's setting; other
        // devices need AllowProgramChange. A missing device gets none.
        const auto lMayChange = [](const tMidiOutPtr& aDevice) {
            if (!aDevice)
                return false;
            const tMidiOutType lType = aDevice->DeviceType();
            return (gSettings && gSettings->D.Midi.AllowProgramChange) || lType == tMidiOutType::mtSoundFontDefault
                   || lType == tMidiOutType::mtSoundFont;
        };
        const bool lPercussion = lMayChange(gMidi->Output().PercussionDevice());
        // Channel 9, counted from 0, is the drum channel in General MIDI, where a program change
        // picks a drum kit instead of an instrument. Sounds on that channel are therefore left
        // out, here and for the clap below.
        if (lPercussion && fControlSettings.GetSupported(lsMetronome) && gProfiles->Metronome().Channel() != 9) {
            gProfiles->Metronome().SendMidiProgramChange();
            gProfiles->MetronomeFirstBeat().SendMidiProgramChange();
        }
        // A percussive exercise sends only the clap's program. The pitched profiles depend on the
        // pitch device, which may differ from the percussion device in what it permits.
        if (GetExerciseProperty(epPercussiveExercise)) {
            if (lPercussion && gProfiles->Clap().Channel() != 9)
                gProfiles->Clap().SendMidiProgramChange();
        } else if (lMayChange(gMidi->Output().PitchDevice())) {
            gProfiles->Piano().SendMidiProgramChange();
            gProfiles->Strings().SendMidiProgramChange();
            gProfiles->Chords().SendMidiProgramChange();
        }
    });
}

void tExcBase::RefreshInstruments(bool aShowEvaluationAnimation)
{
    Guarded("tExcBase.RefreshInstruments", [&] {
        if (fManager)
            fManager->Refresh(aShowEvaluationAnimation);
    });
}

} // namespace velkora
