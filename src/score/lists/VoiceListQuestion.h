#pragma once

#include "music/instruments/SolfegeSettings.h"
#include "score/choice/MultipleChoice.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora {

/// The score of an exercise: its question, its answer, and the options to answer from.
class tVoiceListQuestion : public tVoiceListStaff {
public:
    explicit tVoiceListQuestion(bool aHasMultipleChoice = false);

    void AssignVoicelist(const tVoiceListBase& aVoiceList, bool aAssignVoices) override;
    /// Makes room for a new question. The given voices and the question voices are emptied, with their harmony voices
    /// and their items, and so is the limited voice. All other voices are removed.
    virtual void ResetVoiceList(tStaffVoiceArray aVoices = {});

    /// Null in an exercise without options.
    tMultipleChoiceOptionList* MultipleChoice() const { return fMultipleChoiceOptions.get(); }
    tSolfegeSettings& SolfegeSettings() { return fSolfegeSettings; }
    const tSolfegeSettings& SolfegeSettings() const { return fSolfegeSettings; }

protected:
    bool OffersVoicesWithoutRole() const override { return !NewVoiceListMode(); }

private:
    std::unique_ptr<tMultipleChoiceOptionList> fMultipleChoiceOptions;
    tSolfegeSettings fSolfegeSettings{};
};

} // namespace velkora
