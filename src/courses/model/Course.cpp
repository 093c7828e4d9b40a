#include "courses/model/Course.h"

#include "courses/model/LessonMaterial.h"
#include "library/scores/StreamScoreLib.h"
#include "setup/tones/ToneLibrary.h"

namespace velkora {

tCourse::tCourse() = default;
tCourse::~tCourse() = default;

void tCourse::Clear()
{
    fHeader = {};
    fLists = {};
    fActiveExerciseID = tExerciseID::excNone;
    fAssets.Clear();
    fScoreLibrary.reset();
    fToneDefinitions.reset();
    fSavedNumbering.clear();
}

tExerciseArray tCourse::Activities() const
{
    if (GetOrganizeType() == ttOrganizeByExercise)
        return {cExerciseDisplayOrder.begin(), cExerciseDisplayOrder.end()};
    return {tExerciseID::excNone};
}

std::vector<tCourseLessonPtr> tCourse::AllLessons() const
{
    tLessons lLessons;
    for (const tExerciseID lActivity : Activities())
        for (const tCourseModulePtr& lModule : fLists[lActivity].Modules())
            std::ranges::copy(lModule->Lessons(), std::back_inserter(lLessons));
    return lLessons;
}

bool tCourse::IsEmpty() const
{
    return AllLessons().empty();
}

void tCourse::MergeToneDefinitions()
{
    if (!fToneDefinitions)
        return;
    const tLessons lLessons = AllLessons();
    LendCustomDefinitions(*fToneDefinitions, lLessons);
    fToneDefinitions = CopyCustomDefinitions(lLessons);
}

void tCourse::RememberNumbering()
{
    fSavedNumbering.clear();
    for (const tExerciseID lActivity : Activities())
        for (const tCourseModulePtr& lModule : fLists[lActivity].Modules())
            for (const tCourseLessonPtr& lLesson : lModule->Lessons())
                fSavedNumbering.push_back({lActivity, lLesson->Position(), lLesson});
}

bool tCourse::HasNumberingChanged() const
{
    const tLessons lLessons = AllLessons();
    return std::ranges::any_of(fSavedNumbering, [&](const tSavedLesson& aSaved) {
        const tCourseLessonPtr lThen = aSaved.Lesson.lock();
        const tCourseLessonPtr lNow = fLists[aSaved.List].GetLesson(aSaved.Position);
        // A lesson that was dropped from an end leaves every result with the lesson that earned it.
        return lNow != lThen && (lNow || IsIn(lLessons, lThen));
    });
}

} // namespace velkora
