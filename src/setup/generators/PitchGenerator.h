#pragma once

#include "setup/generators/VoiceGenerator.h"

#include <vector>

namespace velkora {

/// A generator whose questions are in one of the setup's keys.
class tVGPitchExSetup : public tBasicVoiceGenerator {
public:
    /// A cycle of keys goes on when the same object is set again, and starts anew for another.
    void SetExerciseSetup(const tExSetupPtr& aSetup) override;
    void Reset() override { fIsFirstQuestion = true; }

protected:
    /// Gives the score the question's major key, and its kind of tonic.
    virtual void ChooseKey(tVoiceListStaff& aVoiceList);
    void UpdateTonicType(tVoiceListStaff& aVoiceList) const;

    bool KeysAreCyclic() const { return fKeySignSelectType != tKeySignCycleFileV6::ksRandom; }
    /// No sharps or flats when the setup has no key.
    int CurrentKeySignature() const;
    void MoveToNextKey();

private:
    std::vector<int> fKeySigns; ///< From six flats up to five sharps.
    tKeySignCycleFileV6 fKeySignSelectType = tKeySignCycleFileV6::ksRandom;
    tPerExampleMode<int> fLastKeySignIndex{};
    bool fIsFirstQuestion = true;
};

} // namespace velkora
