/*
 * Readies what generators with a `tChordExSetup` draw from. Setting a setup narrows it to that
 * class, stores its ways of playing, and then has the derived class load its definitions. The
 * accessors rely on that narrowing.
 */
#include "setup/generators/identification/ChordGenerator.h"

#include "foundation/core/Check.h"
#include "foundation/core/Random.h"
#include "score/lists/VoiceListStaff.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {

using enum tPlayMethodFileV6;

void tVGChordExSetup::SetExerciseSetup(const tExSetupPtr& aSetup)
{
    const auto lSetup = std::dynamic_pointer_cast<tChordExSetup>(aSetup);
    // A failed cast passes null on, so a setup of the wrong class also removes the former one.
    tVGPitchExSetup::SetExerciseSetup(lSetup);
    if (!Check(lSetup, "_WARNINTERNAL_tVGQuestionList.SetExerciseSetup: aExSetup not tChordExSetup"))
        return;
    const tPlayStyleSet lMethods = lSetup->PlayMethodSet();
    fPlayChoices.assign(lMethods.begin(), lMethods.end());
    // `GetRandomPlayChoice` needs at least one item to draw from.
    if (fPlayChoices.empty())
        fPlayChoices = {pcHarmonic};
    // Comes after the base has the setup, because the loading reads it through `ChordSetup`.
    LoadDefinitions();
}

tChordExSetup& tVGChordExSetup::ChordSetup() const
{
    return static_cast<tChordExSetup&>(Setup());
}

std::shared_ptr<tToneDefinitionList> tVGChordExSetup::DefinitionList() const
{
    auto lList = Setup().GetToneDefinitionList();
    Check(lList, "tVGChordExSetup: ToneDefinitionList not assigned");
    return lList;
}

tPlayMethodFileV6 tVGChordExSetup::GetRandomPlayChoice() const
{
    return RandomItem(fPlayChoices);
}

void tVGChordExSetup::ApplyMidiInstruments(tVoiceListStaff& aVoiceList)
{
    tVGPitchExSetup::ApplyMidiInstruments(aVoiceList);
    aVoiceList.UpdateStavesContentsInfo(true);
    if (GetExerciseSetup())
        aVoiceList.AutoSetClefOfStaves(Setup().ToneRangeClef());
}

} // namespace velkora
