#pragma once

#include "music/tones/PlayType.h"
#include "setup/generators/PitchGenerator.h"

namespace velkora {

class tChordExSetup;
class tToneDefinitionList;

/// What the generators share whose setup is a `tChordExSetup`.
class tVGChordExSetup : public tVGPitchExSetup {
public:
    /// Warns of a setup of another class, and then has none.
    void SetExerciseSetup(const tExSetupPtr& aSetup) override;
    /// One of the ways of playing that the setup allows.
    tPlayMethodFileV6 GetRandomPlayChoice() const;

protected:
    /// These two throw when there is none.
    tChordExSetup& ChordSetup() const;
    std::shared_ptr<tToneDefinitionList> DefinitionList() const;
    /// Never empty.
    const std::vector<tPlayMethodFileV6>& PlayChoices() const { return fPlayChoices; }

    /// Called when a setup has been set.
    virtual void LoadDefinitions() = 0;
    /// Also chooses the clefs.
    void ApplyMidiInstruments(tVoiceListStaff& aVoiceList) override;

private:
    std::vector<tPlayMethodFileV6> fPlayChoices{tPlayMethodFileV6::pcHarmonic};
};

} // namespace velkora
