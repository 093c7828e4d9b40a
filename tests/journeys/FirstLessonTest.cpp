#include "controls/buttons/SkinBtnIcon.h"
#include "controls/collection/Collection.h"
#include "controls/lists/ListBox.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "dialogs/HtmlPanel.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "exercises/list/ExerciseList.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "kernel/Kernel.h"
#include "kernel/Startup.h"
#include "screens/Startup.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "screens/lessonfinish/LessonFinishFrame.h"
#include "screens/lessonintro/LessonIntroFrame.h"
#include "screens/main/MainForm.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/controls/ControlsTest.h"
#include "support/courses/Courses.h"
#include "users/people/LocalUsers.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tWindowShowing;

/// The program as the executable starts it, on an empty data folder, and closed as the user closes it.
class Journey : public test::tControlsTest {
protected:
    Journey()
    {
        ClearTerminateRequest();
        ProjectfileBeforeCreate();
        gInstArtwork = std::make_unique<tInstArtwork>();
        StartScreens();
        fWindow = std::make_unique<tMainForm>();
        fExerciseScreen = CreateExerciseScreen(*fWindow);
        fWindow->resize(972, 643);
        test::ShowActive(*fWindow);
        ProjectFileAfterCreate();
        test::Settle();
    }

    ~Journey() override
    {
        fWindow->close();
        fExerciseScreen.reset();
        fWindow.reset();
        test::Settle();
        gInstArtwork.reset();
        ProjectfileAfterRun();
        StopScreens();
    }

    /// Lets time pass, as the user would wait, until the condition holds; false when it never does. The layers'
    /// movements run on the display's time, so each step ends them.
    [[nodiscard]] bool Until(const std::function<bool()>& aCondition) const
    {
        for (int lStep = 0; lStep < 600 && !aCondition(); ++lStep) {
            test::Advance(100);
            fWindow->FinishAnimations();
            test::Settle();
        }
        return aCondition();
    }

    tHomeScreenFrame& Home() const
    {
        auto* lFrame = fWindow->findChild<tHomeScreenFrame*>("Layout_Main");
        EXPECT_TRUE(lFrame);
        return *lFrame;
    }

    void Press(Qt::Key aKey)
    {
        QWidget* lTarget = QApplication::focusWidget() ? QApplication::focusWidget() : fWindow.get();
        for (const QEvent::Type lType : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent lEvent(lType, aKey, Qt::NoModifier);
            QApplication::sendEvent(lTarget, &lEvent);
        }
        test::Settle();
    }

    std::unique_ptr<tMainForm> fWindow;
    std::unique_ptr<tExerciseContentsForm> fExerciseScreen;
};

TEST_F(Journey, AStudentOpensALessonFromTheHomeScreenReadsItsIntroductionAndAnswersAQuestion)
{
    // A first start shows the built-in courses and the customised entry, quietly.
    EXPECT_EQ(fWindow->GetWindowShowing(), wsHome);
    tListBox& lModes = Home().ListBoxTrainingMode();
    ASSERT_GE(lModes.Count(), 2);
    for (const tListBoxItem* lRow : lModes.Items())
        EXPECT_FALSE(lRow->Text().trimmed().isEmpty());
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
    test::SavePicture(*fWindow, "screens/journey-home");

    // A course of the student's own, with one lesson comparing intervals.
    const tCoursePtr lCourse = test::MakeCourse({});
    lCourse->Header().SetTitle("Hearing intervals");
    test::AddModules(*lCourse, excIntvalComp, {1});
    LoginUser()->CourseMode.SetUserAssignedCourse(test::SaveCourse(*lCourse, "Intervals.tut"), lCourse->GetUniqueId());
    Home().Model().RefreshContents(true, false);
    test::Settle();
    Home().Model().SetModeClicked(Home().Model().TrainingMode().Count() - 2);
    ASSERT_TRUE(Until([&] { return Home().TreeViewLesson().isVisible(); }));
    QTreeWidget& lTree = Home().TreeViewLesson();
    ASSERT_EQ(lTree.topLevelItemCount(), 1);
    lTree.setCurrentItem(lTree.topLevelItem(0)->child(0));
    Home().ButtonBegin().click();

    const auto lIntro = [&] { return dynamic_cast<tLessonIntroFrame*>(fWindow->DropDownFrame()); };
    ASSERT_TRUE(Until([&] {
        return fWindow->GetWindowShowing() == wsLessonIntro && lIntro() && lIntro()->ButtonBegin().isVisible()
               && lIntro()->HtmlText().isVisible();
    }));
    test::SavePicture(*fWindow, "screens/journey-lesson-intro");
    lIntro()->ButtonBegin().click();
    ASSERT_TRUE(Until([&] { return fWindow->GetWindowShowing() == wsExercise; }));

    // The exercise screen hosts the lesson: F5 asks, and the answer buttons take Tab and the space bar.
    tExcBase* lExercise = gVelKernel->Exercises().Selected();
    ASSERT_TRUE(lExercise);
    EXPECT_EQ(lExercise->ExerciseID(), excIntvalComp);
    EXPECT_TRUE(fExerciseScreen->LayoutMain().isVisible());
    EXPECT_TRUE(fExerciseScreen->LayoutMain().isEnabled());
    EXPECT_TRUE(fWindow->isAncestorOf(&fExerciseScreen->LayoutMain()));
    Press(Qt::Key_F5);
    EXPECT_EQ(lExercise->Stats().QuestionsAsked(), 1);
    EXPECT_EQ(fWindow->ProgressLabel().text(), fWindow->VMMain().GetQuestionResultShort())
        << "the toolbar follows the questions";
    EXPECT_FALSE(fWindow->ProgressLabel().text().isEmpty());
    Press(Qt::Key_Tab);
    ASSERT_TRUE(fExerciseScreen->MultipleChoice().isAncestorOf(QApplication::focusWidget()));
    Press(Qt::Key_Space);
    EXPECT_TRUE(lExercise->Answered());
    EXPECT_EQ(lExercise->Stats().QuestionsAnswered(), 1);
    test::SavePicture(*fWindow, "screens/journey-answered");
    // The Control menu runs the screen's own actions.
    QAction* lNewQuestion = fWindow->MenuAction("MenuItem_NewQuestion");
    ASSERT_TRUE(lNewQuestion);
    EXPECT_TRUE(fWindow->MenuAction("Menu_Control")->isVisible());
    EXPECT_FALSE(lNewQuestion->text().isEmpty());
    lNewQuestion->trigger();
    test::Settle();
    EXPECT_EQ(lExercise->Stats().QuestionsAsked(), 2);

    // The rest of the lesson, then its finish, and the way back to the lesson before.
    for (int lQuestion = 1; lQuestion < 100 && !lExercise->Stats().IsLastQuestionAnswered(); ++lQuestion) {
        Press(Qt::Key_F5);
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
    }
    ASSERT_TRUE(lExercise->Stats().IsLastQuestionAnswered());
    Press(Qt::Key_F5);
    ASSERT_TRUE(Until([&] {
        return fWindow->GetWindowShowing() == wsLessonFinish && fWindow->DropDown().isVisible()
               && fWindow->DropDown().y() == 0;
    }));
    tLessonFinishFrame* lFinish = tLessonFinishFrame::Instance();
    ASSERT_TRUE(lFinish);
    test::SavePicture(*fWindow, "screens/journey-lesson-finish");
    // The exercise behind the panel has reset itself, and the keys no longer reach it.
    Press(Qt::Key_F5);
    lFinish->Button(tNavigationOptionID::noiRepeat).click();
    ASSERT_TRUE(Until([&] { return fWindow->GetWindowShowing() == wsExercise; }));
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(Journey, ACustomisedExerciseOpensItsSetupWhichBeginStartsAndTheToolbarShowsAgain)
{
    tVMHomeScreen& lModel = Home().Model();
    const int lCustomised = lModel.TrainingMode().Count() - 1;
    ASSERT_EQ(lModel.TrainingMode()[lCustomised].ExSetupSource(), tExSetupSource::ceCustomized);
    lModel.SetModeClicked(lCustomised);
    ASSERT_TRUE(Until([&] { return Home().CollectionActivity().isVisible(); }));
    ASSERT_TRUE(Home().ButtonBegin().isEnabled());
    Home().ButtonBegin().click();

    const auto lSetup = [&] { return dynamic_cast<tExSetupMainFrame*>(fWindow->DropDownFrame()); };
    ASSERT_TRUE(Until([&] {
        return fWindow->GetWindowShowing() == wsExerciseSetup && lSetup() && lSetup()->MainPanel().isVisible()
               && fWindow->DropDown().y() == 0;
    }));
    EXPECT_TRUE(fWindow->DropDown().isAncestorOf(&lSetup()->MainPanel()));
    test::SavePicture(*fWindow, "screens/journey-exercise-setup");
    lSetup()->Button_BeginClick();
    ASSERT_TRUE(Until([&] { return fWindow->GetWindowShowing() == wsExercise; }));
    ASSERT_TRUE(gVelKernel->Exercises().Selected());
    EXPECT_EQ(gVelKernel->Exercises().Selected()->ExerciseState(), tExerciseState::esSelectedActive);

    // The toolbar's lesson button opens the running exercise's setup to look at, and Continue closes it again.
    fWindow->ToolbarButton("SkinButton_LessonInfo")->Click();
    ASSERT_TRUE(Until([&] { return fWindow->GetWindowShowing() == wsExerciseSetup && fWindow->DropDown().y() == 0; }));
    ASSERT_TRUE(lSetup());
    EXPECT_TRUE(lSetup()->MainPanel().isVisible());
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

} // namespace
} // namespace velkora
