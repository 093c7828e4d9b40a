#pragma once

#include "exercises/identification/ExcQuestionList.h"

namespace velkora {

class tVoiceListChordProg;

/// Chord progression identification: each chord of the question has one bar in the answer, which starts as a grey
/// whole rest, and the student fills each bar with a root and a quality, or picks the whole progression from the
/// options. With options forced off the score is a percentage, chord by chord.
///
/// On a small screen the correct progression is shown in a result voice; otherwise on a stave added under the answer.
class tExcChordProgression : public tExcMultipleChoice {
public:
    tExcChordProgression();

    void SetShowAnswer(bool aValue) override;
    void UpdateExerciseFromExSetup() override;
    void UpdateGuiFromExSetup() override;
    void ResetExercise() override;
    void NewQuestion() override;
    void MakeQuestion() override;
    void MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex) override;
    void EvaluateAnswer() override;
    void StopQuestion(bool aByUser, bool aKeepSounding) override;
    tVoiceRoleSet GetSelectedVoiceEnabledVoiceRoles() const override;

protected:
    std::unique_ptr<tVoiceListQuestion> CreateVoicelist() override;
    void ConfigVoicelist() override;
    std::shared_ptr<tVoiceEdit> CreateAddAnswerVoice(tVoiceListQuestion& aVoiceList) override;
    tVoiceStaffPtr CreateAddQuestionVoice(tVoiceListQuestion& aVoiceList, tVoiceEdit* aAnswerVoice) override;
    tVoiceStaffPtr CreateAddResultVoice(tVoiceListQuestion& aVoiceList, tVoiceEdit* aAnswerVoice) override;
    QString GetQuestionExtraText() override;
    QString GetSelectedToneNameList(bool aWithFormat) override;
    void AddContentsToMidiPlayer(tPlayItem aItem) override;
    void SetLimitedVoice() override;

private:
    tVoiceListChordProg* GetChordVoiceList() const;
    void ConfigChordVoice(tVoiceStaff* aVoice);
    void UpdateChordQualitySet();
    void AddPlaceholderBars();
    void PlaceQuestionForAnswer(bool aShowWrongAnswer);
};

} // namespace velkora
