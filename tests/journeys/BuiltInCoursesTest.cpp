#include "controls/buttons/SkinBtnIcon.h"
#include "courses/model/Course.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "journeys/Journey.h"
#include "kernel/Kernel.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "screens/lessonintro/LessonIntroFrame.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"

#include <QPushButton>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tWindowShowing;

/// A built-in course, and one of its activities unless it is in mixed mode.
struct tCoursePart {
    tStdCourseIndexId Course;
    tExerciseID Kind = tExerciseID::excNone;
};

class BuiltInCourses : public test::tJourney, public testing::WithParamInterface<tCoursePart> {
protected:
    /// The course's entry on the home screen.
    int ModeIndex() const
    {
        tTrainingModeList& lModes = Home().Model().TrainingMode();
        for (int lIndex = 0; lIndex < lModes.Count(); ++lIndex)
            if (lModes[lIndex].IsStandardCourse() && lModes[lIndex].GetCourseIndexId() == GetParam().Course)
                return lIndex;
        return -1;
    }

    /// From the home screen through the lesson's introduction to its first question; its texts are kept for the
    /// message of a failure.
    void OpenAndAsk(int aMode, tExerciseID aKind, int aModule, int aLesson, const tCourseLesson& aCourseLesson)
    {
        ChooseEntry(aMode);
        if (aKind != tExerciseID::excNone)
            ChooseKind(aKind);
        // Every lesson of every course is a few hundred: the list's scrolling and unfolding by the mouse are the
        // other journeys' to show, and this one chooses the lesson as a click on its row does.
        Home().Model().SetLessonClicked(aModule, aLesson, true);
        test::Settle();
        ASSERT_TRUE(Home().ButtonBegin().isEnabled());
        Click(Home().ButtonBegin());
        const auto lIntro = [&] { return DropDown<tLessonIntroFrame>(); };
        ASSERT_TRUE(Until([&] {
            return Window().GetWindowShowing() == wsLessonIntro && lIntro() && lIntro()->ButtonBegin().isVisible();
        }));
        Pause();
        if (!aCourseLesson.HasOption(loInstructionLesson)) {
            Click(lIntro()->ButtonBegin());
            const bool lShown = Until([&] { return Window().GetWindowShowing() == wsExercise; });
            if (!lShown)
                Picture("failed-lesson");
            ASSERT_TRUE(lShown) << static_cast<int>(Window().GetWindowShowing());
            EXPECT_EQ(Exercise().ExerciseID(), aCourseLesson.GetExerciseID());
            Press(Qt::Key_F5);
            EXPECT_EQ(Exercise().Stats().QuestionsAsked(), 1);
            ExpectStavesReadable();
        }
        EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
        EXPECT_THAT(test::TakeReports(), testing::IsEmpty());
        Click(*Window().ToolbarButton("SkinButton_Home"));
        ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsHome; }));
    }
};

TEST_P(BuiltInCourses, OpenEveryLessonAndAskItsFirstQuestionWithoutAWarning)
{
    // The microphone has been set up before.
    gVelKernel->SetMicWizShownWithSuccessPitch(true);
    gVelKernel->SetMicWizShownWithSuccessRhythm(true);
    const int lMode = ModeIndex();
    ASSERT_GE(lMode, 0);
    const tCoursePtr lCourse = Home().Model().TrainingMode()[lMode].GetCourse();
    ASSERT_TRUE(lCourse);
    const tExerciseID lKind = GetParam().Kind;
    const tCourseModuleList& lModules = lCourse->GetModuleList(lKind);
    int lLessons = 0;
    for (int lModule = 0; lModule < lModules.Count(); ++lModule)
        for (int lLesson = 0; lLesson < lModules.Module(lModule)->LessonCount(); ++lLesson) {
            const tCourseLessonPtr lCourseLesson = lModules.Module(lModule)->Lesson(lLesson);
            SCOPED_TRACE(lCourseLesson->GetNumberedTitle().toStdString());
            OpenAndAsk(lMode, lKind, lModule, lLesson, *lCourseLesson);
            if (HasFatalFailure())
                return;
            ++lLessons;
        }
    EXPECT_GT(lLessons, 0);
}

std::string PartName(const testing::TestParamInfo<tCoursePart>& aInfo)
{
    const std::string lCourse =
        std::array{"None", "FirstSteps", "Workshops", "TraditionalTunes"}[static_cast<std::size_t>(aInfo.param.Course)];
    return aInfo.param.Kind == tExerciseID::excNone
               ? lCourse
               : lCourse + cExerciseShortNames.Name(aInfo.param.Kind).toStdString();
}

/// The workshops have a module list for each kind.
std::vector<tCoursePart> CourseParts()
{
    std::vector<tCoursePart> lParts{{sciFirstSteps}, {sciTraditionalTunes}};
    for (const tExerciseID lKind : cExerciseDisplayOrder)
        lParts.push_back({sciWorkshops, lKind});
    return lParts;
}

INSTANTIATE_TEST_SUITE_P(, BuiltInCourses, testing::ValuesIn(CourseParts()), PartName);

} // namespace
} // namespace velkora
