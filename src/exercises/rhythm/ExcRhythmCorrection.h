#pragma once

#include "exercises/base/ExcBase.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

class tVoiceEdit;

/// Rhythm error correction: the staff shows a rhythm, a changed version of it is played, and the student marks the
/// notes where what is heard differs from what is written. The generator writes the original into the edit voice and
/// the changed rhythm into the question voice, and names the changed notes; the exercise compares the marks with them
/// itself. A right mark earns 100 and a wrong one costs 50, shared out over the changed notes.
///
/// Buttons: 0 new question, 1 play the changed rhythm, 2 play the original, 3 evaluate.
class tExcRhythmCorrection final : public tExcBase {
public:
    tExcRhythmCorrection();

    /// Throws when the score is of another kind.
    tVoiceListEdit* EditVoiceList() const;

    void SetAnswered(bool aValue) override;
    void UpdateInfoText() override;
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
    std::unique_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigAVoicelist(tVoiceListQuestion& aVoiceList) override;

private:
    std::shared_ptr<tVoiceEdit> EditVoice() const;
    void PlayQuestion();
    void PlayData(tPlayItem aPlayItem);
    static void SetStaveLabels(tVoiceListQuestion& aVoiceList);
};

} // namespace velkora
