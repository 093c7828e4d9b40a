#pragma once

#include "setup/generators/ItemSelection.h"

namespace velkora {

class tLessonScoreReference;
class tScoreLibExSetup;

/// Asks the setup's excerpts of library scores, with their accompaniment. The example is always the first one.
///
/// A reference without its score is passed over. When there is no other it warns, and writes nothing.
class tVGMelodyScoreLib final : public tVGItemSelection {
public:
    void SetExerciseSetup(const tExSetupPtr& aSetup) override;
    void Reset() override;
    int GetTempo() const override;
    bool TempoChanged() const override;

    // The present question or, in example mode, the present example

    /// Null before the first one.
    const std::shared_ptr<tLessonScoreReference>& CurrentScoreRef() const { return Current().ScoreRef; }
    /// Whether chord symbols are asked. The question voice then holds their bass line.
    bool EvaluatedVoiceIsChords() const { return Current().EvaluatedVoiceIsChords; }
    bool CurrentScoreHasRhythm() const;
    /// Both are 1 without a score.
    int BarCount() const;
    int NumTonesToEvaluate() const;

private:
    struct tQuestion {
        std::shared_ptr<tLessonScoreReference> ScoreRef;
        int PreviousScoreTempo = 0;
        bool EvaluatedVoiceIsChords = false;
    };

    const tQuestion& Current() const { return fQuestions[ExampleMode()]; }
    tQuestion& Current() { return fQuestions[ExampleMode()]; }
    const tScoreLibExSetup& ScoreSetup() const;
    bool HasScore() const;
    bool TakesTempoFromScore() const;

    void GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;
    void GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice) override;
    bool ChooseReference();
    int NextScoreIndex();

    tPerExampleMode<tQuestion> fQuestions;
};

} // namespace velkora
