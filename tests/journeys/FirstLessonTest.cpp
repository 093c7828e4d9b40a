/*
 * Drives the main window as a student would, by clicks and keys, from the home screen through
 * introduction or setup to the exercise and back. The tests share two habits: they wait with Until
 * for a screen to arrive before touching it, and they compare what is shown with the model or the
 * exercise's statistics. The longest one also restarts the program to see what was stored. Where a
 * course is needed, it is saved to a file, assigned to the logged-in user and brought into the
 * list by RefreshContents before its entry is chosen.
 */
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/collection/Collection.h"
#include "controls/lists/ListBox.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "dialogs/HtmlPanel.h"
#include "exercises/base/ExcBase.h"
#include "exercises/base/ExcStatistics.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/core/Check.h"
#include "instruments/buttons/InstMultipleChoice.h"
#include "journeys/Journey.h"
#include "kernel/Kernel.h"
#include "score/lists/VoiceListQuestion.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/lessonfinish/LessonFinishFrame.h"
#include "screens/lessonintro/LessonIntroFrame.h"
#include "screens/results/ResultRows.h"
#include "screens/results/ResultsFrame.h"
#include "setup/generators/identification/IntervalComparison.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "users/people/LocalUsers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tWindowShowing;

class FirstLesson : public test::tJourney {
protected:
    /// The button of the larger interval: the first or the second.
    int RightButton() const
    {
        // Without a generator of this type the answer is 0, the same as for a larger first
        // interval, so this only means something while an interval comparison is running.
        const auto* lGenerator = Exercise().GeneratorAs<tVGIntervalComparison>();
        return lGenerator && lGenerator->LargestInterval() == tOptionIndex::biButtonB ? 1 : 0;
    }

    /// Opens the student's own course on the home screen and selects its first lesson.
    QTreeWidgetItem& OpenOwnCourse()
    {
        // The last entry is the customised one and the student's own course stands just before it,
        // hence Count() - 2. The course must have been assigned and the list refreshed, or another
        // entry is opened.
        ChooseEntry(Home().ListBoxTrainingMode().Count() - 2);
        EXPECT_TRUE(Until([&] { return Home().TreeViewLesson().isVisible(); }));
        QTreeWidget& lTree = Home().TreeViewLesson();
        // Check is used here because the fatal assertions of GoogleTest only work in functions
        // that return void, and this one returns a reference.
        Check(lTree.topLevelItemCount() == 1, "OpenOwnCourse: the course has no module");
        QTreeWidgetItem& lLesson = *lTree.topLevelItem(0)->child(0);
        lTree.setCurrentItem(&lLesson);
        test::Settle();
        return lLesson;
    }
};

TEST_F(FirstLesson, AStudentDoesALessonFromTheHomeScreenToItsFinishAndSeesItsMarkAfterARestart)
{
    // A first start shows the built-in courses and the customised entry, quietly.
    EXPECT_EQ(Window().GetWindowShowing(), wsHome);
    tListBox& lModes = Home().ListBoxTrainingMode();
    ASSERT_GE(lModes.Count(), 2);
    for (const tListBoxItem* lRow : lModes.Items())
        EXPECT_FALSE(lRow->Text().trimmed().isEmpty());
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
    Picture("home");

    // A course of the student's own, with one lesson comparing intervals.
    const tCoursePtr lCourse = test::MakeCourse({});
    lCourse->Header().SetTitle("Hearing intervals");
    test::AddModules(*lCourse, excIntvalComp, {1});
    // Assigning the course changes the user's settings only; the refresh that follows gives it its
    // row in the list, which OpenOwnCourse counts on.
    LoginUser()->CourseMode.SetUserAssignedCourse(test::SaveCourse(*lCourse, "Intervals.tut"), lCourse->GetUniqueId());
    Home().Model().RefreshContents(true, false);
    test::Settle();
    QTreeWidgetItem& lLesson = OpenOwnCourse();
    EXPECT_TRUE(lLesson.icon(0).isNull()) << "no mark before the lesson was done";
    Picture("home-lessons");
    Click(Home().ButtonBegin());

    // Looked up at each use, because there is no introduction in the drop-down until the panel has
    // been opened; the wait tests it for null first.
    const auto lIntro = [&] { return DropDown<tLessonIntroFrame>(); };
    ASSERT_TRUE(Until([&] {
        return Window().GetWindowShowing() == wsLessonIntro && lIntro() && lIntro()->ButtonBegin().isVisible()
               && lIntro()->HtmlText().isVisible();
    }));
    Picture("lesson-intro");
    EXPECT_FALSE(ExerciseScreen().LayoutExOptionsHere().isVisible()) << "the first-use hints wait for the exercise";
    EXPECT_FALSE(ExerciseScreen().LayoutInstructionsHere().isVisible());
    Click(lIntro()->ButtonBegin());
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise; }));
    EXPECT_TRUE(ExerciseScreen().LayoutExOptionsHere().isVisible());
    EXPECT_FALSE(Home().isVisible()) << "the covered home screen rests";

    // The exercise screen hosts the lesson: F5 asks, and the answer buttons take Tab, the arrows and the space bar.
    tExcBase& lExercise = Exercise();
    EXPECT_EQ(lExercise.ExerciseID(), excIntvalComp);
    EXPECT_TRUE(ExerciseScreen().LayoutMain().isVisible());
    EXPECT_TRUE(ExerciseScreen().LayoutMain().isEnabled());
    EXPECT_TRUE(Window().isAncestorOf(&ExerciseScreen().LayoutMain()));
    Press(Qt::Key_F5);
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 1);
    EXPECT_EQ(Window().ProgressLabel().text(), Window().VMMain().GetQuestionResultShort())
        << "the toolbar follows the questions";
    EXPECT_FALSE(Window().ProgressLabel().text().isEmpty());
    Picture("exercise-asked");
    // Tab must bring the focus into the answer buttons before the arrow and the space bar can mean
    // anything to them.
    Press(Qt::Key_Tab);
    ASSERT_TRUE(ExerciseScreen().MultipleChoice().isAncestorOf(QApplication::focusWidget()));
    // The focus starts on the first button, so one step to the right reaches the second; for a
    // larger first interval no arrow is needed.
    if (RightButton() == 1)
        Press(Qt::Key_Right);
    Press(Qt::Key_Space);
    EXPECT_TRUE(lExercise.Answered());
    EXPECT_EQ(lExercise.Stats().QuestionsAnswered(), 1);
    EXPECT_EQ(lExercise.Stats().LastResult(), 100);
    Picture("exercise-answered");

    // The Control menu runs the screen's own actions.
    QAction* lNewQuestion = Window().MenuAction("MenuItem_NewQuestion");
    ASSERT_TRUE(lNewQuestion);
    EXPECT_TRUE(Window().MenuAction("Menu_Control")->isVisible());
    EXPECT_FALSE(lNewQuestion->text().isEmpty());
    // Triggered directly instead of through the open menu. It asks question 2, which is left
    // unanswered for the loop below.
    lNewQuestion->trigger();
    test::Settle();
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 2);

    // The rest of the lesson by mouse, each answer right, then its finish.
    for (int lQuestion = 1; lQuestion < 100 && !lExercise.Stats().IsLastQuestionAnswered(); ++lQuestion) {
        // A new question is asked only when the current one has been answered. On the first pass
        // question 2 is still open, so F5 is left out and the click answers it.
        if (lExercise.Answered())
            Press(Qt::Key_F5);
        Click(ExerciseScreen().MultipleChoice().Button(RightButton()));
        ASSERT_TRUE(lExercise.Answered());
    }
    ASSERT_TRUE(lExercise.Stats().IsLastQuestionAnswered());
    // Kept now, because the statistics go back to zero once the lesson finishes; it is compared
    // after the restart.
    const int lAnswered = lExercise.Stats().QuestionsAnswered();
    // After the last answer the same key leads to the finish panel instead of another question.
    Press(Qt::Key_F5);
    ASSERT_TRUE(Until([&] {
        return Window().GetWindowShowing() == wsLessonFinish && Window().DropDown().isVisible()
               && Window().DropDown().y() == 0;
    }));
    tLessonFinishFrame* lFinish = tLessonFinishFrame::Instance();
    ASSERT_TRUE(lFinish);
    EXPECT_THAT(lFinish->PercentLabel().text().toStdString(), testing::HasSubstr("100"));
    EXPECT_EQ(lFinish->StarRating(), 6) << "the perfect score's star";
    Picture("lesson-finish");
    // The exercise behind the panel has reset itself, and the keys no longer reach it.
    Press(Qt::Key_F5);
    // Zero shows both things at once: the count was reset, and this F5 did not ask a question
    // behind the panel.
    EXPECT_EQ(lExercise.Stats().QuestionsAsked(), 0);
    Click(lFinish->Button(tNavigationOptionID::noiRepeat));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise; }));
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
    Click(*Window().ToolbarButton("SkinButton_Home"));
    // Waits for the layer to be hidden and not just for the window's state, because the exercise
    // screen can still be in view while it slides away.
    ASSERT_TRUE(Until([&] { return !Window().ExerciseLayer().isVisible(); }));
    EXPECT_EQ(Window().GetWindowShowing(), wsHome);
    EXPECT_TRUE(Home().isVisible());
    EXPECT_FALSE(gVelKernel->Exercises().Selected());

    // After a restart the lesson has its mark and its best score, and the course remembers the lesson.
    Restart();
    EXPECT_EQ(Window().GetWindowShowing(), wsHome);
    // The row is looked up again after the restart; lLesson belongs to the list from before it.
    QTreeWidgetItem& lMarked = OpenOwnCourse();
    EXPECT_FALSE(lMarked.icon(0).isNull()) << "the pass mark";
    EXPECT_EQ(lMarked.text(1), "Best score: 100 %");
    EXPECT_GT(lAnswered, 1);
    Picture("home-after-restart");

    // The results list the course with the lesson's answers, and the help explains the home screen over it.
    auto* lBack = Home().findChild<QWidget*>("SkinButton_Back");
    ASSERT_TRUE(lBack);
    Click(*lBack);
    auto* lResultsButton = Home().findChild<QPushButton*>("Button_Results");
    ASSERT_TRUE(lResultsButton);
    Click(*lResultsButton);
    const auto lResults = [] { return tResultsFrame::Instance(); };
    ASSERT_TRUE(Until(
        [&] { return Window().GetWindowShowing() == wsResults && lResults() && lResults()->List().isVisible(); }));
    // The list mixes kinds of rows. The cast gives null for a row that is no module, which then
    // simply does not match.
    const auto lCourseRow = [](const tListBoxItem* aRow) {
        const auto* lModule = dynamic_cast<const tListBoxItemModule*>(aRow);
        return lModule && lModule->Node().Title() == "Hearing intervals";
    };
    const auto lRow = std::ranges::find_if(lResults()->List().Items(), lCourseRow);
    ASSERT_NE(lRow, lResults()->List().Items().end()) << "the course's row";
    // The static_cast holds because lCourseRow matches only rows for which the dynamic_cast
    // succeeded. The course has one lesson and it was done, hence 1/1 and 100 %.
    EXPECT_EQ(static_cast<tListBoxItemModule*>(*lRow)->Node().LessonsCompletedPercentStr(false, true), "100 % (1/1)");
    Picture("results");
    auto* lHome = Window().findChild<QWidget*>("SkinButton_SlideInHome");
    ASSERT_TRUE(lHome);
    Click(*lHome);
    // The results must have slid out as well, or the click on the help button could still meet the
    // panel.
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsHome && !Window().SlideInFrame(); }));
    auto* lHelp = Home().findChild<QPushButton*>("Button_Help");
    ASSERT_TRUE(lHelp);
    Click(*lHelp);
    ASSERT_TRUE(Until([] { return tInfoLayerFrame::IsShown(); }));
    // A change of the window's size closes the help, so it is drawn at this one.
    test::SavePicture(Window(), "screens/journeys/help-972x643");
    test::SavePicture(Window(), "screens/journeys/help-972x643@2", 2);
    EXPECT_TRUE(tInfoLayerFrame::IsShown());
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(FirstLesson, ACustomisedExerciseOpensItsSetupWhichBeginStartsAndTheToolbarShowsAgain)
{
    tVMHomeScreen& lModel = Home().Model();
    // The customised entry is the last in the list; the assertion on its setup source stops the
    // test if that order changes.
    const int lCustomised = lModel.TrainingMode().Count() - 1;
    ASSERT_EQ(lModel.TrainingMode()[lCustomised].ExSetupSource(), tExSetupSource::ceCustomized);
    ChooseEntry(lCustomised);
    ASSERT_TRUE(Until([&] { return Home().CollectionActivity().isVisible(); }));
    Picture("home-customised");
    ASSERT_TRUE(Home().ButtonBegin().isEnabled());
    Click(Home().ButtonBegin());

    // As with the introduction, the setup is fetched at each use and may be null until the
    // drop-down holds it. The wait ends only when the panel stands at y 0.
    const auto lSetup = [&] { return DropDown<tExSetupMainFrame>(); };
    ASSERT_TRUE(Until([&] {
        return Window().GetWindowShowing() == wsExerciseSetup && lSetup() && lSetup()->MainPanel().isVisible()
               && Window().DropDown().y() == 0;
    }));
    EXPECT_TRUE(Window().DropDown().isAncestorOf(&lSetup()->MainPanel()));
    Picture("exercise-setup");
    // This Begin is searched for within the setup panel, as the home screen has a Begin button of
    // its own.
    Click(*lSetup()->MainPanel().findChild<QPushButton*>("Button_Begin"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExercise; }));
    EXPECT_EQ(Exercise().ExerciseState(), tExerciseState::esSelectedActive);
    EXPECT_TRUE(ExerciseScreen().LayoutExOptionsHere().isVisible());
    // F9 opens the options, which the hint pointed at: the hint has done its work.
    EXPECT_TRUE(Window().MenuAction("MenuItem_ExerciseOptions")->isVisible());
    // F9 works as a toggle: the first press brings the options in, the second sends them out. The
    // hint is checked after both, so one that merely hid behind the open options would be noticed.
    Press(Qt::Key_F9);
    ASSERT_TRUE(Until([&] { return Window().OptionsSlideIn().isVisible(); }));
    EXPECT_FALSE(ExerciseScreen().LayoutExOptionsHere().isVisible());
    Picture("exercise-options");
    Press(Qt::Key_F9);
    ASSERT_TRUE(Until([&] { return !Window().OptionsSlideIn().isVisible(); }));
    EXPECT_FALSE(ExerciseScreen().LayoutExOptionsHere().isVisible()) << "and stays away";

    // The toolbar's lesson button opens the running exercise's setup to look at, and Continue closes it again.
    Click(*Window().ToolbarButton("SkinButton_LessonInfo"));
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsExerciseSetup && Window().DropDown().y() == 0; }));
    // The drop-down has been away since the exercise began, so its content is checked for null
    // again before use.
    ASSERT_TRUE(lSetup());
    EXPECT_TRUE(lSetup()->MainPanel().isVisible());
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(FirstLesson, LeavingBeforeTheExerciseScreenHasComeInLeavesTheHomeScreenInView)
{
    ChooseCustomised();
    Click(Home().ButtonBegin());
    // Makes sure the case is really met: the layer lies to the right of its place until it has
    // come in. At x 0 the leave below would be an ordinary one from a finished screen.
    ASSERT_TRUE(Window().ExerciseLayer().x() > 0) << "still on its way in";
    // The toolbar's Home button shows once the screen is in; a leave on the way in, as a request to go home from
    // elsewhere makes it, is its action alone.
    Window().ToolbarButton("SkinButton_Home")->Click();
    // The screen has to end up hidden although it was told to leave while still arriving; an
    // arrival that went on regardless would keep it visible and let the wait run out.
    ASSERT_TRUE(Until([&] { return !Window().ExerciseLayer().isVisible(); }));
    EXPECT_EQ(Window().GetWindowShowing(), wsHome);
    EXPECT_TRUE(Home().isVisible());
    EXPECT_TRUE(Home().ButtonBegin().isVisible()) << "the activities, where the student left them";
}

TEST_F(FirstLesson, TheArrowKeysChooseALessonThatBeginAndReturnThenOpen)
{
    // One module with four lessons, so the rows below it are 0 to 3 and End lands on 3.
    const tCoursePtr lCourse = test::MakeCourse({4});
    lCourse->Header().SetTitle("Hearing intervals");
    LoginUser()->CourseMode.SetUserAssignedCourse(test::SaveCourse(*lCourse, "Intervals.tut"), lCourse->GetUniqueId());
    Home().Model().RefreshContents(true, false);
    test::Settle();
    ChooseEntry(Home().ListBoxTrainingMode().Count() - 2);
    QTreeWidget& lTree = Home().TreeViewLesson();
    ASSERT_TRUE(Until([&] { return lTree.isVisible() && lTree.topLevelItemCount() == 1 && lTree.currentItem(); }));
    QTreeWidgetItem& lModule = *lTree.topLevelItem(0);
    // The arrows move over visible rows only, so a folded module would make the steps below land
    // elsewhere.
    ASSERT_TRUE(lModule.isExpanded());
    // Clicking the first lesson gives the tree the keyboard focus and sets the starting point, row
    // 0, that the table of steps counts from.
    Click(*lTree.viewport(), lTree.visualItemRect(lModule.child(0)).center());
    ASSERT_EQ(QApplication::focusWidget(), &lTree);

    // Read from the user's settings at each call, so it shows what has been stored as the choice
    // and not just what the tree highlights.
    const auto lChosen = [&] { return LoginUser()->CourseMode.SelectedCourse().GetSelectedLesson().Lesson; };
    const auto* lShown = Home().findChild<QLabel*>("Label_SelectedLesson");
    ASSERT_TRUE(lShown);
    // Each arrow chooses the lesson it lands on, as a click would; up past the first lesson lands on its module,
    // which keeps the choice.
    struct tStep {
        Qt::Key Key;
        // The row that is current after the key, counted from 0 within the module; -1 stands for
        // the module's own row.
        int Current;
        // The lesson stored as chosen after the key. It differs from Current only on the module's
        // row, where the earlier choice stays.
        int Chosen;
    };
    // The steps build on one another and their order matters. From row 0, two Downs reach 2 and
    // two Ups return to 0; a third Up goes to the module with lesson 0 still chosen, Down comes
    // back to 0, End jumps to 3 and the last Up leaves 2.
    for (const auto [lKey, lCurrent, lChosenLesson] : {tStep{Qt::Key_Down, 1, 1},
                                                       {Qt::Key_Down, 2, 2},
                                                       {Qt::Key_Up, 1, 1},
                                                       {Qt::Key_Up, 0, 0},
                                                       {Qt::Key_Up, -1, 0},
                                                       {Qt::Key_Down, 0, 0},
                                                       {Qt::Key_End, 3, 3},
                                                       {Qt::Key_Up, 2, 2}}) {
        Press(lKey);
        // child() takes no -1 for the module, so that value is turned into the module's row here.
        QTreeWidgetItem* lExpected = lCurrent < 0 ? &lModule : lModule.child(lCurrent);
        ASSERT_EQ(lTree.currentItem(), lExpected) << "after key " << lKey;
        EXPECT_EQ(lChosen(), lChosenLesson) << "after key " << lKey;
        EXPECT_EQ(lShown->text(), lModule.child(lChosenLesson)->text(0));
    }
    EXPECT_TRUE(Home().ButtonBegin().isEnabled());

    // Return opens the highlighted lesson, as a double click does.
    Press(Qt::Key_Return);
    ASSERT_TRUE(Until([&] { return Window().GetWindowShowing() == wsLessonIntro; }));
    ASSERT_TRUE(gVelKernel->CurrentLesson());
    // The last step of the table left lesson 2 chosen, so a change to the table has to be followed
    // here.
    EXPECT_EQ(gVelKernel->CurrentLesson()->GetNumberedTitle(), lModule.child(2)->text(0));
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

} // namespace
} // namespace velkora
