/*
 * Chooses the key of each question from those the setup allows. SetExerciseSetup gathers them in
 * fKeySigns, and ChooseKey moves an index through that list and writes the key to the score.
 * Example mode has an index of its own, so examples do not disturb the cycle of the real
 * questions.
 */
#include "setup/generators/PitchGenerator.h"

#include "foundation/core/Numbers.h"
#include "foundation/core/Random.h"
#include "score/lists/VoiceListStaff.h"
#include "setup/model/ExSetupBaseLegacy.h"

namespace velkora {

void tVGPitchExSetup::SetExerciseSetup(const tExSetupPtr& aSetup)
{
    // Compared before the base class takes over the new setup, after which both would be equal.
    if (aSetup != GetExerciseSetup())
        fLastKeySignIndex = {};
    tBasicVoiceGenerator::SetExerciseSetup(aSetup);
    fKeySigns.clear();
    if (!aSetup)
        return;

    for (int lKey = tKeySignaturesFileV7::cFirstDistinctKey; lKey <= tKeySignaturesFileV7::cLastDistinctKey; ++lKey)
        if (aSetup->GetKeySignatures(lKey))
            fKeySigns.push_back(lKey);
    fKeySignSelectType = aSetup->KeySignatureCycle();
    // If the same setup now allows two keys instead of five, an index of 4 falls back to 0.
    for (int& lIndex : fLastKeySignIndex)
        if (!IsValidIndex(fKeySigns, lIndex))
            lIndex = 0;
}

int tVGPitchExSetup::CurrentKeySignature() const
{
    return fKeySigns.empty() ? 0 : fKeySigns[fLastKeySignIndex[ExampleMode()]];
}

void tVGPitchExSetup::MoveToNextKey()
{
    if (fKeySigns.empty())
        return;
    int& lIndex = fLastKeySignIndex[ExampleMode()];
    const int lCount = CountOf(fKeySigns);
    if (KeysAreCyclic()) {
        // With four keys, a step back from index 0 gives -1, which wraps to 3.
        lIndex = Mod(lIndex + (fKeySignSelectType == tKeySignCycleFileV6::ksCyclicCW ? 1 : -1), lCount);
        return;
    }
    // A second draw makes a repeated key rare, but not impossible.
    const int lPrevious = std::exchange(lIndex, Random(lCount));
    // With four keys, a repeat falls from 1 in 4 to 1 in 16.
    if (!fIsFirstQuestion && lCount > 1 && lIndex == lPrevious)
        lIndex = Random(lCount);
}

void tVGPitchExSetup::ChooseKey(tVoiceListStaff& aVoiceList)
{
    const bool lHasKey = Setup().GetIsKeyPossible();
    if (lHasKey && (Setup().NewKeyEachQuestion() || fIsFirstQuestion))
        MoveToNextKey();
    aVoiceList.Key().SetSignature(lHasKey ? CurrentKeySignature() : 0);
    aVoiceList.Key().SetScale(tScaleMode::scmMajor);
    UpdateTonicType(aVoiceList);
    // An example leaves the flag alone, so the next real question still counts as the first.
    if (!ExampleMode())
        fIsFirstQuestion = false;
}

void tVGPitchExSetup::UpdateTonicType(tVoiceListStaff& aVoiceList) const
{
    aVoiceList.Key().SetTonicType(ExampleMode() ? tTonicType::tncNone : Setup().PlayTonicTypeResolved());
}

} // namespace velkora
