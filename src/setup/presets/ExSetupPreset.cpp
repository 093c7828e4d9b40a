/*
 * Keeps a saved setup together with an optional modified copy, whose mere presence means that the
 * preset is modified. Whatever concerns scores, chords or tones goes through Setups, so that both
 * copies stay in step. Scores are gathered by id from the references in the setups, copied into a
 * library that the preset owns, and the references are then pointed at those copies. After
 * reading, PostProcessLoad supplies the scores and MapCustomToneDefs merges the tones that were
 * read.
 */
#include "setup/presets/ExSetupPreset.h"

#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "library/references/LessonScoreRefList.h"
#include "library/scores/StreamScoreLib.h"
#include "setup/TextIds.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setup/tones/ToneDefinitionList.h"

namespace velkora {

tExSetupPreset::tExSetupPreset(tExerciseID aExerciseID, const QString& aFactoryID, const QString& aTitle)
    : fFactoryID(aFactoryID)
    , fTitle(aTitle)
    , fExSetup(tExSetupBaseLegacy::CreateType(aExerciseID))
{
    // ExerciseID and most other methods dereference the saved setup without a test, so a preset
    // must not exist without one.
    Check(fExSetup, "tExSetupPreset.Create: unsupported ExerciseID:%d", aExerciseID);
}

tExSetupPreset::~tExSetupPreset() = default;

tExSetupPresetPtr tExSetupPreset::Clone() const
{
    auto lClone = std::make_shared<tExSetupPreset>(ExerciseID(), fFactoryID, fTitle);
    lClone->fExSetup->Assign(*fExSetup);
    if (IsModified())
        lClone->fExSetupModified = fExSetupModified->Clone();
    // Comes after both setups are in place, because the scores to copy are found through the
    // clone's own references. Tones still waiting for MapCustomToneDefs are not carried over.
    lClone->CopyScoreLibrary(*this);
    return lClone;
}

tExerciseID tExSetupPreset::ExerciseID() const
{
    return fExSetup->ExerciseID();
}

QString tExSetupPreset::TitleCheckModified() const
{
    return IsModified() ? Text(text::PresetModified, fTitle) : fTitle;
}

QString tExSetupPreset::GetPresetNameAnalytics() const
{
    // A modified "fi12" titled Thirds gives "fi12*:Thirds"; a user's unmodified preset of that
    // title gives "user:Thirds".
    return OSFormat("%s%s:%s", IsFactory() ? fFactoryID : "user", IsModified() ? "*" : "", fTitle);
}

std::vector<tExSetupPtr> tExSetupPreset::Setups() const
{
    return IsModified() ? std::vector{fExSetup, fExSetupModified} : std::vector{fExSetup};
}

void tExSetupPreset::SaveModified()
{
    // The values are copied into the existing object, so whoever holds the saved setup sees them
    // too.
    if (IsModified())
        fExSetup->Assign(*fExSetupModified);
    ClearModified();
}

bool tExSetupPreset::CheckModified()
{
    if (!IsModified() || !fExSetup->IsEqual(*fExSetupModified))
        return false;
    ClearModified();
    return true;
}

bool tExSetupPreset::CheckSetModified(tExSetupBaseLegacy& aExSetup)
{
    // Taken before the change, because the result tells only of a switch between the two states.
    // The first edit that differs returns true, a second one that still differs returns false, and
    // an edit back to the saved values returns true again.
    const bool lWasModified = IsModified();
    if (fExSetup->IsEqual(aExSetup))
        ClearModified();
    else if (lWasModified)
        fExSetupModified->Assign(aExSetup);
    else
        fExSetupModified = aExSetup.Clone();
    return IsModified() != lWasModified;
}

bool tExSetupPreset::VerifySelectedChords()
{
    bool lAllKnown = true;
    // The result is gathered with &= so that the modified copy is verified even when the saved
    // setup has already failed.
    for (const tExSetupPtr& lSetup : Setups())
        if (auto* lChordSetup = dynamic_cast<tChordExSetup*>(lSetup.get()))
            lAllKnown &= lChordSetup->VerifySelectedChords();
    return lAllKnown;
}

tStreamScoreLib& tExSetupPreset::InternalScoreLib()
{
    // Made on first use; a null library tells CopyScoreLibrary that there is nothing to copy.
    if (!fInternalScoreLib)
        fInternalScoreLib = std::make_unique<tStreamScoreLib>();
    return *fInternalScoreLib;
}

tLibScorePtr tExSetupPreset::AddCopyOfScore(const tLibScore& aScore)
{
    return InternalScoreLib().AddCopyOfScore(aScore);
}

std::vector<tLessonScoreRefList*> tExSetupPreset::ScoreReferenceLists() const
{
    std::vector<tLessonScoreRefList*> lLists;
    // The pointers lead into the setups and are valid only as long as those are neither replaced
    // nor dropped.
    for (const tExSetupPtr& lSetup : Setups())
        if (tExSetupBaseLegacy::ExSetupHasScores(lSetup.get()))
            lLists.push_back(&lSetup->AsScoreLib()->ScoreReferenceList());
    return lLists;
}

tScoreIDList tExSetupPreset::UsedScoreIDs() const
{
    tScoreIDList lIDs;
    for (const tLessonScoreRefList* lReferences : ScoreReferenceLists())
        lReferences->GetScoreIDs(lIDs);
    return lIDs;
}

/// Copies the scores that the preset lacks, and then points every reference at the preset's own.
void tExSetupPreset::TakeScoresFrom(const tScoreLibraryBase* aLibrary)
{
    // An id that the library does not know is skipped. Without a library the references are still
    // populated below, from scores that were read with the preset.
    if (aLibrary)
        for (const tScoreID lID : UsedScoreIDs())
            if (const tLibScorePtr lScore = aLibrary->GetScoreByUniqueID(lID))
                AddCopyOfScore(*lScore);
    for (tLessonScoreRefList* lReferences : ScoreReferenceLists())
        lReferences->PopulateScores(InternalScoreLib());
}

void tExSetupPreset::CopyScoreLibrary(const tExSetupPreset& aSource)
{
    if (aSource.fInternalScoreLib)
        TakeScoresFrom(aSource.fInternalScoreLib.get());
}

void tExSetupPreset::PostProcessLoad(const tScoreLibraryBase* aScoreLibrary)
{
    TakeScoresFrom(aScoreLibrary);
    for (const tExSetupPtr& lSetup : Setups()) {
        // Generating depends on whether there are scores, so they have to be taken from the
        // library first.
        if (auto* lScoreSetup = dynamic_cast<tScoreLibExSetup*>(lSetup.get()))
            lScoreSetup->GenerateIfNoScores();
        lSetup->PostLoadProcessing();
    }
}

void tExSetupPreset::MapCustomToneDefs()
{
    // Emptying the field makes a second call do nothing, so the same tones are not merged and
    // renumbered twice.
    const tToneDefinitionListPtr lLoaded = std::exchange(fLoadedToneDefList, nullptr);
    if (!lLoaded)
        return;
    tIntegerRemap lRemap;
    // MergeList fills the map that both setups then share: if a loaded tone 3 becomes 7, each
    // reference to 3 has to follow in the saved and the modified copy alike. AsChord fits here
    // because tones are accepted only for chord setups.
    fExSetup->GetToneDefinitionList()->MergeList(*lLoaded, nullptr, lRemap, true);
    for (const tExSetupPtr& lSetup : Setups())
        lSetup->AsChord()->RemapCustomIndexes(lRemap);
}

} // namespace velkora
