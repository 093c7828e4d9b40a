#include "screens/lessonintro/LessonIntroFrame.h"

#include "controls/lists/ListBox.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "dialogs/HtmlPanel.h"
#include "exercises/base/ExcBase.h"
#include "exercises/list/ExerciseList.h"
#include "instruments/managers/ManagerFactory.h"
#include "kernel/Kernel.h"
#include "kernel/Startup.h"
#include "screens/Startup.h"
#include "screens/main/MainForm.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/controls/ControlsTest.h"
#include "support/courses/Courses.h"
#include "users/people/LocalUsers.h"

#include <QPushButton>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

/// The program as it starts, with its main window, and a course of the user's own chosen.
class LessonIntro : public test::tControlsTest {
protected:
    LessonIntro()
    {
        ClearTerminateRequest();
        ProjectfileBeforeCreate();
        StartScreens();
        fWindow = std::make_unique<tMainForm>();
        fWindow->resize(972, 643);
        test::ShowActive(*fWindow);
        gVelKernel->OnShowExerciseScreen = [](tExerciseScreenState) {};
        gVelKernel->OnPrepareExerciseScreen = [] {};
        gVelKernel->OnShowLessonFinish = [](const tExerciseStatistics&) {};
        gVelKernel->SetOnCtrlSettingsVisibleChanged([] {});
        // What the exercise screen does.
        gVelKernel->Exercises().ExSharedRes().OnAssignManager = [this](tExcBase& aExercise) {
            auto& lManager = fManagers[aExercise.WantedManager()];
            if (!lManager && aExercise.WantedManager() != tManagerID::mIdNotSet)
                lManager = CreateManager(aExercise.WantedManager());
            aExercise.SetInstrumentManager(lManager.get());
        };
        gVelKernel->Exercises().ExSharedRes().OnQuestionAndScoreChanged = [] {};
        ProjectFileAfterCreate();
        test::Settle();
    }

    ~LessonIntro() override
    {
        gVelKernel->DoPerformLogout(true);
        ProjectfileBeforeClose();
        fWindow.reset();
        for (int lIndex = 0; lIndex < tExerciseList::cEntryCount; ++lIndex)
            if (tExcBase* lExercise = gVelKernel->Exercises().GetItem(lIndex))
                lExercise->SetInstrumentManager(nullptr);
        fManagers.clear();
        test::Settle();
        ProjectfileAfterRun();
        StopScreens();
    }

    /// Modules of two lessons and one; the last lesson of each only instructs.
    void ChooseCourse(tExerciseID aKind)
    {
        const auto lCourse = std::make_shared<tCourse>();
        lCourse->Header().InitNewCourse("A. Teacher");
        lCourse->Header().SetTitle("Hearing intervals");
        test::AddModules(*lCourse, aKind, {2, 1});
        tCourseLesson& lFirst = *lCourse->GetModuleList(aKind).Module(0)->Lesson(0);
        lFirst.SetTitle("Thirds and sixths");
        lFirst.SetDescription("<h2>Thirds and sixths</h2><p>A major third sounds bright, a minor third darker. Their "
                              "inversions are the sixths. <a href=\"file:///etc/passwd\">Notes</a></p>");
        lCourse->GetModuleList(aKind).Module(0)->Lesson(1)->SetOption(loInstructionLesson, true);
        lCourse->GetModuleList(aKind).Module(1)->Lesson(0)->SetOption(loInstructionLesson, true);
        tCourseMode& lMode = LoginUser()->CourseMode;
        lMode.SetUserAssignedCourse(test::SaveCourse(*lCourse), lCourse->Header().GetUniqueId());
        lMode.SetExSetupSourceCourse(smmSelect, aKind, 0, 0, false);
    }

    tLessonIntroFrame& Show()
    {
        tLessonIntroFrame& lFrame = tLessonIntroFrame::CreateShow(fWindow->DropDown(), false);
        fWindow->SetDropDownContent(tWindowShowing::wsLessonIntro, &lFrame);
        fWindow->ShowExerciseLayer(true);
        test::Advance(20);
        fWindow->FinishAnimations();
        lFrame.SetAnimationFinished(true, "test");
        test::Settle();
        return lFrame;
    }

    std::unique_ptr<tMainForm> fWindow;
    std::map<tManagerID, std::unique_ptr<tMngrBase>> fManagers;
};

TEST_F(LessonIntro, FitsTheSmallestWindowWithItsTextExamplesAndBegin)
{
    ChooseCourse(excIntvalId);
    gVelKernel->SetMode(Ordinal(excIntvalId), true, true);
    tLessonIntroFrame& lFrame = Show();

    const QRect lWindow = fWindow->rect();
    const QWidget& lPanel = lFrame.MainPanel();
    const QRect lPanelRect(lPanel.mapTo(fWindow.get(), QPoint()), lPanel.size());
    EXPECT_TRUE(lWindow.contains(lPanelRect)) << lPanelRect.width() << "x" << lPanelRect.height();
    for (const QWidget* lPart :
         {static_cast<const QWidget*>(&lFrame.ButtonBegin()), static_cast<const QWidget*>(&lFrame.HtmlText()),
          static_cast<const QWidget*>(&lFrame.LayoutExamples())}) {
        EXPECT_TRUE(lPart->isVisible()) << lPart->objectName().toStdString();
        EXPECT_TRUE(lPanelRect.contains(QRect(lPart->mapTo(fWindow.get(), QPoint()), lPart->size())))
            << lPart->objectName().toStdString();
    }
    EXPECT_EQ(lFrame.ButtonBegin().text(), "Begin");
    test::SavePicture(*fWindow, "screens/lesson-intro-972x643");
    fWindow->resize(1440, 900);
    test::Settle();
    test::SavePicture(*fWindow, "screens/lesson-intro-1440x900");
}

TEST_F(LessonIntro, BeginOnAnInstructionLessonStepsOnAndTheLastOneStaysClosedToBegin)
{
    ChooseCourse(excIntvalId);
    tCourseMode& lMode = LoginUser()->CourseMode;
    lMode.SetExSetupSourceCourse(smmSelect, excIntvalId, 0, 1, true);
    gVelKernel->SetMode(Ordinal(excIntvalId), true, true);
    tLessonIntroFrame& lFrame = Show();
    tVMLessonIntro& lModel = lFrame.Model();
    ASSERT_TRUE(lModel.IsInstructionLesson());
    EXPECT_FALSE(lModel.IsLastLesson());
    EXPECT_EQ(lFrame.ButtonBegin().text(), "Next");

    EXPECT_FALSE(lModel.DoBeginClicked());
    ASSERT_TRUE(lModel.Lesson());
    EXPECT_EQ(lModel.Lesson()->Position(), (tModuleNLesson{1, 0}));
    EXPECT_TRUE(lModel.IsLastLesson());
    EXPECT_EQ(lFrame.ButtonBegin().text(), "Home");
    EXPECT_FALSE(lModel.DoBeginClicked());
    EXPECT_EQ(lMode.SelectedCourse().GetModuleAndLesson(excIntvalId), (tModuleNLesson{1, 0}));
}

} // namespace
} // namespace velkora
