#pragma once

#include "setup/generators/RandomGenerator.h"
#include "setup/generators/scores/ScoreLibGenerator.h"

namespace velkora {

/// The two generators behind a rhythm or a melody exercise, of which the setup chooses one: that of library scores,
/// and one that invents its questions.
class tQuestionSources {
public:
    explicit tQuestionSources(tVGRandomGenerator& aRandomGenerator)
        : fRandomGenerator(aRandomGenerator)
    {
    }

    /// Throws for a setup that asks neither rhythms nor melodies.
    void SetExerciseSetup(const tExSetupPtr& aSetup);
    void SetExampleMode(bool aValue);
    void Reset();

    bool UsesScoreLibrary() const { return fUsesScoreLibrary; }
    const tVGMelodyScoreLib& ScoreLibGenerator() const { return fScoreLibGenerator; }

    void GenerateNew(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList);
    void GenerateNew(tVoiceListStaff& aVoiceList, const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice);
    int GetTempo() const;
    bool TempoChanged() const;

private:
    tBasicVoiceGenerator& Active();

    tVGRandomGenerator& fRandomGenerator;
    tVGMelodyScoreLib fScoreLibGenerator;
    bool fUsesScoreLibrary = false;
};

} // namespace velkora
