/*
 * Runs the two dictation exercises, in which a melody or a rhythm is generated, played and written
 * down by the student, then scored. One shared class carries both kinds and branches wherever they
 * differ; two small subclasses supply the definition, properties and zoom. A round goes from
 * NewQuestion through MakeQuestion, which fills the voice list with question and answer voices, to
 * EvaluateAnswer, which scores that same list. Edits of a melody come back as manager events and
 * drive the buttons and the automatic evaluation. The answered flag ties this together: it makes
 * the manager read-only and stops a second evaluation.
 */
#include "exercises/TextIds.h"
#include "exercises/dictation/ExcDictation.h"
#include "exercises/evaluators/DictationEvaluators.h"
#include "exercises/kinds/LibraryQuestions.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/editing/MngrTimedCursor.h"
#include "library/references/LessonScoreRefList.h"
#include "library/references/LessonScoreReference.h"
#include "library/scores/LibScore.h"
#include "score/edit/VoiceEdit.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/generators/melody/MelodyExercise.h"
#include "setup/model/MelodyExSetup.h"
#include "setup/model/RhythmExSetup.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

namespace {

using enum tExerciseProperty;

// Positions of the control buttons. Images, enabled states and focus are all addressed through
// these numbers, so a changed order has to be changed here and nowhere else in this code.
constexpr int cNewQuestionButton = 0;
constexpr int cPlayButton = 1;
constexpr int cAnswerButton = 2;
constexpr int cEvaluateButton = 3;
/// A longer list of tones is shown bare, without the sentence around it.
constexpr int cLongestToneNameList = 69;

// The evaluator type named in each definition must match the cast for that kind in EvaluateAnswer,
// which refuses to score with another type.
const tExcDefine cMelodicDefine{tExerciseID::excMelodyDict, {}, tExcDefine::Evaluator<tAEMelodyDictation>(), {}};
const tExcDefine cRhythmicDefine{tExerciseID::excRhythmDict, {}, tExcDefine::Evaluator<tAERhythmDictation>(), {}};

const tExerciseProperties cMelodicProperties{epAlwaysInputSoundWhenAnswered,
                                             epCanPlayTonic,
                                             epCanUndo,
                                             epCanAddIntervals,
                                             epUsesPlayCursor,
                                             epUsesSelectedItem,
                                             epUsesMidiInVelocity,
                                             epUsesMidiPlayerEventList};
// Compared with the melodic set, this one has no tonic, no added intervals and no MIDI input
// velocity, and it is marked as percussive.
const tExerciseProperties cRhythmicProperties{
    epPercussiveExercise, epAlwaysInputSoundWhenAnswered, epCanUndo, epUsesPlayCursor,
    epUsesSelectedItem,   epUsesMidiPlayerEventList};

} // namespace

tExcMelodicDictation::tExcMelodicDictation()
    : tExcDictation(cMelodicDefine, cMelodicProperties, tStaffZoomIndex::zixMultiTwoSingleLineMelody)
{
    GUIState().SetLargeStaffRequested(true);
}

tExcRhythmDictation::tExcRhythmDictation()
    : tExcDictation(cRhythmicDefine, cRhythmicProperties, tStaffZoomIndex::zixMultiTwoSingleLineRhythm)
{
    GUIState().SetVisibleElement(tVisibleElement::ewStaff, true);
}

// Shared set-up for both kinds. It touches only plain fields, button images and flow flags; the
// score itself is created later, in Init.
tExcDictation::tExcDictation(const tExcDefine& aDefine, tExerciseProperties aProperties, tStaffZoomIndex aZoomIndex)
    : tExcBase(aDefine, aProperties)
{
    fStaffZoomIndex = aZoomIndex;
    fNewExerciseMode = true;
    // GetManager casts the assigned manager to tMngrTimedCursor, so another wanted manager here
    // would make that cast fail.
    fWantedManager = tManagerID::mIdTimedCursor;
    GUIState().ButtonSetting(cPlayButton).ImageIndex = tCtrlBtnImageKind::cbiPlayQuestion;
    GUIState().ButtonSetting(cAnswerButton).ImageIndex = tCtrlBtnImageKind::cbiPlayAnswer;
    GUIState().ButtonSetting(cEvaluateButton).ImageIndex = tCtrlBtnImageKind::cbiEvaluate;
    Flow().SetFlowTextOnSubText(true);
    Flow().SetAutoBarPlaying(true);
}

// The base is initialised first, then the new list is put in place, and only then configured,
// because VoiceList() has to return the new list by that time.
void tExcDictation::Init()
{
    tExcBase::Init();
    // The dictations keep their score from the start, so that a lesson introduction can show the staves.
    ReplaceVoiceList(CreateVoicelist());
    ConfigVoicelist();
    VoiceList()->SetNewVoiceListMode(true);
}

// Returns the list as an editable one, or null. A missing list and a list of the wrong type are
// reported separately, and callers still have to test the result.
tVoiceListEdit* tExcDictation::GetVoiceList() const
{
    if (!Check(VoiceList(), "_WARNINTERNAL_tExcDictation.GetVoiceList: fVoiceList not assigned"))
        return nullptr;
    auto* lVoiceList = VoiceListAs<tVoiceListEdit>();
    Check(lVoiceList, "_WARNINTERNAL_tExcDictation.GetVoiceList: fVoiceList wrong type");
    return lVoiceList;
}

// A missing manager gives null without a report, since settings can change before one is assigned;
// only a manager of the wrong type is reported. Callers that cannot go on without a manager make
// their own check.
tMngrTimedCursor* tExcDictation::GetManager() const
{
    if (!InstrumentManager())
        return nullptr;
    auto* lManager = ManagerAs<tMngrTimedCursor>();
    Check(lManager, "_WARNINTERNAL_tExcDictation.GetManager: Manager wrong type");
    return lManager;
}

// The score

std::unique_ptr<tVoiceListQuestion> tExcDictation::CreateVoicelist()
{
    return std::make_unique<tVoiceListEdit>();
}

// Applies the settings common to both kinds, then those of the kind. It works on the list passed
// in and not on VoiceList(), which lets MakeExample use it for a separate list.
void tExcDictation::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    tExcBase::ConfigAVoicelist(aVoiceList);
    aVoiceList.SetCanHaveMultiVoiceEvaluation(true);
    aVoiceList.SetShowPickupRests(true);
    // Also the plain score of a lesson's example.
    if (IsMelodicDictation())
        ConfigMelodicVoiceList(aVoiceList);
    else
        ConfigRhythmicVoiceList(aVoiceList);
}

void tExcDictation::ConfigMelodicVoiceList(tVoiceListQuestion& aVoiceList) const
{
    aVoiceList.SheetParams().SetOption(tSheetParamsOption::soShowKeySignatures, true);
    aVoiceList.PlayType().SetNoteArticulation(tNoteArticulationFileV6::naMelodic);
    // In free time the tempo counts whole notes.
    aVoiceList.TimeSignature().SetNoTimeTempoIsDouble(true);
    aVoiceList.SheetParams().Staves().ResetToClef(fStaffClefSetting);
}

void tExcDictation::ConfigRhythmicVoiceList(tVoiceListQuestion& aVoiceList) const
{
    using enum tSheetParamsOption;
    aVoiceList.SheetParams().SetOptions(
        {soShowKeySignatures, soShowTimeSignatures, soShowBarPlaying, soEnsureBarPlayingIsVisible, soShowBarlines});
    aVoiceList.SheetParams().Staves().AddStave(tClefType::ctPercussionLine, tStaveGroupType::sgtNotGrouped);
}

// Melodies go back to the clef chosen in fStaffClefSetting, rhythms to the percussion staff.
void tExcDictation::ResetStavesForKind(tVoiceListQuestion& aVoiceList)
{
    aVoiceList.SheetParams().Staves().ResetToClef(IsMelodicDictation() ? fStaffClefSetting
                                                                       : tCleffSettingV6::csPercussion);
}

// Resets the staves, solo state and, for a melody, the key before the base clears the voices. A
// null list means the exercise's own one. The staves are reset here even when aResetStaves is
// false, as it is in the calls from ResetExercise and MakeQuestion.
void tExcDictation::ClearVoiceList(tVoiceListQuestion* aVoiceList, bool aResetStaves, const tStaffVoiceArray& aKeep)
{
    tVoiceListQuestion* lVoiceList = aVoiceList ? aVoiceList : VoiceList();
    if (lVoiceList) {
        lVoiceList->SetSoloSelectedVoice(false);
        ResetStavesForKind(*lVoiceList);
        if (IsMelodicDictation()) {
            lVoiceList->Key().SetSignature(0);
            lVoiceList->Key().SetPreferredAccidentalMethod(tPreferredAccidentalMethod::pamMelodic);
        }
    }
    // The base receives the original argument, so a null stays null and is left for the base to
    // interpret.
    tExcBase::ClearVoiceList(aVoiceList, aResetStaves, aKeep);
}

// The setup

void tExcDictation::UpdateExerciseFromExSetup()
{
    tExcBase::UpdateExerciseFromExSetup();
    if (!Check(VoiceList(), "_WARNINTERNAL_tExcDictation.UpdateExerciseFromExSetup: VoiceList not assigned"))
        return;
    if (IsRhythmDictation()) {
        const auto* lSetup = dynamic_cast<const tRhythmExSetup*>(ExerciseSetup().get());
        // Without a rhythm setup the cast gives null and the flag becomes false, so no value from
        // an earlier setup is left behind.
        RequireSustainedRhythm = lSetup && lSetup->HasRests();
        DoIterateAllVoiceRole(tVoiceRole::vrAnswer, tIterateAllVoiceRoleProcedure::civpSetAllowedTools, true);
    }
    UpdateVoiceListFromExSetup();
}

// Copies swing and time signature into the score, either from the first referenced library score
// or from the setup itself. VoiceList() is dereferenced at once, so the caller must have checked
// it, as UpdateExerciseFromExSetup does.
void tExcDictation::UpdateVoiceListFromExSetup()
{
    tVoiceListQuestion& lVoiceList = *VoiceList();
    const auto* lSetup = dynamic_cast<const tScoreLibExSetup*>(ExerciseSetup().get());
    const bool lFromLibrary = IsScoreLibraryExercise();
    // A setup of another type counts as zero references. A library exercise without a usable setup
    // therefore ends in the failure branch, and the branch that reads the references can rely on
    // lSetup being set.
    const int lReferenceCount = lSetup ? lSetup->ScoreReferenceList().Count() : 0;
    if (lFromLibrary && lReferenceCount == 0) {
        Fail("_WARNINTERNAL_tExcDictation.UpdateVoiceListFromExSetup: IsSourceScoreLibrary:%d "
             "ScoreReferenceList.Count:%d",
             lFromLibrary ? 1 : 0, lReferenceCount);
    } else if (lFromLibrary) {
        // Only the first reference is read here, so with several scores the first one decides the
        // swing and time signature set at this point.
        const std::shared_ptr<tLessonScoreReference> lReference = lSetup->ScoreReferenceList().Item(0);
        if (Check(lReference && lReference->Score(),
                  "_WARNINTERNAL_tExcDictation.UpdateVoiceListFromExSetup: lScoreRef.Score not assigned")) {
            tVoiceListEdit& lScore = lReference->Score()->VoiceList();
            lVoiceList.SetSwingOptions(lScore.Swing8th(), lScore.Swing16th());
            lVoiceList.TimeSignature().SetTimeSignatureIndex(lScore.TimeSignature().Index());
        }
    } else {
        lVoiceList.UpdateStavesContentsInfo(false);
        if (lSetup) {
            lVoiceList.SetSwingOptions(lSetup->Swing8th(), lSetup->Swing16th());
            lVoiceList.TimeSignature().SetTimeSignatureIndex(lSetup->GetTimeSignature());
        }
    }
    // Reached on every path above, including the one that reports a failure, so the answer voices
    // still get this setting when swing and time signature were left unchanged.
    DoIterateAllVoiceRole(tVoiceRole::vrAnswer, tIterateAllVoiceRoleProcedure::civpBarCountFixed, false);
}

void tExcDictation::UpdateGuiFromExSetup()
{
    tExcBase::UpdateGuiFromExSetup();
    tMngrTimedCursor* lManager = GetManager();
    if (!Check(lManager, "_WARNINTERNAL_tExcDictation.UpdateGuiFromExSetup: InstrumentManager not assigned"))
        return;
    if (IsMelodicDictation()) {
        const auto* lSetup = dynamic_cast<const tMelodyExSetup*>(ExerciseSetup().get());
        // The cursor moves on after an insert unless the setup asks for one tone pitch only.
        // Without a melody setup the inner test is false, so the cursor moves.
        lManager->SetMoveCursorAfterInsert(!(lSetup && lSetup->GetIsOneTonePitchOnly()));
    } else {
        lManager->ResetNotetoolbarSettings(nullptr);
    }
}

// The base handles the change first; after that only three settings need work here. Recording
// depends on a manager being present, and the first tone concerns melodies only.
void tExcDictation::ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI)
{
    tExcBase::ControlSettingChanged(aSetting, aUpdateGUI);
    switch (aSetting) {
    case tControlledSetting::lsWave:
        if (tMngrTimedCursor* lManager = GetManager())
            lManager->SetAudioRecordingEnabled(ControlSettings().GetChecked(tControlledSetting::lsWave));
        break;
    case tControlledSetting::lsShowFirstTone:
        if (IsMelodicDictation())
            DoIterateAllVoiceRole(tVoiceRole::vrAnswer, tIterateAllVoiceRoleProcedure::civpShowFirstTone, false);
        break;
    case tControlledSetting::lsToneNaming:
        // Once a question is answered the info text is left alone, so a change of tone naming does
        // not trigger an update of it.
        if (aUpdateGUI && !Answered())
            UpdateInfoText();
        break;
    default: break;
    }
}

void tExcDictation::SetSelectedItemEnabled(bool aValue)
{
    // In a melody without rhythm the selected item stays off until a question has been answered: a
    // request for true is then passed on as false. With rhythm the request goes through as it is,
    // and false always stays false.
    tExcBase::SetSelectedItemEnabled(aValue && (GetHasRhythm() || HasAnsweredQuestion()));
}

// State

void tExcDictation::ResetExercise()
{
    Guarded("tExcDictation.ResetExercise", [&] {
        tExcBase::ResetExercise();
        GUIState().SetCtrlBtnEnabled(cNewQuestionButton, true);
        for (int lButton : {cPlayButton, cAnswerButton, cEvaluateButton})
            GUIState().SetCtrlBtnEnabled(lButton, false);
        GUIState().SetCtrlBtnFocus(cNewQuestionButton);
        fCorrectAnswer = false;
        if (VoiceList())
            ClearVoiceList(nullptr, false, {});
        ResetPlayCursor();
        // No question is open after a reset, yet the state is set to answered, because that makes
        // the manager read-only until a new question sets it back. Answered() alone therefore does
        // not tell that a question was evaluated.
        SetAnswered(true);
        if (IsMelodicDictation() && VoiceList())
            VoiceList()->SheetParams().Staves().ResetToClef(fStaffClefSetting);
        SetShowAnswer(false);
        if (IsSelected())
            RefreshInstruments(false);
    });
}

// Besides keeping the state, selects the first answer voice when a question is closed, ends solo
// in both directions, and passes the state on to the manager as its read-only flag.
void tExcDictation::SetAnswered(bool aValue)
{
    tExcBase::SetAnswered(aValue);
    tVoiceListEdit* lVoiceList = VoiceListAs<tVoiceListEdit>();
    if (aValue && lVoiceList) {
        if (const tVoiceStaffPtr lAnswer = lVoiceList->AnswerVoiceFirst())
            lVoiceList->SetSelectedVoice(lAnswer.get());
    }
    if (VoiceList())
        VoiceList()->SetSoloSelectedVoice(false);
    // The state is read back from the base and not taken from aValue, so the manager follows what
    // the base holds.
    if (tMngrBase* lManager = InstrumentManager())
        lManager->SetReadOnly(Answered());
}

// SetAnswered skips the read-only flag while there is no manager, so a manager assigned later is
// given the current state here.
void tExcDictation::DoManagerAssigned()
{
    tExcBase::DoManagerAssigned();
    if (tMngrBase* lManager = InstrumentManager())
        lManager->SetReadOnly(Answered());
}

void tExcDictation::DoInputSoundChanged()
{
    const tMngrBase* lManager = InstrumentManager();
    // Playing the answer needs an asked question and a manager that plays tones. If one of these
    // is missing the button is switched off, also without any manager.
    GUIState().SetCtrlBtnEnabled(cAnswerButton, !NoQuestionAsked() && lManager && lManager->PlayTones());
}

void tExcDictation::AutoNewQuestionTimerTimer()
{
    // A drag still in progress is ended before NewQuestion reopens the answer, so it cannot carry
    // over into the next melody.
    if (IsMelodicDictation())
        if (tMngrTimedCursor* lManager = GetManager())
            lManager->ForceEndDrag(false);
    NewQuestion();
}

// Events

void tExcDictation::ManagerEvent(tMngrBase& aManager, tManagerEvent aEvent, const tInstMsgData& aData, int aValue)
{
    // The event text is built in a function of its own and not up front. The base sees every event
    // before the dictation reacts to it.
    Guarded([aEvent] { return QString("tExcDictation.ManagerEvent: Event:%1").arg(Ordinal(aEvent)); },
            [&] {
                tExcBase::ManagerEvent(aManager, aEvent, aData, aValue);
                switch (aEvent) {
                // Changes to the voice after the answer are ignored. Rhythms do not react at all,
                // as their Evaluate button is enabled from the start of a question.
                case tManagerEvent::meVoiceChanged:
                    if (IsMelodicDictation() && !Answered())
                        DoAnswerVoiceChanged();
                    break;
                case tManagerEvent::mePlayLeadIn:
                    if (IsMelodicDictation())
                        DoPlayTonic();
                    break;
                case tManagerEvent::meSoloSelectedVoiceChanged: SoloSelectedVoiceChanged(); break;
                case tManagerEvent::meStopPlaybackAnswer: StopPlaybackAnswer(); break;
                default: break;
                }
            });
}

// True when every answer voice passes CheckNonGrayedCount(1). The test for an empty list is needed
// because all_of is true for no elements, which would enable Evaluate without any answer voice.
bool tExcDictation::AnswerVoicesComplete() const
{
    const tVoiceListQuestion* lVoiceList = VoiceList();
    if (!lVoiceList)
        return false;
    const tStaffVoiceArray lAnswers = lVoiceList->AnswerVoices();
    return !lAnswers.empty() && std::ranges::all_of(lAnswers, [](const tVoiceStaffPtr& aVoice) {
        return aVoice->CheckNonGrayedCount(1);
    });
}

// Reacts to an edit in an open melody. Without rhythm and with automatic evaluation on, the
// selected answer voice is first compared with its question voice, and a match ends the question.
// Otherwise the texts, the Evaluate button and the focus are brought up to date.
void tExcDictation::DoAnswerVoiceChanged()
{
    const tAutoAnswerFileV6 lAutoType = ControlSettings().AutoEvaluateType();
    if (!GetHasRhythm() && lAutoType != tAutoAnswerFileV6::aaDisabled) {
        const tVoiceListEdit* lVoiceList = GetVoiceList();
        const std::shared_ptr<tVoiceEdit> lAnswer = lVoiceList ? lVoiceList->SelectedAnswerVoice() : nullptr;
        if (!Check(lAnswer, "_WARNINTERNAL_tExcDictation.DoAnswerVoiceChanged: AnswerVoice not assigned"))
            return;
        const tVoiceStaffPtr lQuestion = lAnswer->RelatedQuestionVoice();
        if (!Check(lQuestion, "_WARNINTERNAL_tExcDictation.DoAnswerVoiceChanged: QuestionVoice not assigned"))
            return;
        if (AnswerEvaluator() && AnswerEvaluator()->CheckAutoEvaluation(lAutoType, lAnswer.get(), lQuestion.get())) {
            // The manager is still inside its edit; with no verdict per question the evaluation waits for it.
            if (EvaluationForcedOff())
                RunQueuedForQuestion([this] { EvaluateAnswer(); });
            else
                EvaluateAnswer();
            // EvaluateAnswer sets buttons and texts itself, so the updates below must not run over
            // its result.
            return;
        }
    }
    UpdateInfoText();
    const bool lComplete = AnswerVoicesComplete();
    DoInputSoundChanged();
    tExGuiState& lGUI = GUIState();
    // The old state has to be read before it is overwritten, since the focus moves only on a
    // change. An answer that becomes complete takes the focus to Evaluate once; further edits of a
    // complete answer leave the focus where it is. If it becomes incomplete while Evaluate has the
    // focus, the focus goes to Play.
    const bool lWasEnabled = lGUI.ButtonSetting(cEvaluateButton).Enabled;
    lGUI.SetCtrlBtnEnabled(cEvaluateButton, lComplete);
    if (!lComplete && lGUI.CtrlBtnSettings().FocusedButtonIndex == cEvaluateButton)
        lGUI.SetCtrlBtnFocus(cPlayButton);
    else if (!lWasEnabled && lComplete)
        lGUI.SetCtrlBtnFocus(cEvaluateButton);
}

// The question

tVoiceStaffPtr tExcDictation::CreateQuestionVoice() const
{
    auto lVoice = std::make_shared<tVoiceStaff>(tVoiceRole::vrQuestion, "QuestionVoice(tExcDictation)");
    lVoice->SetNewNotationInputMode(true);
    lVoice->SetStaffDestStave(0);
    lVoice->SetVisible(false);
    if (IsMelodicDictation()) {
        lVoice->SetSelectedItemEnabled(GetExerciseProperty(epUsesSelectedItem));
        lVoice->SetSelectedItemIndex(0);
        lVoice->SetMidiProfile(tVoiceMidiProfile::vmpPrimary);
    }
    return lVoice;
}

// Checks the list and the manager before anything changes, so a missing one leaves the current
// question as it was. The new question is played only after the branch for its kind has finished.
void tExcDictation::NewQuestion()
{
    Guarded("tExcDictation.NewQuestion", [&] {
        tVoiceListEdit* lVoiceList = VoiceListAs<tVoiceListEdit>();
        if (!Check(lVoiceList, "_WARNINTERNAL_tExcDictation.NewQuestion: VoiceList not assigned"))
            return;
        tMngrTimedCursor* lManager = GetManager();
        if (!Check(lManager, "_WARNINTERNAL_tExcDictation.NewQuestion: InstrumentManager not assigned"))
            return;
        if (IsMelodicDictation())
            NewMelodicQuestion(*lVoiceList, *lManager);
        else
            NewRhythmicQuestion(*lVoiceList, *lManager);
        PlayData(tPlayItem::piQuestionAsk);
    });
}

// Order matters here: the state is opened and a drag is ended before MakeQuestion replaces the
// voices, and the first note is looked up only afterwards, when the new question voice exists.
void tExcDictation::NewMelodicQuestion(tVoiceListEdit& aVoiceList, tMngrTimedCursor& aManager)
{
    SharedRes().SetAutoNewQuestionTimerEnabled(false);
    SetAnswered(false);
    Flow().SetPlayQuestionCount(0);
    GUIState().SetCtrlBtnPlaying(-1, false);
    aManager.ForceEndDrag(false);
    SetShowAnswer(false);
    MakeQuestion();

    const tNote* lFirstNote = nullptr;
    const std::shared_ptr<tVoiceEdit> lEditVoice = aVoiceList.EditVoice();
    const tVoiceStaffPtr lQuestion = lEditVoice ? lEditVoice->RelatedQuestionVoice() : nullptr;
    if (ControlSettings().GetChecked(tControlledSetting::lsShowFirstTone) && GetHasRhythm() && lQuestion) {
        // The first note may follow leading rests. With two rests before it, for example, index 2
        // is used. A question with rests only gives a report, and the toolbar is then reset
        // without a note.
        const int lIndex = lQuestion->GetFirstNonRestIndex();
        if (Check(lIndex >= 0, "_WARNINTERNAL_tExcDictation.NewQuestion: Question contains only rests"))
            lFirstNote = &(*lQuestion)[lIndex];
    }
    aManager.ResetNotetoolbarSettings(lFirstNote);

    if (lEditVoice)
        lEditVoice->SetVisible(true);
    RefreshInstruments(false);
    UpdateInfoText();
    tExcBase::NewQuestion();
    // Set after the base call, so that these two states are the ones that remain. Evaluate starts
    // disabled and is enabled by DoAnswerVoiceChanged once all answer voices are complete.
    GUIState().SetCtrlBtnEnabled(cNewQuestionButton, IsCustomizedExercise());
    GUIState().SetCtrlBtnEnabled(cEvaluateButton, false);
}

void tExcDictation::NewRhythmicQuestion(tVoiceListEdit& aVoiceList, tMngrTimedCursor& aManager)
{
    // Read before the question is made, because the zoom notification at the end is meant for the
    // first question only.
    const bool lFirstQuestion = NoQuestionAsked();
    SharedRes().SetAutoNewQuestionTimerEnabled(false);
    GUIState().SetCtrlBtnEnabled(cNewQuestionButton, IsCustomizedExercise());
    // NewQuestion plays the question itself, so with a maximum of 1 there is no play left for the
    // button. Any other maximum leaves it enabled.
    GUIState().SetCtrlBtnEnabled(cPlayButton, MaxPlayQuestion() != 1);
    GUIState().SetCtrlBtnEnabled(cEvaluateButton, true);
    Flow().SetPlayQuestionCount(0);
    SetShowAnswer(false);
    RefreshInstruments(false);
    MakeQuestion();
    const std::shared_ptr<tVoiceEdit> lEditVoice = aVoiceList.EditVoice();
    const tVoiceStaffPtr lQuestion = lEditVoice ? lEditVoice->RelatedQuestionVoice() : nullptr;
    if (lQuestion && !lQuestion->IsEmpty())
        aManager.ResetNotetoolbarSettings(lQuestion->First().get());
    UpdateInfoText();
    tExcBase::NewQuestion();
    if (lFirstQuestion)
        GUIState().NotifyGUI(egpStaffAutoZoomTwoRows);
}

// Clears the old score, generates the question voices, measures them, and then creates the answer
// voices. The measuring and the answer voices come after GenerateNew, since before it the list
// holds no new question.
void tExcDictation::MakeQuestion()
{
    Guarded("tExcDictation.MakeQuestion", [&] {
        tVoiceListEdit* lVoiceList = GetVoiceList();
        if (!lVoiceList)
            return;
        if (IsMelodicDictation())
            lVoiceList->SheetParams().Staves().ResetToClef(fStaffClefSetting);
        ClearVoiceList(nullptr, false, {});
        QuestionGenerator()->GenerateNew(*lVoiceList, [this] { return CreateQuestionVoice(); });
        // Without rhythm the note lengths carry no meaning for the question, so a whole note is
        // taken as the shortest value instead of the one found in the voices.
        lVoiceList->SheetParams().SetShortestNoteValue(GetHasRhythm() ? lVoiceList->GetShortestNoteValue(true)
                                                                      : tNoteValue::nvWhole);
        // The longest question voice counts: voices of 3 and 4 bars give 4. Without question
        // voices the result is 0.
        int lBars = 0;
        for (const tVoiceStaffPtr& lQuestion : lVoiceList->QuestionVoices())
            lBars = std::max(lBars, lQuestion->BarCount());
        Flow().SetBarsInQuestion(lBars);
        CreateAnswerVoices();
        SetAnswered(false);
        UpdateLibraryAttackOffsets(*this);
        tExcBase::MakeQuestion();
        if (IsMelodicDictation())
            FinishMelodicQuestion(*lVoiceList);
    });
}

// Completes a melody after the base has made the question: editing state, solfege key tone, first
// tone and the spelling of accidentals, all based on the voices just generated.
void tExcDictation::FinishMelodicQuestion(tVoiceListEdit& aVoiceList)
{
    if (tMngrBase* lManager = InstrumentManager())
        lManager->SetReadOnly(Answered());
    tPitchRangeFileV6 lRange = aVoiceList.QuestionVoices().GetHighestAndLowestTone();
    SetSolfegeKeyTone(lRange);
    UpdateIncludeInLimited();
    DoIterateAllVoiceRole(tVoiceRole::vrAnswer, tIterateAllVoiceRoleProcedure::civpShowFirstTone, false);

    // A library score in C spells what it holds: its accidentals are taken from the notes.
    const auto* lGenerator = GeneratorAs<tVGMelody>();
    const tLessonScoreReference* lReference =
        lGenerator && IsScoreLibraryExercise() ? lGenerator->ScoreLibGenerator().CurrentScoreRef().get() : nullptr;
    if (lReference && lReference->Score() && lReference->Score()->Key() == 0) {
        aVoiceList.Key().SetPreferredAccidentalMethod(tPreferredAccidentalMethod::pamCustom);
        aVoiceList.Key().ResetCustomAccidentals(tPreferredAccidentalMethod::pamMelodic, -1);
        DoIterateAllVoiceRole(tVoiceRole::vrAnswer, tIterateAllVoiceRoleProcedure::civpDetectAndSetCustomAccidentals,
                              false);
    } else {
        aVoiceList.Key().SetPreferredAccidentalMethod(tPreferredAccidentalMethod::pamMelodic);
    }

    // One question voice that fails CheckNonRestCount(2) is enough to pass true for the first tone
    // setting, even if the other voices pass. The value is sent for every question, so a false
    // also replaces the true of the question before.
    const tStaffVoiceArray lQuestions = aVoiceList.QuestionVoices();
    const bool lHasSingleTone =
        std::ranges::any_of(lQuestions, [](const tVoiceStaffPtr& aVoice) { return !aVoice->CheckNonRestCount(2); });
    Host().OnCtrlSettingTempForceValue(tControlledSetting::lsShowFirstTone, lHasSingleTone, false);
}

// Fills the given list in the same way as a real question, with the same generator and voice
// factory, but creates no answer voices and leaves the answered state alone.
void tExcDictation::MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex)
{
    tExcBase::MakeExample(aVoiceList, aExampleIndex);
    ConfigAVoicelist(aVoiceList);
    QuestionGenerator()->GenerateNew(aVoiceList, [this] { return CreateQuestionVoice(); });
    if (const tVoiceStaffPtr lQuestion = aVoiceList.QuestionVoiceSelected())
        lQuestion->SetVisible(true);
}

// Evaluation

void tExcDictation::EvaluateAnswer()
{
    if (!Check(AnswerEvaluator(), "_WARNINTERNAL_tExcDictation.EvaluateAnswer: AnswerEvaluator not assigned"))
        return;
    // Both evaluation methods dereference the cast evaluator without a test of their own, so the
    // type has to be proved here first.
    const bool lRightType = IsMelodicDictation() ? EvaluatorAs<tAEMelodyDictation>() != nullptr
                                                 : EvaluatorAs<tAERhythmDictation>() != nullptr;
    if (!Check(lRightType, "_WARNINTERNAL_tExcDictation.EvaluateAnswer: AnswerEvaluator wrong type"))
        return;
    ResetPlayCursor();
    if (IsMelodicDictation()) {
        Guarded(omtException, "tExcDictation.EvaluateAnswer", [&](int& aStep) { EvaluateMelodic(aStep); });
    } else {
        // The rhythm evaluation keeps step 0 throughout; only the melodic one counts its stages.
        Guarded(omtException, "tExcDictation.EvaluateAnswer", [&](int& aStep) {
            aStep = 0;
            EvaluateRhythmic();
        });
    }
}

// Each stage writes its number to aStep before it begins, so after an exception the number tells
// which stage was running. Playback and timers are stopped first, so that neither runs on into the
// scoring.
void tExcDictation::EvaluateMelodic(int& aStep)
{
    aStep = 1;
    if (gMidiPlayer)
        gMidiPlayer->ClearAll(true, true);
    aStep = 2;
    Flow().PlayingStopped();
    SharedRes().SetAnswerTimeLimitTimerEnabled(false);
    SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    aStep = 3;
    if (tMngrTimedCursor* lManager = GetManager())
        lManager->ForceEndDrag(true);
    // Ending the drag may itself have evaluated, and a question is evaluated once.
    if (Answered())
        return;
    aStep = 4;
    tExGuiState& lGUI = GUIState();
    lGUI.SetCtrlBtnEnabled(cNewQuestionButton, true);
    lGUI.SetCtrlBtnEnabled(cPlayButton, !EvaluationForcedOff());
    lGUI.SetCtrlBtnEnabled(cEvaluateButton, false);
    lGUI.SetCtrlBtnFocus(cNewQuestionButton);
    DoInputSoundChanged();
    aStep = 5;
    auto& lEvaluator = *EvaluatorAs<tAEMelodyDictation>();
    lEvaluator.NoteIdentification = tNoteIdentificationFileV6::niAbsolute;
    lEvaluator.SetSkipFirstTone(false);
    const int lScore = lEvaluator.EvaluateVoiceList(*VoiceList());
    // Only a full score counts as correct: 100 gives true, 99 gives false.
    fCorrectAnswer = lScore == 100;
    fEvaluationText = lEvaluator.EvaluationMessage();
    aStep = 6;
    SetAnswered(true);
    // The timer was switched off at step 2. This reports when something since then has switched it
    // on again, and the next line turns it off in either case.
    Check(!SharedRes().AutoRepeatQuestionTimerEnabled(),
          "_WARNINTERNAL_tExcDictation.EvaluateAnswer: fSharedRes.AutoRepeatQuestionTimerEnabled: true");
    SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    aStep = 7;
    Stats().QuestionIsNowAnswered(GetTempo(false), static_cast<float>(lScore));
    aStep = 8;
    UpdateInfoText();
    aStep = 9;
    ShowEvaluation();
    aStep = 10;
    QuestionAndScoreChanged();
    aStep = 11;
    SetShowAnswer(true);
    StoreDetails();
    // With evaluation forced off the student must not see the result yet, so the answer voices are
    // hidden and the shown answer is taken back. This comes after StoreDetails, which still gets
    // the list with its voices visible.
    if (EvaluationForcedOff()) {
        for (const tVoiceStaffPtr& lAnswer : VoiceList()->AnswerVoices())
            lAnswer->SetVisible(false);
        SetShowAnswer(false);
    } else {
        UpdateStaffOptions();
    }
    aStep = 12;
    RefreshInstruments(true);
    aStep = 13;
    SharedRes().SetAutoNewQuestionTimerEnabled(CheckAutoNewQuestion());
    aStep = 14;
    UpdateQuestionProgressResult();
}

// A second call for the same question ends at the answered test. The flag is set before the
// scoring, so a call that arrives while the score is being worked out ends there as well.
void tExcDictation::EvaluateRhythmic()
{
    if (Answered())
        return;
    SharedRes().SetAnswerTimeLimitTimerEnabled(false);
    SharedRes().SetAutoRepeatQuestionTimerEnabled(false);
    tExGuiState& lGUI = GUIState();
    lGUI.SetCtrlBtnEnabled(cPlayButton, !EvaluationForcedOff());
    lGUI.SetCtrlBtnEnabled(cAnswerButton, true);
    lGUI.SetCtrlBtnEnabled(cEvaluateButton, false);
    lGUI.SetCtrlBtnEnabled(cNewQuestionButton, true);
    lGUI.SetCtrlBtnFocus(cNewQuestionButton);
    SetAnswered(true);
    auto& lEvaluator = *EvaluatorAs<tAERhythmDictation>();
    // Taken from the setting at every evaluation, so a change made during the question already
    // counts for its answer.
    lEvaluator.SetEvaluateNoteLength(ControlSettings().GetChecked(tControlledSetting::lsEvaluateLength));
    const int lScore = lEvaluator.EvaluateVoiceList(*VoiceList());
    fEvaluationText = lEvaluator.EvaluationMessage();
    Stats().QuestionIsNowAnswered(GetTempo(false), static_cast<float>(lScore));
    tExcBase::EvaluateAnswer();
    UpdateInfoText();
    SetShowAnswer(true);
    RefreshInstruments(true);
    StoreDetails();
    UpdateStaffOptions();
    ShowEvaluation();
    QuestionAndScoreChanged();
    SharedRes().SetAutoNewQuestionTimerEnabled(CheckAutoNewQuestion());
}

// Does nothing unless the statistics have stored the answer. Call it after QuestionIsNowAnswered
// and after fEvaluationText is set, as both evaluations do; otherwise the text of the previous
// answer would be passed on.
void tExcDictation::StoreDetails()
{
    if (!Stats().AnswerIsStored())
        return;
    Stats().StoreAnswerDetails(VoiceList(), Flow().PlayQuestionCount(), ControlSettings().UpperInstrument(),
                               ControlSettings().LowerInstrument(), fEvaluationText);
}

// Texts

QString tExcDictation::GetInfoText() const
{
    if (Answered())
        return gProgStr.ExerciseName(ExerciseID());
    return Text(IsMelodicDictation() ? text::WriteTheMelody : text::WriteTheRhythm);
}

QString tExcDictation::GetInfoTextSub() const
{
    return IsMelodicDictation() ? Text(text::EnterThenCheck) : QString();
}

// Empty for a rhythm, whose listening instruction is set as the sub text in UpdateInfoText.
QString tExcDictation::GetQuestionPlayText() const
{
    if (!IsMelodicDictation())
        return {};
    return Text(text::ListenToMelodyToWrite) + '\n' + Text(text::EnterThenCheck);
}

void tExcDictation::UpdateInfoText()
{
    Guarded("tExcDictation.UpdateInfoText", [&] {
        tExcBase::UpdateInfoText();
        // After a reset the state is answered as well, so both conditions are needed: the
        // evaluated question keeps its text, while the exercise without a question still gets its
        // title.
        if (Answered() && !NoQuestionAsked())
            return;
        SetInfoText(GetInfoText());
        // A rhythm shows its instruction in any case. For a melody the sub text is replaced only
        // while nothing is playing, so a text shown during playback stays.
        if (IsRhythmDictation())
            SetInfoTextSub(Text(text::ListenToRhythmToWrite) + '\n' + Text(text::EnterThenCheck));
        else if (Flow().IsPlaying() == tPlayItem::piNothing)
            SetInfoTextSub(GetInfoTextSub());
    });
}

QString tExcDictation::GetSelectedToneNameList() const
{
    const tVoiceListEdit* lVoiceList = VoiceListAs<tVoiceListEdit>();
    const std::shared_ptr<tVoiceEdit> lEditVoice = lVoiceList ? lVoiceList->EditVoice() : nullptr;
    if (!Check(lEditVoice, "_WARNINTERNAL_tExcDictation.GetSelectedToneNameList: EditVoice not assigned"))
        return {};
    const QString lNames = lEditVoice->GetToneNameList();
    // The limit applies to the names alone, without the sentence: 69 characters still get the
    // sentence, 70 are returned bare.
    return lNames.size() <= cLongestToneNameList ? Text(text::EnteredTones, lNames) : lNames;
}

} // namespace velkora
