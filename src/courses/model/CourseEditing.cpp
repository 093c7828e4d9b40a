/*
 * Swaps a lesson's exercise and copies checked modules and lessons from one course into another.
 * An import works on clones: `CheckedPart` strips a clone of each source module, then
 * `AdoptLessons` brings the scores and pictures of the remaining lessons into this course and
 * appends them to a module here. The source course is only read and shares no lesson object with
 * this one. `GetLessonsChecked` gives the blank selection, in the shape that the import expects of
 * its source.
 */
#include "courses/model/Course.h"
#include "courses/model/LessonMaterial.h"
#include "library/references/LessonScoreReference.h"
#include "library/scores/StreamScoreLib.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {
namespace {

/// A copy of the module without the lessons that are not checked.
tCourseModulePtr CheckedPart(const tCourseModule& aModule, const std::vector<bool>& aChecked)
{
    tCourseModulePtr lPart = aModule.Clone();
    // Runs backwards, so that an extraction does not shift the indexes still to come. A lesson
    // beyond the end of the flags counts as not checked. `ExtractLesson` keeps the fall-backs
    // right: without lesson 1 of three, a fall-back of 2 becomes 1.
    for (int lIndex = lPart->LessonCount() - 1; lIndex >= 0; --lIndex)
        if (!IsValidIndex(aChecked, lIndex) || !aChecked[lIndex])
            lPart->ExtractLesson(lIndex);
    return lPart;
}

} // namespace

void tCourse::ChangeLessonExerciseID(tCourseLesson& aLesson, tExerciseID aExerciseID)
{
    const tExSetupPtr lOld = aLesson.ExSetup();
    const tExSetupPtr lNew = tExSetupBaseLegacy::CreateType(aExerciseID);
    // Settings carry over only between kinds with the same type of setup; otherwise the lesson
    // starts from the defaults of the new kind.
    if (lOld && lNew && lOld->ExerciseSetupType() == lNew->ExerciseSetupType()) {
        lNew->Assign(*lOld);
        if (lNew->ExerciseSetupType() == tExerciseSetupType::xstChord)
            lNew->AsChord()->VerifySelectedChords();
    }
    aLesson.SetExSetup(lNew);
    // Has to follow `SetExSetup`, because it works on the setup that the lesson holds at that
    // moment.
    ApplyLessonPermissions(aLesson);
}

void tCourse::ApplyLessonPermissions(tCourseLesson& aLesson)
{
    if (const tExSetupPtr& lSetup = aLesson.ExSetup()) {
        lSetup->UpdatePermissions();
        lSetup->Permissions().ApplyForcedPermissions();
    }
}

tLibScorePtr tCourse::AddCopyOfScore(const tLibScore& aScore)
{
    if (!fScoreLibrary)
        fScoreLibrary = std::make_unique<tStreamScoreLib>();
    return fScoreLibrary->AddCopyOfScore(aScore);
}

tCourseLessonsChecked tCourse::GetLessonsChecked() const
{
    tCourseLessonsChecked lChecked;
    // One entry per module, in list order, with no lesson checked. The import pairs entries with
    // modules by index, so the source must keep its order in between.
    for (const tExerciseID lActivity : Activities())
        for (const tCourseModulePtr& lModule : fLists[lActivity].Modules())
            lChecked[lActivity].push_back({.Lessons = std::vector<bool>(lModule->LessonCount())});
    return lChecked;
}

void tCourse::ImportLessonsFromCourse(const tCourse& aSource, const tCourseLessonsChecked& aChecked, int aTargetModule)
{
    tCourseModuleList& lList = GetActiveModuleList();
    const auto lNewModule = [&](const QString& aTitle) {
        lList.AddModule(std::make_shared<tCourseModule>(ActiveExerciseID(), aTitle));
        return lList.Modules().back();
    };
    // Without a valid target, the first loose lessons create an untitled module at the end of the
    // list, and all later loose ones join it.
    tCourseModulePtr lTarget = IsValidIndex(lList.Modules(), aTargetModule) ? lList.Module(aTargetModule) : nullptr;

    for (const tExerciseID lActivity : aSource.Activities()) {
        const tCourseModuleList& lSourceList = aSource.fLists[lActivity];
        for (int lIndex = 0; lIndex < std::min(lSourceList.Count(), CountOf(aChecked[lActivity])); ++lIndex) {
            const tModuleChecked& lChecked = aChecked[lActivity][lIndex];
            const tCourseModulePtr lPart = CheckedPart(*lSourceList.Module(lIndex), lChecked.Lessons);
            // A checked module becomes a new module under its own title, even if none of its
            // lessons is checked. Its unchecked lessons stay out all the same.
            if (lChecked.Checked) {
                AdoptLessons(aSource, *lPart, *lNewModule(lPart->OwnTitle()));
            } else if (lPart->LessonCount() > 0) {
                lTarget = lTarget ? lTarget : lNewModule({});
                AdoptLessons(aSource, *lPart, *lTarget);
            }
        }
    }
}

// The target takes over the lesson objects themselves, so `aCopies` must be a throwaway clone.
void tCourse::AdoptLessons(const tCourse& aSource, const tCourseModule& aCopies, tCourseModule& aTarget)
{
    // The definitions need no copying: both courses name them by the ids of the global library.
    for (tLessonScoreReference* lReference : ScoreReferencesOf(aCopies.Lessons()))
        if (lReference->Score())
            lReference->SetScore(AddCopyOfScore(*lReference->Score()));

    // Taken before the loop, since each `AddLesson` raises the count. The fall-backs count from
    // the start of the copied module: behind 4 existing lessons, 1 becomes 5. `cNoFallBack` must
    // be passed over, or its -1 would become 3 and name a lesson.
    const int lFirstIndex = aTarget.LessonCount();
    for (const tCourseLessonPtr& lLesson : aCopies.Lessons()) {
        lLesson->SetDescription(fAssets.ImportPictures(aSource.fAssets, lLesson->Description()));
        if (lLesson->FallBackLesson() != tCourseLesson::cNoFallBack)
            lLesson->SetSettingInteger(lpFallBackLesson, lFirstIndex + lLesson->FallBackLesson());
        aTarget.AddLesson(lLesson);
    }
}

} // namespace velkora
