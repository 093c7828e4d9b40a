/*
 * Builds small courses for tests and takes them through files. MakeCourse fills a new course by
 * way of AddModules, which gets its lessons from MakeLesson; SaveCourse and LoadCourse then make
 * the round trip to disk. The global course cache, assignments and classes last as long as a
 * tScopedCourses does.
 */
#include "support/courses/Courses.h"

#include "foundation/files/Paths.h"

#include <gtest/gtest.h>

namespace velkora::test {

tScopedCourses::tScopedCourses()
{
    gCourseCache = std::make_unique<tCourseCache>();
    gAssignments = std::make_unique<tAssignments>();
    gClasses = std::make_unique<tClasses>();
}

tScopedCourses::~tScopedCourses()
{
    // Taken down in the reverse of the order of making. The base class, with the tone library,
    // goes after this body.
    gClasses.reset();
    gAssignments.reset();
    gCourseCache.reset();
}

tCourseLessonPtr MakeLesson(tExerciseID aExerciseID, const QString& aTitle, const QString& aSetup,
                            const setuptext::tScoreFinder& aFindScore)
{
    const auto lLesson = std::make_shared<tCourseLesson>(tExerciseID::excNone);
    lLesson->SetTitle(aTitle);
    lLesson->SetExSetup(setuptext::Parse(aExerciseID, aSetup, aFindScore));
    tCourse::ApplyLessonPermissions(*lLesson);
    return lLesson;
}

void AddModules(tCourse& aCourse, tExerciseID aExerciseID, const std::vector<int>& aLessonCounts)
{
    tCourseModuleList& lList = aCourse.GetModuleList(aExerciseID);
    for (const int lCount : aLessonCounts) {
        // Numbering goes on from the modules already there: a list of two gets "M3" next, with
        // "L3.1" as its first lesson.
        const int lNumber = lList.Count() + 1;
        const auto lModule =
            std::make_shared<tCourseModule>(aCourse.Header().ListOf(aExerciseID), OSFormat("M%d", lNumber));
        lList.AddModule(lModule);
        // A count of zero leaves the module without lessons.
        while (lModule->LessonCount() < lCount)
            lModule->AddLesson(MakeLesson(aExerciseID, OSFormat("L%d.%d", lNumber, lModule->LessonCount() + 1)));
    }
}

tCoursePtr MakeCourse(const std::vector<int>& aLessonCounts)
{
    const auto lCourse = std::make_shared<tCourse>();
    lCourse->Header().InitNewCourse("A. Teacher");
    AddModules(*lCourse, tExerciseID::excIntvalId, aLessonCounts);
    return lCourse;
}

QString SaveCourse(tCourse& aCourse, const QString& aFileName)
{
    const QString lPath = gPath.SharedRootFolder() + aFileName;
    // A failed expectation does not end the test, so the path is answered even then.
    EXPECT_TRUE(aCourse.SaveToFile(lPath));
    return lPath;
}

tCoursePtr LoadCourse(const QString& aPath)
{
    const auto lCourse = std::make_shared<tCourse>();
    tLessonVersion lVersion{};
    EXPECT_TRUE(lCourse->LoadFromFile(aPath, lVersion)) << aPath.toStdString();
    return lCourse;
}

} // namespace velkora::test
