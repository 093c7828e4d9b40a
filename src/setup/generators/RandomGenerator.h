#pragma once

#include "setup/generators/VoiceGenerator.h"

namespace velkora {

/// A generator that invents its questions, and has a second try when one comes out like the one before.
class tVGRandomGenerator : public tBasicVoiceGenerator {
public:
    using tBasicVoiceGenerator::GenerateNew;
    /// Clears the score.
    void GenerateNew(tVoiceListStaff& aVoiceList, const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice) override;
    /// `GenerateNew` for a given voice, with that second try.
    void GenerateUnrepeated(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList);

protected:
    /// Tells the user that the setup allows no question, which a second try would only tell again.
    void GiveUp(int aTextID);

private:
    /// The attempt answers the hash of what it has made.
    void AvoidRepetition(const std::function<std::uint32_t()>& aAttempt);

    std::uint32_t fHashOfLastVoice = 0;
    bool fHasGivenUp = false;
};

} // namespace velkora
