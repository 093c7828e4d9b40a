/*
 * Works out which chord definitions and score references a list of lessons depends on, and moves
 * custom definitions between libraries. CustomDefinitionsOf gathers the ids by way of
 * ChordSetupsOf, and both directions build on it: CopyCustomDefinitions takes definitions out of
 * gToneLibrary, while LendCustomDefinitions merges them into it and then renumbers the setups. The
 * raw pointers in the lists belong to the lessons' setups and must not outlive them.
 */
#include "courses/model/LessonMaterial.h"

#include "courses/model/CourseLesson.h"
#include "library/references/LessonScoreRefList.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setup/tones/ToneLibrary.h"

namespace velkora {

using enum tToneDefinitionType;

std::vector<tChordExSetup*> ChordSetupsOf(const tLessons& aLessons)
{
    std::vector<tChordExSetup*> lSetups;
    // A lesson without a setup, or with one of another kind, makes the cast null and is left out.
    for (const tCourseLessonPtr& lLesson : aLessons)
        if (auto* lSetup = dynamic_cast<tChordExSetup*>(lLesson->ExSetup().get()))
            lSetups.push_back(lSetup);
    return lSetups;
}

std::vector<tLessonScoreReference*> ScoreReferencesOf(const tLessons& aLessons)
{
    std::vector<tLessonScoreReference*> lReferences;
    for (const tCourseLessonPtr& lLesson : aLessons) {
        if (!tExSetupBaseLegacy::ExSetupHasScores(lLesson->ExSetup().get()))
            continue;
        for (const tLessonScoreReferencePtr& lReference : lLesson->ExSetup()->AsScoreLib()->ScoreReferenceList())
            lReferences.push_back(lReference.get());
    }
    return lReferences;
}

tToneLibraryIDs CustomDefinitionsOf(const tLessons& aLessons, const tToneLibrary& aLibrary)
{
    tToneLibraryIDs lIDs;
    const auto lAddCustom = [&](tToneDefinitionType aType, int aID) {
        if (aID >= 0 && !aLibrary.GetToneDefinitionList(aType)->IsPredefined(aID))
            lIDs.GetToneDefList(aType).Add(aID);
    };
    for (const tChordExSetup* lSetup : ChordSetupsOf(aLessons))
        for (const int lID : lSetup->CheckedIDlist())
            lAddCustom(lSetup->ToneDefinitionType(), lID);
    // The base chords go into another list than the one walked here, so adding them does not
    // disturb the loop. They pass the same filter, so a predefined base chord is left out.
    for (const int lID : lIDs.GetToneDefList(tdtChordInversion).Values())
        if (const auto lInversion = aLibrary.GetToneDefinitionList(tdtChordInversion)->GetDefinedByIDDynamic(lID))
            lAddCustom(tdtChord, lInversion->BaseChordID());
    lIDs.Sort();
    return lIDs;
}

std::unique_ptr<tToneLibrary> CopyCustomDefinitions(const tLessons& aLessons)
{
    const tToneLibraryIDs lIDs = CustomDefinitionsOf(aLessons, *gToneLibrary);
    auto lCopy = std::make_unique<tToneLibrary>();
    lCopy->Clear();
    for (const tToneDefinitionType lType : AllToneDefinitionTypes())
        gToneLibrary->GetToneDefinitionList(lType)->CopyCustomTonesToList(lIDs.GetToneDefList(lType).Values(),
                                                                          *lCopy->GetToneDefinitionList(lType));
    return lCopy;
}

void LendCustomDefinitions(const tToneLibrary& aDefinitions, const tLessons& aLessons)
{
    // The setups still hold ids of aDefinitions, so the ids are looked up there. After the
    // renumbering below this no longer holds for ids that changed, so the same lessons must not be
    // lent twice.
    const tToneLibraryIDs lIDs = CustomDefinitionsOf(aLessons, aDefinitions);
    tToneLibraryRemap lRemap;
    for (const tToneDefinitionType lType : AllToneDefinitionTypes())
        gToneLibrary->GetToneDefinitionList(lType)->MergeList(*aDefinitions.GetToneDefinitionList(lType),
                                                              &lIDs.GetToneDefList(lType), lRemap.GetRemap(lType), true,
                                                              lRemap.GetRemap(tdtChord));
    for (tChordExSetup* lSetup : ChordSetupsOf(aLessons))
        if (const tIntegerRemap& lMap = lRemap.GetRemap(lSetup->ToneDefinitionType()); lMap.Count() > 0)
            lSetup->RemapCustomIndexes(lMap);
}

} // namespace velkora
