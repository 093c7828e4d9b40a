#pragma once

#include "exercises/rhythm/ExcRhythmRealTime.h"

namespace velkora {

/// Rhythm reading: a generated rhythm is shown on a percussion line, and the student claps it while the metronome
/// runs, after an optional count-in. The recording runs from the first beat of the answer to the end of its bars.
///
/// Buttons: 0 new question, 1 begin recording (try again once answered), 2 play the student's claps, 3 play the
/// rhythm. The first question of a run never starts the recording by itself.
class tExcRhythmReading final : public tExcRhythmRealTime {
public:
    tExcRhythmReading();

    void UpdateInfoText() override;
    /// The rhythm is read from the staff, and so always shown.
    void SetShowAnswer(bool aValue) override;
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

protected:
    void DoLoadLanguage() override;
    void DoPrepareExercise() override;
    void BeginRecording(bool aNewQuestion) override;
    void ClapReceived(int aTimeStamp) override;
};

} // namespace velkora
