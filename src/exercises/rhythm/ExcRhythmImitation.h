#pragma once

#include "exercises/rhythm/ExcRhythmRealTime.h"

namespace velkora {

class tExcImitationFlow;

/// Rhythm imitation: a generated rhythm is played, as often as the play limit asks, and the student claps it back in
/// the bars that follow. The staff stays hidden behind a question mark until the answer is shown.
///
/// With automatic new questions the next rhythm is generated while the last answer bar plays, and appended to the
/// running playback, also in another metre or tempo, so that the questions follow one another without a gap. Steady
/// quarter notes in 4/4 wait for the student to start; nobody clapping for four bars plays the rhythm again.
///
/// Buttons: 0 new question, 1 try again, 2 play the student's claps, 3 show the answer or, once the staff is visible,
/// play the rhythm.
class tExcRhythmImitation final : public tExcRhythmRealTime {
public:
    tExcRhythmImitation();

    tExcImitationFlow& ImitationFlow() const;
    /// The score that holds the question generated in advance.
    tVoiceListRhythm* NextVoiceList() const;
    bool IsGeneratedInAdvance() const { return fIsGeneratedInAdvance; }

    void ReceiveTiming(const tPlayerCallbackData& aData, int aTimeStamp) override;
    void UpdateExerciseFromExSetup() override;
    void UpdateGuiFromExSetup() override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI) override;
    void SetMaxPlayQuestion(int aCount) override;
    tVoiceRoleSet GetSoloEnabledVoiceRoles() const override;
    bool CheckAutoNewQuestion() const override;
    void UpdateInfoText() override;
    void ResetExercise() override;
    void SetShowAnswer(bool aValue) override;
    void AutoNewQuestionTimerTimer() override;
    void NewQuestion() override;
    void MakeQuestion() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex) override;
    void Button2Function() override;
    void Button3Function() override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aByUser, bool aKeepSounding) override;

protected:
    void DoLoadLanguage() override;
    void DoPrepareExercise() override;
    void ConfigVoicelist() override;
    void BeginRecording(bool aNewQuestion) override;
    void ClapReceived(int aTimeStamp) override;

private:
    /// Whether the setup shows the rhythm before it is imitated.
    bool ShowsStaffBefore() const;
    bool StaffIsVisible() const;
    /// Only steady quarter notes wait for the student to start.
    void ApplyAnswerWaitTiming();
    /// Whether button 3 plays the rhythm rather than showing the answer.
    bool PlaysQuestionButton() const;
    void UpdatePlayQuestionButton();
    /// During the last answer bar: the next question goes into the buffer.
    void CheckLastClickInAnswerBar();
    void AddQuestionRepetitions(const tVoiceListRhythm& aList);

    std::unique_ptr<tVoiceListQuestion> fNextVoiceList;
    bool fIsGeneratedInAdvance = false;
    /// While `StopQuestion` evaluates, no automatic new question follows.
    bool fSkipAutoNewQuestion = false;
};

} // namespace velkora
