/*
 * Guards invented questions against immediate repetition by comparing the hash of the new voice
 * with that of the last one. Both public ways of generating run through AvoidRepetition.
 */
#include "setup/generators/RandomGenerator.h"

#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora {

void tVGRandomGenerator::GenerateNew(tVoiceListStaff& aVoiceList,
                                     const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    AvoidRepetition([&] {
        // A second attempt must not add its voice to that of the first.
        aVoiceList.Clear();
        tBasicVoiceGenerator::GenerateNew(aVoiceList, aOnCreateQuestionVoice);
        const tVoiceStaffPtr lVoice = aVoiceList.QuestionVoiceFirst();
        return lVoice ? lVoice->GetHash() : 0;
    });
}

void tVGRandomGenerator::GenerateUnrepeated(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    AvoidRepetition([&] {
        GenerateNew(aVoice, aVoiceList);
        return aVoice.GetHash();
    });
}

void tVGRandomGenerator::AvoidRepetition(const std::function<std::uint32_t()>& aAttempt)
{
    fHasGivenUp = false;
    const std::uint32_t lHash = aAttempt();
    const bool lHasFailed = fHasGivenUp || lHash == 0;
    // If the last hash was 7, a first attempt of 9 is kept, while 7 leads to one more attempt,
    // whose hash is stored even if it is 7 again.
    fHashOfLastVoice = lHash == fHashOfLastVoice && !lHasFailed ? aAttempt() : lHash;
}

void tVGRandomGenerator::GiveUp(int aTextID)
{
    fHasGivenUp = true;
    OSShowMessage(omtAlert, Text(aTextID));
}

} // namespace velkora
