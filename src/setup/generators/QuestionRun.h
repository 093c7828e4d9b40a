#pragma once

#include "score/lists/VoiceListEdit.h"
#include "setup/generators/VoiceGenerator.h"

namespace velkora {

/// Asks the questions of a setup without an exercise, in a score that is prepared as the exercise would prepare it.
class tQuestionRun {
public:
    explicit tQuestionRun(const tExSetupPtr& aSetup);

    /// Answers the question voice.
    tVoiceStaff& Next();
    tVoiceListEdit& Score() { return fScore; }
    /// Throws unless the setup's generator is of that class.
    template <class tGenerator>
    tGenerator& Generator()
    {
        return dynamic_cast<tGenerator&>(*fGenerator);
    }
    /// The voice that the generator fills: in error correction the original, and else the question.
    tVoiceStaff& Original() { return *fOriginal; }

private:
    std::unique_ptr<tBasicVoiceGenerator> fGenerator;
    tVoiceListEdit fScore{true};
    tVoiceStaffPtr fQuestion;
    tVoiceStaffPtr fOriginal;
};

} // namespace velkora
