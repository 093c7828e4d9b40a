#pragma once

#include "setup/generators/PitchGenerator.h"
#include "setup/generators/QuestionSources.h"
#include "setup/generators/melody/MelodyGenerator.h"

namespace velkora {

/// The generator of melodic dictation, reading and imitation: invented melodies, or excerpts of library scores.
class tVGMelody final : public tVGPitchExSetup {
public:
    void SetExerciseSetup(const tExSetupPtr& aSetup) override;
    void SetExampleMode(bool aValue) override;
    void Reset() override;
    int GetTempo() const override { return fSources.GetTempo(); }
    bool TempoChanged() const override { return fSources.TempoChanged(); }

    /// Has no current score while the melodies are invented.
    const tVGMelodyScoreLib& ScoreLibGenerator() const { return fSources.ScoreLibGenerator(); }
    /// In free time, each tone counts as a bar.
    int BarCount() const;
    /// A quarter note for library scores, whose own shortest value is on the sheet.
    tNoteValue ShortestNoteValue() const;

private:
    void ChooseKey(tVoiceListStaff& aVoiceList) override;
    void GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;
    void GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice) override;

    tVGMelodyGenerator fVGMelodyGenerator;
    tQuestionSources fSources{fVGMelodyGenerator};
};

} // namespace velkora
