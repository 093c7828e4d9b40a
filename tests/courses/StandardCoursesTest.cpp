#include "courses/catalogue/StandardCourses.h"

#include "courses/catalogue/CourseIcons.h"
#include "setup/generators/QuestionRun.h"
#include "support/Reports.h"
#include "support/User.h"
#include "support/courses/Courses.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

/// As many as a lesson asks with all its supplemental questions.
constexpr int cQuestions = 30;

class StandardCourses : public testing::Test {
protected:
    static tCoursePtr Course(tStdCourseIndexId aIndex)
    {
        return test::LoadCourse(tStandardCourses::GetCoursePathBestMatch(aIndex));
    }

    test::tScopedCourses fGlobals;
};

TEST_F(StandardCourses, EachIsKnownByItsIdAndHasItsOwnIconAndDescription)
{
    std::vector<QImage> lIcons{tCourseIconAssets::CourseBackgroundImage()};
    QStringList lDescriptions;
    const auto lExpectOwnLook = [&](tCourseID aID, tCourseCategory aCategory) {
        tCourseIconData lData;
        lData.Init(aID, aCategory);
        const QImage lIcon = tCourseIconAssets::CourseImage(aID, aCategory);
        EXPECT_FALSE(IsIn(lIcons, lIcon) || lDescriptions.contains(lData.DescriptionHTML)) << lData.Title;
        lIcons.push_back(lIcon);
        lDescriptions << lData.DescriptionHTML;
    };
    for (const tCourseCategory lCategory : EnumRange(ccPersonalAssigned, ccCustomized))
        lExpectOwnLook(0, lCategory);
    for (const tStdCourseIndexId lIndex : tStandardCourses::Indexes()) {
        const tCourseHeader lHeader = Course(lIndex)->Header();
        EXPECT_EQ(lHeader.GetStdCourseIndexId(), lIndex);
        EXPECT_EQ(tStandardCourses::IndexOfCourseID(lHeader.GetUniqueId()), lIndex);
        lExpectOwnLook(lHeader.GetUniqueId(), ccStandard);
    }
    EXPECT_EQ(Course(sciWorkshops)->Header().ExercisesWithLessons(), cAllExercises);
}

TEST_F(StandardCourses, EveryLessonAsksItsQuestions)
{
    for (const tStdCourseIndexId lIndex : tStandardCourses::Indexes()) {
        const tCoursePtr lCourse = Course(lIndex);
        for (const tCourseLessonPtr& lLesson : lCourse->AllLessons()) {
            SCOPED_TRACE(lLesson->StandardPosition().PrintStr().toStdString());
            tQuestionRun lRun(lLesson->ExSetup());
            for (int lQuestion = 0; lQuestion < cQuestions; ++lQuestion) {
                lRun.Next();
                EXPECT_FALSE(lRun.Score().QuestionVoiceFirst()->IsEmpty());
            }
            EXPECT_EQ(test::TakeReports() + test::User().TakeMessages(), QStringList());
        }
    }
}

TEST_F(StandardCourses, ATeachersCopyIsAnotherCourseWhoseLessonsRememberTheirOrigin)
{
    const tCoursePtr lCopy = test::LoadCourse(test::SaveCourse(*Course(sciWorkshops)));
    EXPECT_FALSE(lCopy->Header().IsStandardCourse());
    EXPECT_EQ(tStandardCourses::IndexOfCourseID(lCopy->GetUniqueId()), sciNone);
    EXPECT_EQ(lCopy->GetModuleList(tExerciseID::excChordId).GetLesson({1, 2})->StandardPosition().PrintStr(),
              "Workshops_ChordId_2.3");
}

} // namespace
} // namespace velkora
