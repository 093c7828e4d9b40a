#pragma once

#include "exercises/melodic/ExcMelodicRealTime.h"

namespace velkora {

/// Sight-singing: the melody stands on the staff, the student presses Begin (or the recording starts by itself), hears
/// the lead-in, and sings or plays the melody in time while it is recorded.
///
/// Buttons: 0 new question, 1 begin or try again, 2 play the recording, 3 play the melody.
class tExcMelodicReading final : public tExcMelodicRealTime {
public:
    tExcMelodicReading();

    void SetAnswered(bool aValue) override;
    void UpdateInfoText() override;
    void AutoNewQuestionTimerTimer() override;
    void UpdateExerciseFromExSetup() override;
    void ResetExercise() override;
    void NewQuestion() override;
    void MakeQuestion() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex) override;
    void RepeatQuestion() override;
    void Button2Function() override;
    void Button3Function() override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aByUser, bool aKeepSounding) override;
    void ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI) override;
    tAnswerWaitTiming GetAnswerWaitTiming() const override;
    void BeginRecording(bool aFirst) override;

protected:
    void DoLoadLanguage() override;
    void DoPrepareExercise() override;

private:
    /// With chord symbols, the label of the question's stave shows once answered, and that of stave 0 before.
    void SetChordLabelsVisible(bool aAnswered);
    void SetQuestionLabels(tVoiceListPitch& aVoiceList);
    void ScheduleAutomaticNewQuestion();

    /// The question was started by the automatic new question, so the recording may leave out the tonic.
    bool fIsAutomaticNewQuestion = false;
    /// The setup keeps one key for all questions.
    bool fIsSingleKey = false;
};

} // namespace velkora
