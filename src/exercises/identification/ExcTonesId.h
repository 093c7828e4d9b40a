#pragma once

#include "exercises/base/ExcBase.h"

namespace velkora {

class tMidiPlayer;
class tMngrEditVoice;
class tVoiceListEdit;

/// The base of the exercises in which the student names a group of tones that is played as one question: chords,
/// intervals, inversions, scales, sung intervals and chord progressions.
///
/// The generator fills the question voice, the player plays it, and the student builds the answer in the one answer
/// voice (the edit voice) with an editing manager, by instrument, option, MIDI keyboard or microphone. The evaluator
/// scores the whole answer at once, and the exercise shows it on the staff with labels and, for block chords, a result
/// voice that holds the answer followed by the correct chord.
///
/// The edit voice is always the first voice of the score; `CheckEditVoiceIndex` repairs a selection that moved.
class tExcTonesId : public tExcBase {
public:
    tExcTonesId(const tExcDefine& aDefine, tExerciseProperties aProperties);

    /// Null, with a warning, unless the exercise's score and manager are of the editing kind.
    tVoiceListEdit* GetVoiceList() const;
    tMngrEditVoice* GetManager() const;
    /// The answer voice; null without a score.
    std::shared_ptr<tVoiceEdit> EditVoice() const;
    /// Of the given voice, else of the edit voice.
    tVoiceStaffPtr GetRelatedResultVoice(const tVoiceStaff* aVoice = nullptr) const;

    void PlayData(tPlayItem aItem);
    void SetFirstTone(tVoiceEdit* aAnswerVoice);
    /// Reports, and with `aRepair` undoes, a selection of another voice than the edit voice.
    void CheckEditVoiceIndex(const char* aCaller, bool aRepair, bool aLog);
    void ResetEditVoiceIndex(const char* aCaller, bool aLog);

    void ManagerEvent(tMngrBase& aManager, tManagerEvent aEvent, const tInstMsgData& aData, int aValue) override;
    void SetAnswered(bool aValue) override;
    void UpdateInfoText() override;
    void SetShowAnswer(bool aValue) override;
    void SetShowAnswerVoice(bool aValue, tVoiceStaff& aVoice) override;
    void ClearVoiceList(tVoiceListQuestion* aVoiceList, bool aResetStaves, const tStaffVoiceArray& aKeep) override;
    void DoIterateVoice(tVoiceEdit* aVoice, tIterateAllVoiceRoleProcedure aProcedure, bool aValue) override;
    void AutoNewQuestionTimerTimer() override;
    void ConfigureMidiPlayer(bool aMetronome) override;
    void UpdateExerciseFromExSetup() override;
    void ResetExercise() override;
    void NewQuestion() override;
    void MakeQuestion() override;
    void RepeatQuestion() override;
    void Button2Function() override;
    void Button3Function() override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aByUser, bool aKeepSounding) override;
    void DoPlayTonic() override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI) override;

protected:
    void DoManagerAssigned() override;
    std::unique_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigVoicelist() override;

    virtual std::shared_ptr<tVoiceEdit> CreateAddAnswerVoice(tVoiceListQuestion& aVoiceList);
    virtual tVoiceStaffPtr CreateAddQuestionVoice(tVoiceListQuestion& aVoiceList, tVoiceEdit* aAnswerVoice);
    virtual tVoiceStaffPtr CreateAddResultVoice(tVoiceListQuestion& aVoiceList, tVoiceEdit* aAnswerVoice);
    /// The name of the correct answer.
    virtual QString GetQuestionName(bool /*aWithRoot*/, bool /*aKeepMarkup*/) const { return {}; }
    virtual QString GetUseranswerName(bool aCorrectAnswer, bool aWithRoot, bool aKeepMarkup) const;
    /// The first info line while the question is open.
    virtual QString GetQuestionInfoText() const;
    virtual QString GetQuestionExtraText();
    /// Shown while the question plays.
    virtual QString GetQuestionPlayText() const;
    virtual QString GetSelectedToneNameList(bool aWithFormat);
    virtual void DoEditVoiceChanged();
    virtual void AddContentsToMidiPlayer(tPlayItem aItem);
    /// Which voice playback is limited to.
    virtual void SetLimitedVoice() {}

    /// The program's player; null when sound was not started.
    static tMidiPlayer* Player();

    /// Whether the answer is shown in a voice of its own next to the edit voice.
    bool fHasResultVoice = true;

private:
    void UpdateEvaluateButtons(bool aHadEvaluate);
    void ShowCorrectAnswer(tVoiceEdit& aAnswerVoice, tVoiceStaff* aQuestionVoice, tVoiceStaff* aResultVoice);
    void ShowWrongAnswerAsBlock(tVoiceEdit& aAnswerVoice, tVoiceStaff* aQuestionVoice, tVoiceStaff* aResultVoice);
    void ShowWrongAnswerAsMelody(tVoiceEdit& aAnswerVoice, tVoiceStaff* aQuestionVoice, tVoiceStaff* aResultVoice);
    void HideAnswer(tVoiceEdit& aAnswerVoice, tVoiceStaff* aQuestionVoice, tVoiceStaff* aResultVoice);
    bool ShowsAnswerAsBlock(const tVoiceStaff* aQuestionVoice, const tVoiceStaff* aResultVoice) const;
    void EvaluateOpenAnswer(int& aStep);
};

} // namespace velkora
