#pragma once

#include "exercises/melodic/ExcMelodicRealTime.h"

namespace velkora {

class tExcImitationFlow;

/// A melody is played, as often as the play limit asks, and the student sings or plays it back in time right after
/// it. The staff stays hidden behind a question mark until the answer is shown.
///
/// With automatic new questions the next melody is generated in the last answer bar and appended to the running
/// playback, also in another metre or tempo, so that the questions follow one another without a pause.
///
/// Buttons: 0 new question, 1 try again, 2 play the recording, 3 show the staff or, once it is visible, play the
/// melody.
class tExcMelodicImitation final : public tExcMelodicRealTime {
public:
    tExcMelodicImitation();

    tExcImitationFlow& ImitationFlow() const;
    /// The score of the question generated in advance.
    tVoiceListPitch* NextVoiceList() const;
    bool IsGeneratedInAdvance() const { return fIsGeneratedInAdvance; }

    bool CheckAutoNewQuestion() const override;
    void UpdateInfoText() override;
    void SetShowAnswer(bool aValue) override;
    void AutoNewQuestionTimerTimer() override;
    void UpdateGuiFromExSetup() override;
    void ResetExercise() override;
    void ReceiveTiming(const tPlayerCallbackData& aData, int aTimeStamp) override;
    void NewQuestion() override;
    void MakeQuestion() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex) override;
    void Button3Function() override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aByUser, bool aKeepSounding) override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI) override;
    tVoiceRoleSet GetSoloEnabledVoiceRoles() const override;
    void SetMaxPlayQuestion(int aCount) override;
    tAnswerWaitTiming GetAnswerWaitTiming() const override;
    void BeginRecording(bool aFirst) override;

protected:
    void DoLoadLanguage() override;
    void DoPrepareExercise() override;
    void ConfigVoicelist() override;

private:
    bool ShowsStaffBefore() const;
    /// Whether button 3 plays the melody rather than showing the staff.
    bool PlaysQuestionButton() const;
    void UpdateButton3Mode();
    /// In the last beat of each answer bar: the next question goes into the running playback.
    void CheckLastClickInAnswerBar();
    void SwapVoiceLists();
    void SetRecordTexts();
    void AddQuestionRepetitions(const tVoiceListPitch& aVoiceList);
    void AddAnswerBars(tVoiceListPitch& aVoiceList);

    std::unique_ptr<tVoiceListQuestion> fNextVoiceList;
    bool fIsGeneratedInAdvance = false;
    /// While the play limit forces an evaluation, no automatic new question follows.
    bool fSkipAutoNewQuestion = false;
};

} // namespace velkora
