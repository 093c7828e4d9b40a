#pragma once

#include "setup/generators/RandomGenerator.h"
#include "setup/generators/rhythm/RhythmPattern.h"

namespace velkora {

/// Invents rhythms of whole bars, in one of the chosen metres. Where no pattern fits it tells the user, and stops.
class tVGRhythmGenerator : public tVGRandomGenerator {
public:
    /// Throws unless it is a `tRhythmGenerateExSetup`.
    void SetExerciseSetup(const tExSetupPtr& aSetup) override;
    /// In place of a setup.
    void SetMaterial(tRhythmMaterial aMaterial);
    /// The rhythms end with a plain note of this value, in the metres where they can.
    void SetRequiredLastNoteValue(tNoteValue aValue) { fRequiredLastNoteValue = aValue; }

    int BarCount() const { return fMaterial.BarCount; }
    tNoteValue ShortestNoteValue() const { return fPatterns.ShortestNoteValue(); }

    /// Makes the score one percussion line without a key.
    static void ShowAsRhythm(tVoiceListStaff& aVoiceList);

private:
    void GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;
    void GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice) override;

    tRhythmMaterial fMaterial;
    tRhythmPatternList fPatterns;
    tNoteValue fRequiredLastNoteValue = tNoteValue::nvNotSet;
};

} // namespace velkora
