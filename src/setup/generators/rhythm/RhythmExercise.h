#pragma once

#include "setup/generators/QuestionSources.h"
#include "setup/generators/rhythm/RhythmGenerator.h"

namespace velkora {

class tRhythmExSetup;

/// The generator of rhythm imitation, reading and dictation: invented rhythms, or excerpts of library scores.
class tVGRhythm : public tBasicVoiceGenerator {
public:
    void SetExerciseSetup(const tExSetupPtr& aSetup) override;
    void SetExampleMode(bool aValue) override;
    void Reset() override { fSources.Reset(); }
    int GetTempo() const override { return fSources.GetTempo(); }
    bool TempoChanged() const override { return fSources.TempoChanged(); }

    /// Of the present question. Warns and gives 0 for a library score in free time.
    int BarCount() const;
    /// A quarter note for library scores, whose own shortest value is on the sheet.
    tNoteValue ShortestNoteValue() const;

protected:
    /// Throws when there is none.
    const tRhythmExSetup& RhythmSetup() const;
    const tQuestionSources& Sources() const { return fSources; }
    void GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) override;

private:
    void GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice) override;
    void FinishLibraryQuestion(const std::vector<tVoiceStaffPtr>& aVoices, tVoiceListStaff& aVoiceList) const;

    tVGRhythmGenerator fVGRhythmGenerator;
    tQuestionSources fSources{fVGRhythmGenerator};
};

} // namespace velkora
