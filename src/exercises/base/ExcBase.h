#pragma once

#include "courses/model/CourseTypes.h"
#include "exercises/base/ExControlSettings.h"
#include "exercises/base/ExcGuiState.h"
#include "exercises/base/ExcShared.h"
#include "exercises/base/ExcStatistics.h"
#include "exercises/base/ExcTypes.h"
#include "exercises/base/ExerciseHost.h"
#include "exercises/evaluators/AnswerEvaluator.h"
#include "exercises/flows/ExcBaseFlow.h"
#include "foundation/core/Owner.h"
#include "instruments/base/InstMessages.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "music/sheet/SheetTypes.h"
#include "score/lists/StaffVoiceArray.h"
#include "score/voice/VoiceTypes.h"
#include "setup/generators/VoiceGenerator.h"
#include "sound/input/AudioInput.h"
#include "sound/player/CallbackData.h"

#include <functional>
#include <memory>

namespace velkora {

class tExcImitationFlow;
class tMngrBase;
struct tMultipleChoiceOption;
class tVoiceEdit;
class tVoiceListQuestion;
class tVoiceListRealTime;
class tVoiceStaff;

/// The composition of a kind: its generator, its evaluator (none when the kind scores by itself) and its flow, each
/// as a factory.
struct tExcDefine {
    using tGeneratorFactory = std::function<std::unique_ptr<tBasicVoiceGenerator>()>;
    using tEvaluatorFactory = std::function<std::unique_ptr<tBasicAnswerEvaluator>()>;
    using tFlowFactory = std::function<std::unique_ptr<tExcBaseFlow>(const tFlowLinks&, tPlayItemSet)>;

    tExerciseID ExerciseID = tExerciseID::excNone;
    /// Empty takes the setup module's generator of the kind.
    tGeneratorFactory QuestionGeneratorType;
    tEvaluatorFactory AnswerEvaluatorType;
    /// Empty takes `tExcNonRealTimeFlow`.
    tFlowFactory FlowType;

    template <class tEvaluator>
    static tEvaluatorFactory Evaluator()
    {
        return [] { return std::make_unique<tEvaluator>(); };
    }
    template <class tFlow>
    static tFlowFactory Flow()
    {
        return [](const tFlowLinks& aLinks, tPlayItemSet aItems) { return std::make_unique<tFlow>(aLinks, aItems); };
    }
};

/// What the flow of each kind may play.
tPlayItemSet AllowedPlayItems(tExerciseID aExerciseID);

/// The common ancestor of every kind of exercise. One object of each kind lives in the exercise list for the whole
/// run; the list selects one at a time and moves it through `tExerciseState`.
///
/// How a kind plugs in:
/// - Its constructor passes a `tExcDefine` and the kind's `tExerciseProperties` and sets `fWantedManager`; it calls
///   no virtual operation. Whatever needs one goes into an override of `Init`, which calls the inherited one first.
///   Exercises are made only by `tExcBase::Make<tKind>()`, which constructs and then initialises.
/// - It must override `CreateVoicelist`, `AutoNewQuestionTimerTimer`, `RepeatQuestion`, `Button2Function` and
///   `Button3Function`; the defaults throw. It overrides `NewQuestion` (generate and play, then the inherited one
///   last), `MakeQuestion` (let the generator fill the voices, then the inherited one), `EvaluateAnswer` (the whole
///   evaluation in the order of the inherited building blocks) and `SetShowAnswer`, and whichever others it needs.
/// - `ResetExercise`, `SetAnswered` and `SetShowAnswer` run also on exercises that were never prepared, and must bear
///   a missing voice list, manager, setup and shared timers.
/// - It reaches its flow, voice list and manager through `FlowAs`, `VoiceListAs` and `ManagerAs`; there is one
///   pointer of each. `ReplaceVoiceList` swaps the score of exercise, flow, manager and bar lights together.
/// - It adds its entry to the exercise factory (`CreateExercise`).
class tExcBase : public iFlowExerciseAxs {
public:
    tExcBase(const tExcDefine& aDefine, tExerciseProperties aProperties);
    virtual ~tExcBase();
    tExcBase(const tExcBase&) = delete;
    tExcBase& operator=(const tExcBase&) = delete;

    /// Constructs and initialises.
    template <class tKind, class... tArguments>
    static std::unique_ptr<tKind> Make(tArguments&&... aArguments)
    {
        auto lExercise = std::make_unique<tKind>(std::forward<tArguments>(aArguments)...);
        // Through the base, where it is accessible, whatever the kind's override says.
        static_cast<tExcBase&>(*lExercise).Init();
        return lExercise;
    }

    /// Borrowed; null gives the silent host.
    void SetHost(iExerciseHost* aHost);
    iExerciseHost& Host() const { return *fHost; }

    // Selection

    tExerciseState ExerciseState() const { return fExerciseState; }
    void SetExerciseState(tExerciseState aState);
    bool IsSelected() const { return fExerciseState != tExerciseState::esNotSelected; }
    bool IsActive() const { return fExerciseState == tExerciseState::esSelectedActive; }
    /// The list's timers while selected; null takes them back.
    void SetSharedRessources(tExerciseSharedRessources* aSharedRessources);

    // What runs

    /// Null for a customised exercise.
    const tCourseLessonPtr& CurrentLesson() const { return fCurrentLesson; }
    void SetLesson(const tCourseLessonPtr& aLesson);
    void SetCustomExSetup(const tExSetupPtr& aSetup);
    const tExSetupPtr& ExerciseSetup() const { return fExerciseSetup; }
    bool IsCustomizedExercise() const { return fCurrentLesson == nullptr; }
    /// The caller's name is only for the record.
    void SetExampleMode(bool aValue, const QString& aCaller = {});
    int GetTempo(bool aIgnoreUser) const;
    void SetTempo(int aTempo);
    bool GetHasRhythm() const;

    // Time

    void TimeStart();
    void TimeStop();
    /// Every change of the answer and every button press; restarts the clock that a minute of idleness stopped.
    void UserShowedActivity();

    // Collaborators

    tExerciseID ExerciseID() const { return fExerciseID; }
    tExerciseStatistics& Stats() { return fExerciseStatistics; }
    const tExerciseStatistics& Stats() const { return fExerciseStatistics; }
    tBasicVoiceGenerator* QuestionGenerator() const { return fQuestionGenerator.get(); }
    template <class tGenerator>
    tGenerator* GeneratorAs() const
    {
        return dynamic_cast<tGenerator*>(fQuestionGenerator.get());
    }
    /// Null when the kind scores by itself.
    tBasicAnswerEvaluator* AnswerEvaluator() const { return fAnswerEvaluator.get(); }
    template <class tEvaluator>
    tEvaluator* EvaluatorAs() const
    {
        return dynamic_cast<tEvaluator*>(fAnswerEvaluator.get());
    }
    tExcBaseFlow& Flow() const { return *fFlow; }
    template <class tFlow>
    tFlow* FlowAs() const
    {
        return dynamic_cast<tFlow*>(fFlow.get());
    }
    /// Null until the exercise was first prepared.
    tVoiceListQuestion* VoiceList() const { return fVoiceList.get(); }
    template <class tList>
    tList* VoiceListAs() const
    {
        return dynamic_cast<tList*>(fVoiceList.get());
    }
    /// Puts another score in place of the exercise's, for the flow, the manager and the bar lights alike, and
    /// answers the old one.
    std::unique_ptr<tVoiceListQuestion> ReplaceVoiceList(std::unique_ptr<tVoiceListQuestion> aVoiceList);
    /// Borrowed: the exercise screen assigns it.
    tMngrBase* InstrumentManager() const { return fManager; }
    void SetInstrumentManager(tMngrBase* aManager);
    template <class tManager>
    tManager* ManagerAs() const
    {
        return dynamic_cast<tManager*>(fManager);
    }
    tExControlSettings& ControlSettings() { return fControlSettings; }
    const tExControlSettings& ControlSettings() const { return fControlSettings; }
    tExGuiState& GUIState() { return fGUIState; }
    const tExGuiState& GUIState() const { return fGUIState; }
    tExSharedRessourceHost& SharedRes() { return fSharedRes; }

    // Properties

    tExerciseProperties ExerciseProperties() const { return fExerciseProperties; }
    bool GetExerciseProperty(tExerciseProperty aProperty) const { return fExerciseProperties.Contains(aProperty); }
    tExerciseOptionSet ExerciseOptions() const { return fExerciseOptions; }
    bool GetExerciseOption(tExerciseOption aOption) const { return fExerciseOptions.Contains(aOption); }
    void SetExerciseOption(tExerciseOption aOption, bool aValue) { fExerciseOptions.Set(aOption, aValue); }
    bool Answered() const { return fAnswered; }
    bool CorrectAnswer() const { return fCorrectAnswer; }
    void SetCorrectAnswer(bool aValue) { fCorrectAnswer = aValue; }
    bool NewExerciseMode() const { return fNewExerciseMode; }
    bool HasLeadInBars() const { return GetHasLeadInBars(); }
    tManagerID WantedManager() const { return fWantedManager; }
    tToneInsertion WantedToneInsertion() const { return fWantedToneInsertion; }
    tCleffSettingV6 StaffClefSetting() const { return fStaffClefSetting; }
    /// The user's zoom for this kind of staff, in percent.
    int StaffZoom() const;
    void SetStaffZoom(int aZoom);
    /// In seconds; 0 is none. Setting it restarts a running countdown with the new value.
    int AnswerTimeLimit() const;
    void SetAnswerTimeLimit(int aSeconds);
    int MaxPlayQuestion() const;
    tAudioProcessingType AudioProcessingType() const;
    const QString& EvaluationText() const { return fEvaluationText; }
    /// No question was asked since the last reset.
    bool NoQuestionAsked() const { return fExerciseStatistics.QuestionsAsked() == 0; }
    /// Answered, and at least one question was asked.
    bool HasAnsweredQuestion() const { return fAnswered && !NoQuestionAsked(); }

    bool RequireSustainedRhythm = false;

    // From the list, the screen, the kernel and the flow

    /// A beat or the end of the player's playback, which goes on to the flow.
    virtual void ReceiveTiming(const tPlayerCallbackData& aData, int aTimeStamp);
    virtual void ManagerEvent(tMngrBase& aManager, tManagerEvent aEvent, const tInstMsgData& aData, int aValue);
    virtual void Timer_AutoRepeatQuestionTimer();
    void Timer_QuestionTimeLimitEvent(tTimer* aSender);
    /// The automatic-new-question timer fired, and the lesson is not complete.
    virtual void AutoNewQuestionTimerTimer();

    virtual void SetAnswered(bool aValue) override;
    virtual bool CheckAutoNewQuestion() const;
    virtual void UpdateInfoText();
    virtual void UpdateTimeLimitText();
    virtual void SetShowAnswer(bool aValue);
    virtual void SetShowAnswerVoice(bool aValue, tVoiceStaff& aVoice);
    virtual void DoMultipleChoiceClick(const tMultipleChoiceOption& aOption);
    /// Null for the exercise's own score. Holds no voice across it: voices that are not kept are freed.
    virtual void ClearVoiceList(tVoiceListQuestion* aVoiceList, bool aResetStaves, const tStaffVoiceArray& aKeep);
    virtual void CreateStaves();
    virtual void DoInputSoundChanged() {}
    virtual void DoIterateVoice(tVoiceEdit* aVoice, tIterateAllVoiceRoleProcedure aProcedure, bool aValue);
    virtual bool GetCorrectAnswer(const tVoiceStaff* aVoice) const;
    virtual void SetEvaluateNoteLength(bool /*aValue*/) {}
    virtual void ConfigureMidiPlayer(bool aMetronome);
    virtual void UpdateExerciseFromExSetup();
    virtual void UpdateGuiFromExSetup();
    virtual void ResetExercise();
    virtual void NewQuestion();
    virtual void MakeQuestion();
    /// Builds the example of that index into the score; the base clears it.
    virtual void MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex);
    virtual void RepeatQuestion();
    virtual void Button2Function();
    virtual void Button3Function();
    void EvaluateAnswer() override;
    void StopQuestion(bool aByUser, bool aKeepSounding) override;
    virtual void DoPlayTonic() {}
    /// The value is read from the control settings; `aUpdateGUI` is for the kinds.
    virtual void ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI);
    virtual void SetSelectedItemEnabled(bool aValue);
    virtual tVoiceRoleSet GetSelectedVoiceEnabledVoiceRoles() const;
    virtual bool GetSoloEnabled() const;
    virtual tVoiceRoleSet GetSoloEnabledVoiceRoles() const;
    virtual void SetMaxPlayQuestion(int aCount);

    // Voices and staff

    /// The question of an answer voice, or of the edited or selected voice; null with a warning when there is none.
    tVoiceStaffPtr GetQuestionVoice(const tVoiceStaff* aAnswerVoice = nullptr) const;
    tStaffVoiceArray GetQuestionVoices() const;
    bool QuestionNoteCountAtLeast(int aCount) const;
    void DoIterateAllVoiceRole(tVoiceRole aRole, tIterateAllVoiceRoleProcedure aProcedure, bool aValue);
    bool GetSelectedItemEnabled() const;
    bool SoloEnabled() const { return GetSoloEnabled(); }
    void UpdateSelectedItemEnabled();
    void UpdateSelectedVoiceEnabled();
    void UpdateSoloEnabled();
    void UpdateStaffOptions();
    void SetPlayCursorEnabled(bool aValue);
    void ResetPlayCursor();
    void SetNoteArticulation(tNoteArticulationFileV6 aArticulation);
    /// The range of the answer instruments.
    void SetSolfegeKeyTone(tPitchRangeFileV6 aRange);
    void UpdatePlayTones();
    bool IsScoreLibraryExercise() const;
    void SendMidiProgramChanges();
    void RefreshInstruments(bool aShowEvaluationAnimation);

protected:
    /// The second step of making an exercise, in which virtual operations may run.
    virtual void Init();

    virtual void DoManagerAssigned();
    virtual void DoLoadLanguage();
    virtual bool GetHasLeadInBars() const;
    virtual void DoPrepareExercise();
    virtual void DoActivateExercise();
    virtual void DoPauseExercise();
    virtual void DoDeselectExercise();
    virtual std::unique_ptr<tVoiceListQuestion> CreateVoicelist();
    virtual void ConfigVoicelist();
    virtual void ConfigAVoicelist(tVoiceListQuestion& /*aVoiceList*/) {}

    // Building blocks of a kind's question and evaluation

    void ShowEvaluation();
    void UpdateQuestionProgressResult();
    void StartAnswerTimeLimit();
    /// After a question has stopped sounding: the automatic repeat waits, a stop by the user without a play limit
    /// pauses the replay, and a question still unanswered starts its time limit and its automatic repeat.
    void WaitForAnswerAfterStop(bool aByUser);
    /// For an imitation that asks new questions by itself, on the last beat of an answer bar: makes the next question
    /// into `aNext` now, and the playback goes on with it after the answer. True when it did. `aKind` names the class
    /// in warnings.
    bool GenerateNextQuestionInAdvance(tVoiceListRealTime* aNext, tExcImitationFlow& aFlow, const char* aKind);
    void QuestionAndScoreChanged();
    void SetInfoText(const QString& aText);
    void SetInfoTextSub(const QString& aText);
    void SetCtrlBtnCaption(int aIndex, const QString& aText);
    void SetCtrlBtn(int aIndex, tCtrlBtnImageKind aImage, const QString& aText);
    void UpdateRhythmSettings();
    /// Whether the evaluation of each question is forced off.
    bool EvaluationForcedOff() const;
    /// Queues work that is dropped when the exercise is meanwhile paused, reset or given a new question.
    void RunQueuedForQuestion(tRefProc aWork);
    /// Sets the intervals of the automatic timers from the control settings, once the timers are there.
    void ApplyTimerIntervals();
    /// Drops what `RunQueuedForQuestion` queued.
    void DropQueuedWork() { fQuestionLifetime.Renew(); }

    void UpdateShowStaveMarkings();
    void UpdateSelectedVoiceOption();
    void UpdateAutoChangeSelectedVoice();
    void UpdateSoloSelectedVoice();
    void UpdatePlayCursorAtCountIn();

    tManagerID fWantedManager = tManagerID::mIdNotSet;
    bool fNewExerciseMode = false;
    QString fEvaluationText;
    bool fAnswered = false;
    bool fCorrectAnswer = false;
    tCleffSettingV6 fStaffClefSetting = tCleffSettingV6::csAutoGF;
    tStaffZoomIndex fStaffZoomIndex = tStaffZoomIndex::zixOneSingleLine;
    tToneInsertion fWantedToneInsertion = tToneInsertion::tiToggleOne;
    bool fAdaptiveQuestions = false;
    /// The tempo that the student chose; -1 or 0 for none.
    int fUserModifiedTempo = -1;

private:
    void OnLanguageLoaded();

    tExerciseID fExerciseID;
    tExSetupPtr fExerciseSetup;
    std::unique_ptr<tBasicVoiceGenerator> fQuestionGenerator;
    std::unique_ptr<tBasicAnswerEvaluator> fAnswerEvaluator;
    tExControlSettings fControlSettings;
    tExGuiState fGUIState;
    tExerciseProperties fExerciseProperties;
    tExerciseOptionSet fExerciseOptions;
    tExerciseState fExerciseState = tExerciseState::esNotSelected;
    tExerciseStatistics fExerciseStatistics;
    tExSharedRessourceHost fSharedRes;
    std::unique_ptr<tExcBaseFlow> fFlow;
    tMngrBase* fManager = nullptr;
    std::unique_ptr<tVoiceListQuestion> fVoiceList;
    tCourseLessonPtr fCurrentLesson;
    iExerciseHost* fHost;
    tLifetime fLifetime;
    tLifetime fQuestionLifetime;
    bool fTimerIntervalsPending = false;
};

/// Makes and initialises the exercise of a kind; null for `excNone` and for a kind that has no class yet.
std::unique_ptr<tExcBase> CreateExercise(tExerciseID aExerciseID);

} // namespace velkora
