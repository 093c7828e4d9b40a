/*
 * Drives the course editor's window with keys, mouse events, menu actions and prepared answers,
 * and checks what the user would see and what reaches the course or the disk. The fixture shows an
 * empty editor, and BuildCourse() gives it a fixed course of two modules, so that the row numbers
 * and numbered titles in the checks can be worked out by hand. Answers to questions and names for
 * file dialogs are put into test::User() before the call that asks for them, and the messages
 * shown are taken from there afterwards.
 */
#include "screens/courseeditor/CourseEditorForm.h"

#include "courses/TextIds.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "dialogs/HelpTopics.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/main/MainForm.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "support/screens/ScreensTest.h"
#include "support/users/UsersRig.h"
#include "users/settings/UserSettings.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

class CourseEditorWindow : public test::tScreensTest {
protected:
    CourseEditorWindow()
    {
        fForm.Prepare();
        // The size is fixed before the window is shown; the limits in the divider test are reached
        // from this width of 972.
        fForm.resize(972, 643);
        fForm.show();
    }
    ~CourseEditorWindow() override
    {
        // A lesson in edit brought up the one setup screen of the program.
        fForm.hide();
        // This body runs before the members are destroyed, so the setup screen goes while the form
        // still exists.
        delete tExSetupMainFrame::Instance();
    }

    /// A course of two modules, the first open with a lesson in edit, and changed.
    void BuildCourse()
    {
        test::AddModules(fForm.Model().Course(), excIntvalId, {3, 2});
        fForm.Model().Course().GetActiveModuleList().Module(0)->SetTitle("Hearing intervals");
        fForm.Model().Course().GetActiveModuleList().Module(1)->SetTitle("Singing back");
        fForm.LessonList().Fill(excNone);
        fForm.LessonList().SetExpanded(0, true);
        // With the first module open, row 0 is that module, rows 1 to 3 are its lessons and row 4
        // is the second module. Row 2 is therefore lesson L1.2.
        fForm.LessonList().Select(2);
        // With this flag set, closing the window asks whether to save.
        fForm.Model().SetCourseChanged(true);
    }

    // Reads the tree widget and not the model, two levels deep, with lessons indented by two
    // spaces. The lessons of a closed module are missing from the result, because the tree holds
    // no items for them.
    QStringList TreeTexts() const
    {
        QStringList lTexts;
        const auto& lTree = *fForm.findChild<QTreeWidget*>("ListBox_LessonList");
        for (int lTop = 0; lTop < lTree.topLevelItemCount(); ++lTop) {
            lTexts.append(lTree.topLevelItem(lTop)->text(0));
            for (int lChild = 0; lChild < lTree.topLevelItem(lTop)->childCount(); ++lChild)
                lTexts.append("  " + lTree.topLevelItem(lTop)->child(lChild)->text(0));
        }
        return lTexts;
    }

    // Members are built from top to bottom and destroyed in reverse, so the courses and users
    // exist before the form and outlive it.
    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    tCourseEditorForm fForm{&Window()};
};

TEST_F(CourseEditorWindow, TheListShowsTheCourseAndItsActionsFollowTheSelection)
{
    EXPECT_TRUE(fForm.findChild<QLabel*>("Label_LessonListHint")->isVisibleTo(&fForm));
    for (const char* lName : {"ListBox_LessonList", "Label_CourseTitle"})
        EXPECT_FALSE(tHelpTopics::TopicsOf(fForm.findChild<QWidget*>(lName)).empty()) << lName << " has no help";
    BuildCourse();
    EXPECT_EQ(TreeTexts(),
              (QStringList{"1: Hearing intervals", "  1.1 L1.1", "  1.2 L1.2", "  1.3 L1.3", "2: Singing back"}));
    EXPECT_FALSE(fForm.findChild<QLabel*>("Label_LessonListHint")->isVisibleTo(&fForm));
    EXPECT_TRUE(fForm.Action("Action_LessonDelete").isEnabled());
    EXPECT_FALSE(fForm.Action("Action_ModuleDelete").isEnabled());

    // Ctrl+Down exchanges L1.2 with L1.3. The lesson goes from entry 2 to entry 3 and is numbered
    // 1.3 from then on, while its own title L1.2 travels with it. The tree, its current item and
    // the lesson in edit must all agree on this.
    QTest::keyClick(&fForm, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(TreeTexts()[3], "  1.3 L1.2");
    EXPECT_EQ(fForm.findChild<QTreeWidget*>("ListBox_LessonList")->currentItem()->text(0), "1.3 L1.2");
    ASSERT_TRUE(fForm.LessonInEdit());
    EXPECT_EQ(fForm.LessonInEdit()->GetNumberedTitle(), "1.3 L1.2");

    // The list's own menu acts on the selection as the menu bar does.
    auto* lTree = fForm.findChild<QTreeWidget*>("ListBox_LessonList");
    // The signal is emitted directly, with the centre of the current item, in place of a right
    // click.
    Q_EMIT lTree->customContextMenuRequested(lTree->visualItemRect(lTree->currentItem()).center());
    auto* lMenu = fForm.findChild<QMenu*>("PopupMenu_LessonList");
    ASSERT_TRUE(lMenu);
    EXPECT_TRUE(lMenu->isVisible());
    QAction* lUp = nullptr;
    for (QAction* lEntry : lMenu->actions())
        if (lEntry->objectName() == "Action_LessonUp")
            lUp = lEntry;
    ASSERT_TRUE(lUp);
    // The entry is triggered after the menu has closed, so the check is on its action and not on a
    // click at some place in the menu.
    lMenu->hide();
    lUp->trigger();
    EXPECT_EQ(TreeTexts()[2], "  1.2 L1.2");
    test::SavePicture(fForm, "screens/course-editor");
}

TEST_F(CourseEditorWindow, ReturnOpensAndClosesTheSelectedModuleAndLeavesALessonAndAnEmptyModuleAlone)
{
    BuildCourse();
    // Row 4 is the second module, as the first one is open. The new module becomes row 5, the last
    // of six.
    fForm.LessonList().Select(4);
    fForm.Action("Action_ModuleNew").trigger(); // a third module, without lessons, at the end
    auto& lTree = *fForm.findChild<QTreeWidget*>("ListBox_LessonList");
    lTree.setFocus();
    // Selects a row, sends the key to the tree and returns whether row 0 is open, whichever row
    // got the key. Pressed on a lesson, it so tells whether the module above stayed open.
    const auto lPress = [&](int aRow, Qt::Key aKey) {
        fForm.LessonList().Select(aRow);
        QTest::keyClick(&lTree, aKey);
        return fForm.LessonList().IsExpanded(0);
    };
    // The module starts open, so the four keys must give closed, open, closed, open. Each check
    // builds on the state left by the one before.
    EXPECT_FALSE(lPress(0, Qt::Key_Return));
    EXPECT_EQ(fForm.LessonList().SelectedRow(), 0);
    EXPECT_TRUE(lPress(0, Qt::Key_Enter));
    EXPECT_FALSE(lPress(0, Qt::Key_Left));
    EXPECT_TRUE(lPress(0, Qt::Key_Right));
    EXPECT_TRUE(lPress(2, Qt::Key_Return)) << "a lesson's row";
    EXPECT_EQ(fForm.LessonList().SelectedRow(), 2);
    const int lEmpty = fForm.LessonList().RowCount() - 1;
    ASSERT_FALSE(fForm.LessonList().CanExpand(lEmpty));
    const int lRows = fForm.LessonList().RowCount();
    // The result is of no use here, as it speaks of row 0 and not of the empty module.
    lPress(lEmpty, Qt::Key_Return);
    EXPECT_FALSE(fForm.LessonList().IsExpanded(lEmpty));
    EXPECT_EQ(fForm.LessonList().RowCount(), lRows);
    EXPECT_TRUE(fForm.isVisible()) << "Return never closes the window";
}

TEST_F(CourseEditorWindow, AFailedSaveKeepsTheWindowOpenAndClosingStillAsks)
{
    test::ExpectReport(Text(text::CourseNotSaved));
    test::ExpectReport("SaveCourse: not exists FileName:");
    BuildCourse();
    const QString lBlocked = gPath.SharedRootFolder() + "Blocked.tut";
    // A folder now has the very name chosen for the file, so the file cannot be written.
    ASSERT_TRUE(QDir().mkpath(lBlocked));
    test::User().ChosenFiles = {{lBlocked}};
    EXPECT_FALSE(fForm.SaveCourse());
    EXPECT_TRUE(fForm.Model().CourseChanged());
    ASSERT_EQ(test::User().FileRequests.size(), 1U);
    EXPECT_EQ(test::User().FileRequests[0].DefaultExtension, "tut");
    // Taking the messages also empties the list, so the comparison further down sees the three
    // questions alone.
    const QStringList lError = test::User().TakeMessages();
    ASSERT_EQ(lError.size(), 1);
    EXPECT_TRUE(lError[0].startsWith(Text(text::CourseNotSaved)));

    // The close box, Escape and Quit all ask; Cancel keeps the window and the work.
    test::User().Answers = {mrCancel, mrCancel, mrCancel};
    fForm.close();
    QTest::keyClick(&fForm, Qt::Key_Escape);
    fForm.Action("Action_Quit").trigger();
    EXPECT_EQ(test::User().TakeMessages(), QStringList(3, Text(text::CourseEditorSaveChanges)));
    EXPECT_TRUE(fForm.isVisible());
    EXPECT_EQ(fForm.Model().Course().GetActiveModuleList().Count(), 2);

    QTest::keyClick(&fForm, Qt::Key_Return);
    EXPECT_TRUE(fForm.isVisible());

    // Yes saves, and a save that fails again keeps the window open.
    test::User().Answers = {mrYes};
    test::User().ChosenFiles = {{lBlocked}};
    EXPECT_FALSE(fForm.CloseQuery());
    EXPECT_TRUE(fForm.Model().CourseChanged());

    test::User().Answers = {mrYes};
    // The earlier saves failed, so the course must ask for a name again; it is read back below
    // from the one given here.
    test::User().ChosenFiles = {{gPath.SharedRootFolder() + "Saved.tut"}};
    fForm.close();
    EXPECT_FALSE(fForm.isVisible());
    // Loading the file checks what is on the disk, not what the editor still holds in memory.
    const tCoursePtr lSaved = test::LoadCourse(gPath.SharedRootFolder() + "Saved.tut");
    EXPECT_EQ(lSaved->GetModuleList(excNone).Module(1)->OwnTitle(), "Singing back");
}

TEST_F(CourseEditorWindow, ANameBeyondTheBasicPlaneIsRefusedAndAskedAgain)
{
    BuildCourse();
    test::ExpectReport(Text(text::CourseEditorPathRefused).left(40));
    // U+1F3B5 lies above U+FFFF and takes two UTF-16 units in a QString. The first name is
    // refused, and the same call asks again and takes the second, which is why one save needs two
    // choices.
    test::User().ChosenFiles = {{gPath.SharedRootFolder() + QString::fromUcs4(U"Scales \U0001F3B5.tut")},
                                {gPath.SharedRootFolder() + "Scales.tut"}};
    EXPECT_TRUE(fForm.SaveCourseAs());
    EXPECT_EQ(fForm.Model().Course().GetCoursePath(), gPath.SharedRootFolder() + "Scales.tut");
    EXPECT_FALSE(fForm.Model().CourseChanged());
}

TEST_F(CourseEditorWindow, ASavedCourseIsOfferedAgainAmongTheRecentFiles)
{
    // The kernel lasts as long as this scope. Its destructor also runs when a failed ASSERT leaves
    // the test early, and before the fixture's form is destroyed.
    struct tScopedKernel {
        tScopedKernel() { gVelKernel = std::make_unique<tVelKernel>(); }
        ~tScopedKernel() { gVelKernel.reset(); }
    } lKernel;
    BuildCourse();
    test::User().ChosenFiles = {{gPath.SharedRootFolder() + "Tom & Jerry.tut"}};
    ASSERT_TRUE(fForm.SaveCourseAs());
    // Preparing the form again gives it an empty course and brings the file just saved into the
    // recent entries.
    fForm.Prepare();
    QAction& lRecent = fForm.Action("MenuItem_Recent1");
    EXPECT_TRUE(lRecent.isVisible());
    EXPECT_TRUE(lRecent.isEnabled());
    // In a menu text a single ampersand marks the shortcut key, here 1, and a doubled one is shown
    // as one. The name's own ampersand must therefore be doubled.
    EXPECT_EQ(lRecent.text(), "&1 Tom && Jerry.tut");
    EXPECT_FALSE(fForm.Action("MenuItem_Recent2").isVisible());
    // Were the course not empty here, finding two modules after the trigger would not prove that
    // the file was read.
    EXPECT_TRUE(fForm.Model().Course().IsEmpty());

    lRecent.trigger();
    EXPECT_EQ(fForm.Model().Course().GetActiveModuleList().Count(), 2);
    EXPECT_EQ(TreeTexts().front(), "1: Hearing intervals");
}

TEST_F(CourseEditorWindow, TheWindowComesBackWhereItWasLeftInItsOwnSlot)
{
    ASSERT_TRUE(gSettings);
    const tWindowPosition lMainWindow = gSettings->D.WindowPosition(tWindowIndex::wniMainWindow);
    // The height differs from the fixture's 643, so that the size found in the second form below
    // can be told from the usual one. The course is unchanged, and closing asks nothing.
    fForm.resize(972, 630);
    fForm.close();
    ASSERT_FALSE(fForm.isVisible());
    EXPECT_TRUE(gSettings->D.WindowPosition(tWindowIndex::wniCourseEditor).IsSet());
    EXPECT_EQ(gSettings->D.WindowPosition(tWindowIndex::wniMainWindow), lMainWindow);

    tCourseEditorForm lAgain(&Window());
    lAgain.show();
    EXPECT_EQ(lAgain.size(), QSize(972, 630));
}

TEST_F(CourseEditorWindow, TheDividersStopWhereTheListAndThePanelsStayUsable)
{
    test::Settle();
    auto* lMain = fForm.findChild<QSplitter*>("Layout_Main");
    auto* lContent = fForm.findChild<QSplitter*>("Layout_Content");
    ASSERT_TRUE(lMain && lContent);
    // Drags a divider to a point in the splitter's own coordinates. A splitter follows the pointer
    // along one axis only, x for the main one and y for the content, so the other coordinate does
    // not matter.
    const auto lDrag = [](QSplitter& aSplitter, QPoint aTo) {
        // QSplitter keeps handle 0 hidden; handle 1 lies between the first and the second widget.
        QSplitterHandle* lHandle = aSplitter.handle(1);
        const QPoint lFrom = lHandle->rect().center();
        QTest::mousePress(lHandle, Qt::LeftButton, {}, lFrom);
        // A move has no button as its cause, but the left one must be given as held: a splitter
        // handle ignores moves without it.
        QMouseEvent lMove(QEvent::MouseMove, QPointF(lHandle->mapFromGlobal(aSplitter.mapToGlobal(aTo))),
                          aSplitter.mapToGlobal(aTo), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lHandle, &lMove);
        // The handle may have moved with the drag, so the target is mapped into its coordinates
        // once more.
        QTest::mouseRelease(lHandle, Qt::LeftButton, {}, lHandle->mapFromGlobal(aSplitter.mapToGlobal(aTo)));
        test::Settle();
    };
    // The far left tests the list's minimum and the far right the content's. At a width of 972 the
    // list can so take from 150 to roughly 470 pixels.
    const struct {
        int X;
        int MinList, MinContent;
    } cVertical[] = {{0, 150, 500}, {fForm.width(), 150, 500}};
    for (const auto& lCase : cVertical) {
        lDrag(*lMain, {lCase.X, 10});
        EXPECT_GE(lMain->sizes()[0], lCase.MinList) << "dragged to " << lCase.X;
        EXPECT_GE(lMain->sizes()[1], lCase.MinContent) << "dragged to " << lCase.X;
    }
    lDrag(*lMain, {200, 10});
    // The handle is grabbed at its centre, so its edge ends a little short of the pointer; the
    // tolerance of 8 allows for that.
    EXPECT_NEAR(lMain->sizes()[0], 200, 8) << "a drag within the limits is followed";

    lDrag(*lContent, {10, 0});
    EXPECT_GE(lContent->sizes()[0], 100) << "the lesson's properties keep some height";
    lDrag(*lContent, {10, 250});
    const int lTop = lContent->sizes()[0];
    EXPECT_NEAR(lTop, 250, 8);
    // As an example, 250 of 600 pixels is a share of about 0.42; at a height of 850 the top panel
    // would need about 354 to keep it.
    const auto lShare = [&] { return static_cast<double>(lContent->sizes()[0]) / lContent->height(); };
    const double lShareBefore = lShare();
    // The top panel keeps its share of the height, and the list its width, when the window grows.
    const int lList = lMain->sizes()[0];
    fForm.resize(1440, 900);
    test::Settle();
    EXPECT_EQ(lMain->sizes()[0], lList);
    EXPECT_NEAR(lShare(), lShareBefore, 0.02);
}

} // namespace
} // namespace velkora
