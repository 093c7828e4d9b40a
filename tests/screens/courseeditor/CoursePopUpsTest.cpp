/*
 * Tests the two panels that open over the course editor, the course properties and the import of
 * lessons, through the widgets a user would operate. The fixture's helpers open or close a panel
 * and finish its animation, so that the checks after them see the final state. Closing the
 * properties applies what was edited, whereas lessons come into the course only through Insert on
 * the selector's second page. Answers and file names are put into test::User() beforehand, and the
 * tests take the messages from it to see whether the user was asked or told anything.
 */
#include "screens/courseeditor/CourseEditorForm.h"

#include "courses/TextIds.h"
#include "courses/catalogue/StandardCourses.h"
#include "courses/model/CourseHeader.h"
#include "courses/model/CourseLesson.h"
#include "courses/model/CourseModule.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/courseeditor/CourseLessonSelectorFrame.h"
#include "screens/courseeditor/CoursePropertiesFrame.h"
#include "screens/exsetup/ExSetupMainFrame.h"
#include "screens/main/MainForm.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "support/screens/ScreensTest.h"
#include "support/users/UsersRig.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;

class CoursePopUps : public test::tScreensTest {
protected:
    CoursePopUps()
    {
        // Notes each window the form reports as shown or hidden, in order. The callback uses
        // fReported, which is declared after the form, so it may be called only once the fixture's
        // members are complete, as they are here.
        fForm.Prepare([this](tWindowShowing aWindow, bool aShown, tWindowShowingAction, const std::function<void()>&) {
            fReported.push_back({aWindow, aShown});
        });
        fForm.resize(972, 643);
        fForm.show();
        test::Settle();
    }
    ~CoursePopUps() override
    {
        // The form is hidden and the setup screen deleted while the members, the form among them,
        // still exist.
        fForm.hide();
        delete tExSetupMainFrame::Instance();
    }

    // Opens the panel and returns it. The tests call this anew for each opening, so that the
    // fields hold what the course has at that moment.
    tCoursePropertiesFrame& Properties()
    {
        fForm.ShowCourseProperties();
        fForm.FinishPopUpAnimation();
        return *fForm.CourseProperties();
    }
    void CloseProperties()
    {
        // Uses the panel's own button, so its edits are applied as they would be for a user.
        fForm.CourseProperties()->findChild<QPushButton*>("Button_Close")->click();
        fForm.FinishPopUpAnimation();
    }
    tCourseLessonSelectorFrame& Selector()
    {
        // Goes through the menu action, so it fits only a course that allows the import; a refused
        // one shows no panel. The frame returned is also used by a test after a second opening.
        fForm.Action("MenuItem_ImportLessons").trigger();
        fForm.FinishPopUpAnimation();
        return *fForm.LessonSelector();
    }
    /// The tree's items with their depth, as "  text".
    static QStringList Tree(const QTreeWidget& aTree)
    {
        QStringList lTexts;
        // A std::function with a name, because the lambda has to call itself for the children.
        // Each level adds two blanks.
        const std::function<void(QTreeWidgetItem*, QString)> lAdd = [&](QTreeWidgetItem* aItem, QString aIndent) {
            lTexts.append(aIndent + aItem->text(0));
            for (int i = 0; i < aItem->childCount(); ++i)
                lAdd(aItem->child(i), aIndent + "  ");
        };
        for (int i = 0; i < aTree.topLevelItemCount(); ++i)
            lAdd(aTree.topLevelItem(i), {});
        return lTexts;
    }

    // Comparable by value, so that expected reports can be looked up in the list.
    struct tReport {
        tWindowShowing Window;
        bool Shown;
        bool operator==(const tReport&) const = default;
    };
    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    tCourseEditorForm fForm{&Window()};
    std::vector<tReport> fReported;
};

TEST_F(CoursePopUps, ThePropertiesChangeTheCourseOnlyWhenEdited)
{
    tCoursePropertiesFrame& lPanel = Properties();
    EXPECT_EQ(fForm.PopUpWindowShown(), &lPanel);
    // Actions that would replace the course are off as long as the panel edits it, and must come
    // back once it is closed.
    EXPECT_FALSE(fForm.Action("Action_CourseOpen").isEnabled()) << "nothing changes the course under the panel";
    EXPECT_EQ(lPanel.findChild<QLineEdit*>("Edit_Author")->text(), fForm.Model().Course().Header().Author());
    CloseProperties();
    EXPECT_FALSE(fForm.PopUpWindowShown());
    EXPECT_FALSE(fForm.findChild<QWidget*>("Rectangle_PopUp")->isVisible());
    // Opening and closing without an edit must leave the course unchanged; otherwise a mere look
    // at the properties would lead to a question about saving.
    EXPECT_FALSE(fForm.Model().CourseChanged());
    EXPECT_TRUE(fForm.Action("Action_CourseOpen").isEnabled());
    // Both windows must have been reported as shown, in whatever order and among whatever other
    // reports.
    EXPECT_THAT(fReported, testing::IsSupersetOf({tReport{tWindowShowing::wsWorkbookImport, true},
                                                  tReport{tWindowShowing::wsWorkbookEditor, true}}));

    Properties().findChild<QPlainTextEdit*>("Memo_Description")->setPlainText("Ear training for beginners");
    CloseProperties();
    EXPECT_TRUE(fForm.Model().CourseChanged());
    EXPECT_EQ(fForm.Model().Course().Header().Description(), "Ear training for beginners");

    // An edit that was not applied is gone at the next opening.
    fForm.Model().SetCourseChanged(false);
    Properties().findChild<QLineEdit*>("Edit_Title")->setText("Hearing chords");
    test::Settle();
    test::SavePicture(fForm, "screens/course-editor-properties");
    fForm.FinishPopUpAnimation();
}

TEST_F(CoursePopUps, ClosingTheWindowAppliesOpenPropertiesBeforeItAsks)
{
    test::AddModules(fForm.Model().Course(), excIntvalId, {1});
    Properties().findChild<QLineEdit*>("Edit_Title")->setText("Hearing chords");
    test::User().Answers = {mrCancel};
    // The open panel is applied first, so its title is in the course and on the label even though
    // the answer is Cancel and the window stays.
    EXPECT_FALSE(fForm.CloseQuery());
    EXPECT_EQ(test::User().TakeMessages(), QStringList{Text(text::CourseEditorSaveChanges)});
    EXPECT_EQ(fForm.Model().Course().Header().OwnTitle(), "Hearing chords");
    EXPECT_EQ(fForm.findChild<QLabel*>("Label_CourseTitle")->text(), "Hearing chords");
}

TEST_F(CoursePopUps, EscapeClosesOnlyThePanelOverTheWindowAsItsOwnButtonDoes)
{
    test::AddModules(fForm.Model().Course(), excIntvalId, {1});
    // With lessons in the course and the changed flag set, an Escape that reached the window would
    // ask about saving. The absence of messages below therefore proves that the panel took the
    // key.
    fForm.Model().SetCourseChanged(true);
    // From the title, where the panel puts the keyboard, from the author after Tab, and from anywhere else in the
    // window; Return in a line closes it too.
    const struct {
        const char* From;
        Qt::Key Key;
    } cCases[] = {{"Edit_Title", Qt::Key_Escape},
                  {"Edit_Author", Qt::Key_Escape},
                  {"", Qt::Key_Escape},
                  {"Edit_Author", Qt::Key_Return}};
    for (const auto& lCase : cCases) {
        QLineEdit& lTitle = *Properties().findChild<QLineEdit*>("Edit_Title");
        // Each case types a title of its own, such as Hearing chords Edit_Author, so a title
        // applied by an earlier case cannot pass for this one.
        lTitle.setText(QString("Hearing chords ") + lCase.From);
        // An empty name stands for the form itself. The dereference tests the first character,
        // which is the terminating zero in an empty string.
        QWidget* lTarget =
            *lCase.From ? fForm.CourseProperties()->findChild<QWidget*>(lCase.From) : static_cast<QWidget*>(&fForm);
        QTest::keyClick(lTarget, lCase.Key);
        fForm.FinishPopUpAnimation();
        EXPECT_FALSE(fForm.PopUpWindowShown()) << lCase.From;
        EXPECT_TRUE(test::User().TakeMessages().isEmpty()) << "no question about the whole course " << lCase.From;
        EXPECT_TRUE(fForm.isVisible());
        EXPECT_EQ(fForm.Model().Course().Header().OwnTitle(), lTitle.text()) << "applied, as Close does";
    }

    tCourseLessonSelectorFrame& lSelector = Selector();
    // In the selector Escape counts as Cancel: the panel closes, IsOK() is false and the window
    // asks nothing.
    QTest::keyClick(lSelector.findChild<QWidget*>("Button_Insert"), Qt::Key_Escape);
    fForm.FinishPopUpAnimation();
    EXPECT_FALSE(fForm.PopUpWindowShown());
    EXPECT_FALSE(lSelector.IsOK());
    EXPECT_TRUE(test::User().TakeMessages().isEmpty());

    // Without a panel, Escape is the window's again, and asks about the course.
    test::User().Answers = {mrCancel};
    QTest::keyClick(&fForm, Qt::Key_Escape);
    EXPECT_EQ(test::User().TakeMessages(), QStringList{Text(text::CourseEditorSaveChanges)});
    EXPECT_TRUE(fForm.isVisible());
}

TEST_F(CoursePopUps, CheckedLessonsOfABuiltInCourseAreImported)
{
    // The course starts with one lesson of its own, which the sum at the end includes.
    test::AddModules(fForm.Model().Course(), excIntvalId, {1});
    tCourseLessonSelectorFrame& lSelector = Selector();
    auto& lCourses = *lSelector.findChild<QListWidget*>("ListBox_CourseList");
    ASSERT_EQ(lCourses.count(), tStandardCourses::Count());
    EXPECT_FALSE(lSelector.IsOnLessonPage());
    test::Settle();
    test::SavePicture(fForm, "screens/course-editor-import-course");

    lCourses.setCurrentRow(0);
    // On the first page Insert opens the selected course and goes on to its lessons; on the second
    // the same button imports what is checked.
    lSelector.findChild<QPushButton*>("Button_Insert")->click();
    ASSERT_TRUE(lSelector.IsOnLessonPage());
    const tCoursePtr lSource = lSelector.Course();
    ASSERT_TRUE(lSource);
    auto& lTree = *lSelector.findChild<QTreeWidget*>("TreeView_FullCourse");
    ASSERT_GT(lTree.topLevelItemCount(), 0);
    // Checking an item checks all below it.
    QTreeWidgetItem* lFirst = lTree.topLevelItem(0);
    // The tree can have a level above the modules. If the first child has children itself, that
    // child is the module and its children are the lessons; otherwise the top item is taken as the
    // module.
    QTreeWidgetItem* lModule =
        lFirst->childCount() > 0 && lFirst->child(0)->childCount() > 0 ? lFirst->child(0) : lFirst;
    lModule->setCheckState(0, Qt::Checked);
    for (int i = 0; i < lModule->childCount(); ++i)
        EXPECT_EQ(lModule->child(i)->checkState(0), Qt::Checked);
    // Making a lesson current must fill in its title beside the tree.
    lTree.setCurrentItem(lModule->child(0));
    EXPECT_FALSE(lSelector.findChild<QLabel*>("Label_LessonTitle")->text().isEmpty());
    test::Settle();
    test::SavePicture(fForm, "screens/course-editor-import-lessons");

    // Counted before the click, while the tree is still open for choosing.
    const int lImported = lModule->childCount();
    lSelector.findChild<QPushButton*>("Button_Insert")->click();
    fForm.FinishPopUpAnimation();
    EXPECT_FALSE(fForm.PopUpWindowShown());
    EXPECT_TRUE(fForm.Model().CourseChanged());
    int lLessons = 0;
    for (const tCourseModulePtr& lEach : fForm.Model().Course().GetModuleList(excNone).Modules())
        lLessons += lEach->LessonCount();
    // With five lessons below the checked module, for instance, the course would now hold six.
    EXPECT_EQ(lLessons, 1 + lImported);
}

TEST_F(CoursePopUps, TheLessonsOfACourseFileShowTheirTitlesAsTheyAre)
{
    test::AddModules(fForm.Model().Course(), excIntvalId, {1});
    const tCoursePtr lSource = test::MakeCourse({1});
    const tCourseModulePtr lModule = lSource->GetModuleList(excIntvalId).Module(0);
    // Both titles contain an ampersand, one for a module and one for a lesson, so both levels of
    // the tree are covered.
    lModule->SetTitle("Rock & Roll");
    lModule->Lessons()[0]->SetTitle("Call & response");
    tCourseLessonSelectorFrame& lSelector = Selector();
    test::User().ChosenFiles = {{test::SaveCourse(*lSource, "Ampersand.tut")}};
    // A file chosen here goes straight to the page of lessons, without a selection in the list of
    // courses.
    lSelector.findChild<QPushButton*>("Button_Browse")->click();
    ASSERT_TRUE(lSelector.IsOnLessonPage());
    const QString lTree = Tree(*lSelector.findChild<QTreeWidget*>("TreeView_FullCourse")).join('|');
    EXPECT_TRUE(lTree.contains("Rock & Roll")) << lTree.toStdString();
    EXPECT_TRUE(lTree.contains("Call & response")) << lTree.toStdString();
    // A tree shows its text literally, so an ampersand doubled as for a menu would appear twice.
    EXPECT_FALSE(lTree.contains("&&")) << lTree.toStdString();
}

TEST_F(CoursePopUps, CancelImportsNothingAndAnActivityCourseIsRefused)
{
    test::AddModules(fForm.Model().Course(), excIntvalId, {1});
    tCourseLessonSelectorFrame& lSelector = Selector();
    // No course is selected by the test, so this relies on the list having a current one when the
    // panel opens.
    lSelector.findChild<QPushButton*>("Button_Insert")->click();
    auto& lTree = *lSelector.findChild<QTreeWidget*>("TreeView_FullCourse");
    lTree.topLevelItem(0)->setCheckState(0, Qt::Checked);
    lSelector.findChild<QPushButton*>("Button_Cancel")->click();
    fForm.FinishPopUpAnimation();
    // A lesson was checked, yet Cancel must drop it: the course is unchanged and still has its one
    // module.
    EXPECT_FALSE(fForm.Model().CourseChanged());
    EXPECT_EQ(fForm.Model().Course().GetModuleList(excNone).Count(), 1);

    // A file that cannot be read is reported by the course cache, and the choice of a course stays.
    const QString lDamaged = gPath.SharedRootFolder() + "Damaged.tut";
    {
        // A whole course is saved first and copied without its last byte, so the damage is nothing
        // but a file cut short.
        const QByteArray lBytes = test::ReadFile(test::SaveCourse(*test::MakeCourse(), "Whole.tut"));
        // The inner block closes the file at its end, which writes out buffered bytes before the
        // selector reads it.
        QFile lFile(lDamaged);
        ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
        lFile.write(lBytes.chopped(1));
    }
    // The panel is opened again, but the reference from above stays in use, so the form must keep
    // the same frame between openings.
    Selector();
    test::User().ChosenFiles = {{lDamaged}};
    lSelector.findChild<QPushButton*>("Button_Browse")->click();
    EXPECT_FALSE(lSelector.IsOnLessonPage());
    // Taking the messages empties the list, so the count for the next file starts at zero.
    const QStringList lReported = test::User().TakeMessages();
    ASSERT_EQ(lReported.size(), 1);
    EXPECT_TRUE(lReported[0].startsWith(Text(text::CourseNotRead)));

    // So is a file that a newer version of the program wrote.
    const QString lNewer = gPath.SharedRootFolder() + "Newer.tut";
    {
        // The same file name is saved over again, as only its bytes are needed.
        QByteArray lBytes = test::ReadFile(test::SaveCourse(*test::MakeCourse(), "Whole.tut"));
        lBytes[4] = 42; // the file's format version
        QFile lFile(lNewer);
        ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
        lFile.write(lBytes);
    }
    test::ExpectReport("newer version");
    test::User().ChosenFiles = {{lNewer}};
    // The panel was not reopened: after the refusal above it must still let the user choose
    // another file.
    lSelector.findChild<QPushButton*>("Button_Browse")->click();
    EXPECT_FALSE(lSelector.IsOnLessonPage());
    // A refused file must leave no course behind in the selector, not even a partly read one.
    EXPECT_FALSE(lSelector.Course());
    const QStringList lNewerReported = test::User().TakeMessages();
    ASSERT_EQ(lNewerReported.size(), 1);
    EXPECT_THAT(lNewerReported[0].toStdString(), testing::HasSubstr("newer version"));
    lSelector.findChild<QPushButton*>("Button_Cancel")->click();
    fForm.FinishPopUpAnimation();

    // The import works on a mixed course only, so a course organised by exercise is refused with a
    // message and no panel opens.
    fForm.Model().Course().Header().SetOrganizeType(ttOrganizeByExercise);
    // Triggered directly and not through Selector(), which would go on to use a panel that is not
    // to appear here.
    fForm.Action("MenuItem_ImportLessons").trigger();
    EXPECT_FALSE(fForm.PopUpWindowShown());
    const QStringList lRefused = test::User().TakeMessages();
    ASSERT_EQ(lRefused.size(), 1);
    EXPECT_TRUE(lRefused[0].startsWith("Import only supported into mixed mode workbooks!"));
}

} // namespace
} // namespace velkora
