#pragma once

#include "exercises/base/ExcBase.h"

namespace velkora {

class tMngrTimedCursor;
class tVoiceEdit;
class tVoiceListEdit;

/// The dictations: a melody or a rhythm is played, and the student writes it down on the staff.
///
/// Each question voice gets an answer voice before it, on the same stave, which the timed-cursor manager writes into.
/// After the evaluation a wrong answer shows its question voice on a stave inserted right below it; the next question
/// starts again from the original staves. Both kinds share every behaviour and branch on `IsMelodicDictation`.
class tExcDictation : public tExcBase {
public:
    tExcDictation(const tExcDefine& aDefine, tExerciseProperties aProperties, tStaffZoomIndex aZoomIndex);
    /// Makes the score at once, so that examples and the first setup find it.
    void Init() override;

    /// The voice list as an editing list; null, with a warning, before it exists.
    tVoiceListEdit* GetVoiceList() const;
    /// Null when none is assigned; another kind of manager warns.
    tMngrTimedCursor* GetManager() const;

    void ManagerEvent(tMngrBase& aManager, tManagerEvent aEvent, const tInstMsgData& aData, int aValue) override;
    void SetAnswered(bool aValue) override;
    void UpdateInfoText() override;
    void SetShowAnswer(bool aValue) override;
    void SetShowAnswerVoice(bool aValue, tVoiceStaff& aVoice) override;
    void ClearVoiceList(tVoiceListQuestion* aVoiceList, bool aResetStaves, const tStaffVoiceArray& aKeep) override;
    void DoInputSoundChanged() override;
    void DoIterateVoice(tVoiceEdit* aVoice, tIterateAllVoiceRoleProcedure aProcedure, bool aValue) override;
    bool GetCorrectAnswer(const tVoiceStaff* aVoice) const override;
    void AutoNewQuestionTimerTimer() override;
    void ConfigureMidiPlayer(bool aMetronome) override;
    void UpdateExerciseFromExSetup() override;
    void UpdateGuiFromExSetup() override;
    void ResetExercise() override;
    void NewQuestion() override;
    void MakeQuestion() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex) override;
    void RepeatQuestion() override;
    void Button2Function() override;
    void Button3Function() override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aByUser, bool aKeepSounding) override;
    void DoPlayTonic() override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI) override;
    void SetSelectedItemEnabled(bool aValue) override;

    void SoloSelectedVoiceChanged();
    /// Stops the student's answer, when that is what plays.
    void StopPlaybackAnswer();

    // Playing

    /// Fills the player's buffer with the voices of one side, the others muted, and starts it.
    virtual void PlayData(tPlayItem aPlayItem);
    virtual void AddContentsToMidiPlayer(tPlayItem aPlayItem);
    virtual void SetMetronomeForPlayItem(tPlayItem aPlayItem, bool aFromFlow);

    // Texts

    virtual QString GetInfoText() const;
    virtual QString GetInfoTextSub() const;
    virtual QString GetQuestionPlayText() const;
    /// The tones of the voice being written; only a short list is put into a sentence.
    virtual QString GetSelectedToneNameList() const;

    /// Which voices limit the tone range of the on-screen instruments.
    virtual void UpdateIncludeInLimited();

protected:
    void DoManagerAssigned() override;
    std::unique_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;

    /// After an edit of the answer, while not answered: evaluate by itself, or enable the evaluate button.
    virtual void DoAnswerVoiceChanged();

private:
    bool IsMelodicDictation() const { return ExerciseID() == tExerciseID::excMelodyDict; }
    bool IsRhythmDictation() const { return ExerciseID() == tExerciseID::excRhythmDict; }

    void ConfigMelodicVoiceList(tVoiceListQuestion& aVoiceList) const;
    void ConfigRhythmicVoiceList(tVoiceListQuestion& aVoiceList) const;
    void UpdateVoiceListFromExSetup();
    void ResetStavesForKind(tVoiceListQuestion& aVoiceList);
    void NewMelodicQuestion(tVoiceListEdit& aVoiceList, tMngrTimedCursor& aManager);
    void NewRhythmicQuestion(tVoiceListEdit& aVoiceList, tMngrTimedCursor& aManager);
    void FinishMelodicQuestion(tVoiceListEdit& aVoiceList);
    void EvaluateMelodic(int& aStep);
    void EvaluateRhythmic();
    void StoreDetails();
    tVoiceStaffPtr CreateQuestionVoice() const;
    int LastBarOfNoTimePlayback(tPlayItem aPlayItem) const;
    void PlayMelodic(tPlayItem aPlayItem);
    void PlayRhythmic(tPlayItem aPlayItem);
    void UpdateButtonsAfterStop(bool aMelodic);

    // The answer voices

    void CreateAnswerVoices();
    std::shared_ptr<tVoiceEdit> CreateAnswerVoice() const;
    void SetAnswerVoiceAllowedTools(tVoiceEdit& aVoice, bool aKeepTools) const;
    void FixBarCount(tVoiceEdit& aVoice) const;
    void ShowQuestionBelow(tVoiceEdit& aAnswerVoice, tVoiceStaff& aQuestionVoice);
    void HideQuestion(tVoiceEdit& aAnswerVoice, tVoiceStaff& aQuestionVoice);
    bool AnswerVoicesComplete() const;
};

/// Writing down a melody, with rhythm when the setup's melodies have one.
class tExcMelodicDictation final : public tExcDictation {
public:
    tExcMelodicDictation();
};

/// Writing down a rhythm on a one-line percussion stave.
class tExcRhythmDictation final : public tExcDictation {
public:
    tExcRhythmDictation();
};

} // namespace velkora
