#pragma once

#include "courses/assignments/Assignments.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/model/Course.h"
#include "setuptext/SetupText.h"
#include "support/setup/Tones.h"

namespace velkora::test {

/// Gives a test a new tone library, course cache, assignments and classes.
class tScopedCourses : tScopedToneLibrary {
public:
    tScopedCourses();
    ~tScopedCourses();
};

/// A lesson whose setup is given in the words of tools/setuptext.
tCourseLessonPtr MakeLesson(tExerciseID aExerciseID, const QString& aTitle, const QString& aSetup = {},
                            const setuptext::tScoreFinder& aFindScore = {});
/// Appends modules with those numbers of lessons to the list of the kind. They are titled "M1" and "L1.2".
void AddModules(tCourse& aCourse, tExerciseID aExerciseID, const std::vector<int>& aLessonCounts);
/// A new mixed-mode course of interval lessons.
tCoursePtr MakeCourse(const std::vector<int>& aLessonCounts = {1});
/// Saves it in the test's own folder, and answers the path.
QString SaveCourse(tCourse& aCourse, const QString& aFileName = "Course.tut");
/// Past the cache. A file that cannot be read fails the test.
tCoursePtr LoadCourse(const QString& aPath);

} // namespace velkora::test
