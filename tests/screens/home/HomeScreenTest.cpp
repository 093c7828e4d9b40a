/*
 * Runs the home screen inside the main window and checks what it shows, how it is laid out and
 * where the keyboard goes. Most tests save a course, enter it for the login user, rebuild the list
 * and then choose the entry, which leads from the list of courses through activities to lessons,
 * or straight to lessons. Widgets are found by their object names. Timers and animations move with
 * test::Advance and test::Settle, so a check on visibility or geometry has to follow one of them.
 * Pictures of the window are saved along the way.
 */
#include "screens/home/HomeScreenFrame.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/collection/Collection.h"
#include "controls/lists/ListBox.h"
#include "controls/lists/ModeListItem.h"
#include "controls/theme/Colors.h"
#include "courses/assignments/Assignments.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "dialogs/HtmlPanel.h"
#include "foundation/core/Numbers.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "foundation/xml/XmlDoc.h"
#include "screens/main/MainForm.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/cloud/ScriptedSite.h"
#include "support/courses/Courses.h"
#include "support/screens/ScreensTest.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"

#include <QDir>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <optional>

namespace velkora {
namespace {

using enum tExerciseID;

class HomeScreen : public test::tScreensTest {
protected:
    // Messages from starting up are dropped before the list is refreshed, so a message caused by
    // the refresh itself still reaches a test that expects none.
    HomeScreen()
    {
        test::User().TakeMessages();
        Model().RefreshContents(true, false);
        test::Settle();
    }

    // Looks the frame up in the window by its object name at each call. If it is missing, the
    // EXPECT reports it and the dereference follows all the same.
    tHomeScreenFrame& Frame() const
    {
        auto* lFrame = Window().findChild<tHomeScreenFrame*>("Layout_Main");
        EXPECT_TRUE(lFrame);
        return *lFrame;
    }
    tVMHomeScreen& Model() const { return Frame().Model(); }
    // The cast is unchecked: the rows of this list are taken to be mode list items.
    tListBoxItemModeList& Row(int aIndex) const
    {
        return static_cast<tListBoxItemModeList&>(Frame().ListBoxTrainingMode().Item(aIndex));
    }
    // Saves the course, makes it the user's own and returns the index of its entry. The customised
    // exercises stand last and the new course just before them, so five entries give 3. The index
    // holds until the list is rebuilt with other entries.
    int OpenUserCourse(tCourse& aCourse, const QString& aFileName)
    {
        const QString lPath = test::SaveCourse(aCourse, aFileName);
        LoginUser()->CourseMode.SetUserAssignedCourse(lPath, aCourse.GetUniqueId());
        Model().RefreshContents(true, false);
        test::Settle();
        return Model().TrainingMode().Count() - 2;
    }

    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
};

TEST_F(HomeScreen, AFirstStartShowsEveryCourseWithItsCaptionAndNoMessage)
{
    tListBox& lList = Frame().ListBoxTrainingMode();
    ASSERT_EQ(lList.Count(), 4);
    for (tListBoxItem* lRow : lList.Items()) {
        EXPECT_FALSE(lRow->Text().trimmed().isEmpty());
        EXPECT_TRUE(lRow->Enabled());
        // Each row must lie wholly inside the list, so that no course has to be scrolled to at
        // this size.
        EXPECT_TRUE(lList.rect().contains(lRow->Bounds()));
    }
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
    test::SavePicture(Window(), "screens/home-972x643");
    Window().resize(1440, 900);
    test::Settle();
    test::SavePicture(Window(), "screens/home-1440x900");
    // Back to the small size, as the last picture shows the same layout at double scale.
    Window().resize(972, 643);
    test::Settle();
    test::SavePicture(Window(), "screens/home-972x643-scale2", 2);
}

TEST_F(HomeScreen, ACourseTitleShowsWholeWhereItFitsBetweenTheButtonsAndElseEndsInAnEllipsis)
{
    const auto lWidget = [this](const char* aName) {
        const auto* lFound = Frame().findChild<QWidget*>(aName);
        EXPECT_TRUE(lFound) << aName;
        return lFound;
    };
    const auto* lTitle = Frame().findChild<QLabel*>("Label_CourseTitle");
    ASSERT_TRUE(lTitle);
    // Whether the title is cut at 972 x 643 and at 1440 x 900.
    const struct {
        const char* FileName;
        bool CutSmall, CutLarge;
    } cCases[] = {{"Scales.tut", false, false},
                  {"Sight-Singing and Dictation for Choirs.tut", false, false},
                  {"Sight-Singing, Dictation and Harmony for College Choirs.tut", true, false},
                  {"Sight-Singing, Dictation and Harmony for the Second Year of College Choirs.tut", true, true}};
    for (const auto& lCase : cCases) {
        const int lEntry = OpenUserCourse(*test::MakeCourse(), lCase.FileName);
        // The full title is read from the entry in the model, as the label may already show it
        // shortened.
        const QString lWhole = Model().TrainingMode()[lEntry].Title;
        Model().SetModeClicked(lEntry);
        // The small size comes twice, so that a title shown whole in the large window is seen to
        // shorten again when the window shrinks.
        for (const QSize lSize : {QSize(972, 643), QSize(1440, 900), QSize(972, 643)}) {
            Window().resize(lSize);
            test::Settle();
            const std::string lWhen =
                OSFormat("%s at %d x %d", lCase.FileName, lSize.width(), lSize.height()).toStdString();
            const QString lShown = lTitle->text();
            const bool lElided = lShown != lWhole;
            EXPECT_EQ(lElided, lSize.width() < 1440 ? lCase.CutSmall : lCase.CutLarge) << lWhen;
            if (lElided) {
                // A shortened title ends in the ellipsis character, and without that last
                // character it must be the beginning of the full one. The tooltip then carries the
                // full title, and stays empty where nothing was cut.
                EXPECT_TRUE(lShown.endsWith(QChar(0x2026)) && lWhole.startsWith(lShown.chopped(1))) << lWhen;
                EXPECT_EQ(lTitle->toolTip(), lWhole) << lWhen;
            } else {
                EXPECT_TRUE(lTitle->toolTip().isEmpty()) << lWhen;
            }
            EXPECT_LE(QFontMetrics(lTitle->font()).horizontalAdvance(lShown), lTitle->width()) << lWhen;
            const QRect lText = lTitle->geometry();
            // Centred in the frame to within one pixel, which allows for the rounding when odd
            // widths are halved.
            EXPECT_LE(std::abs(lText.center().x() - Frame().width() / 2), 1) << lWhen;
            for (const char* lName :
                 {"SkinButton_Back", "SkinButton_Help", "Image_CourseIcon", "Button_CourseDescription"})
                EXPECT_FALSE(lText.intersects(lWidget(lName)->geometry())) << lName << ", " << lWhen;
            for (const char* lName : {"Image_CourseIcon", "Button_CourseDescription"})
                for (const char* lButton : {"SkinButton_Back", "SkinButton_Help"})
                    EXPECT_FALSE(lWidget(lName)->geometry().intersects(lWidget(lButton)->geometry()))
                        << lName << ", " << lWhen;
        }
        // The distance from the start of the array is the number of the case, 0 to 3. This needs
        // the loop variable to be a reference into the array; a copy would have an unrelated
        // address.
        test::SavePicture(Window(), OSFormat("screens/home-course-title-%d", static_cast<int>(&lCase - cCases)));
        Frame().Button_BackClick();
    }
}

TEST_F(HomeScreen, AnAssignedCourseShowsItsEntryAboveItsTitleFromTheFirstShowing)
{
    // Logging in comes first, since the cache folder used below is that of the account, and the
    // course file has to lie there.
    gPath.SetCloudAccountLoggedIn(true, "school", tCloudApiVersion::cavApi12);
    const tCoursePtr lCourse = test::MakeCourse();
    lCourse->Header().SetTitle("Sight-singing for the school choir");
    ASSERT_TRUE(QDir().mkpath(gPath.CloudCacheAccountFolder()));
    ASSERT_TRUE(lCourse->SaveToFile(gPath.CloudCacheAccountFolder() + "Choir.tut"));
    // The assignment refers to the course by this id, so it must be the id of the course just
    // saved.
    const QString lId = QString::number(lCourse->GetUniqueId());
    gAssignments->ReadFromXMLnode(tXmlDoc::Parse(("<a><assignment id='2'><username>ann</username><workbookid>" + lId
                                                  + "</workbookid></assignment></a>")
                                                     .toUtf8())
                                      ->document_element(),
                                  {"ann", {}});
    // Gives the bare file name, which matches the file saved in the account's cache folder. The
    // order of the steps counts: the assignments are read, their courses are looked up, the user's
    // course mode takes them over, and then the list is rebuilt.
    gAssignments->OnGetCoursePath = [](tCourseID) { return QString("Choir.tut"); };
    gAssignments->UpdateCloudAssignmentsCourseIDs(true, true);
    ASSERT_TRUE(LoginUser()->CourseMode.UpdateCourseAssignments({"ann", {}}));
    Model().RefreshContents(true, false);
    test::Settle();
    // Finds the assigned entry by its property, as its place in the list is not fixed here. The -1
    // remains if there is none, and the ASSERT then stops before it is used as an index.
    int lEntry = -1;
    for (int lIndex = 0; lIndex < Model().TrainingMode().Count(); ++lIndex)
        if (Model().TrainingMode()[lIndex].IsAssignedCourse())
            lEntry = lIndex;
    ASSERT_GE(lEntry, 0);
    Model().SetModeClicked(lEntry);
    test::Settle();
    const auto* lMode = Frame().findChild<QLabel*>("Label_SelectedMode");
    const auto* lTitle = Frame().findChild<QLabel*>("Label_CourseTitle");
    const auto* lBack = Frame().findChild<QWidget*>("SkinButton_Back");
    ASSERT_TRUE(lMode && lTitle && lBack);
    EXPECT_EQ(lTitle->text(), "Sight-singing for the school choir");
    EXPECT_EQ(lMode->text(), Model().TrainingMode()[lEntry].Title);
    EXPECT_FALSE(lMode->geometry().intersects(lBack->geometry()));
    // QRect::bottom() is the last row of pixels inside the label, so even when both values are
    // equal the two labels overlap by one row at most.
    EXPECT_LE(lMode->geometry().bottom(), lTitle->y());
    EXPECT_LE(std::abs(lMode->geometry().center().x() - Frame().width() / 2), 1);
    test::SavePicture(Window(), "screens/home-assigned-course");
}

TEST_F(HomeScreen, ACourseByActivityShowsTheTilesAndThenTheLessonsOfTheChosenOne)
{
    const tCoursePtr lCourse = test::MakeCourse({});
    lCourse->Header().SetOrganizeType(ttOrganizeByExercise);
    lCourse->Header().SetTitle("Rhythm workshop");
    // Adds two modules with two and three lessons for this kind; the other kind gets one module
    // with one lesson. The numbers checked below come from here.
    test::AddModules(*lCourse, excRhythmImit, {2, 3});
    test::AddModules(*lCourse, excRhythmRead, {1});
    const int lEntry = OpenUserCourse(*lCourse, "Rhythm.tut");

    Model().SetModeClicked(lEntry);
    test::Settle();
    EXPECT_EQ(Frame().LessonSelectionStep(), tHomeScreenFrame::tLessonSelectionStep::lsActivity);
    ASSERT_EQ(Frame().CollectionActivity().Sections().size(), 1u);
    // Two tiles for three modules: there is one for each kind of exercise, not one for each
    // module.
    EXPECT_EQ(Frame().CollectionActivity().Sections()[0].Items.size(), 2u);
    EXPECT_TRUE(Frame().CollectionActivity().isVisible());
    test::SavePicture(Window(), "screens/home-activities");

    Model().SetExerciseClicked(excRhythmImit);
    Frame().SetLessonSelectionStep(tHomeScreenFrame::tLessonSelectionStep::lsLesson);
    test::Advance(20);
    QTreeWidget& lTree = Frame().TreeViewLesson();
    EXPECT_TRUE(lTree.isVisible());
    // Just the two modules of the chosen activity are listed, without the one of the other kind.
    // The second has the three lessons given above.
    ASSERT_EQ(lTree.topLevelItemCount(), 2);
    EXPECT_EQ(lTree.topLevelItem(1)->childCount(), 3);
    EXPECT_TRUE(Frame().ButtonBegin().isEnabled());
    test::SavePicture(Window(), "screens/home-lessons");
}

TEST_F(HomeScreen, TheSwitchBetweenActivitiesAndLessonsStaysWhenTextsLoadWhileAnExerciseHidesTheScreen)
{
    using enum tHomeScreenFrame::tLessonSelectionStep;
    const tCoursePtr lCourse = test::MakeCourse({});
    lCourse->Header().SetOrganizeType(ttOrganizeByExercise);
    test::AddModules(*lCourse, excRhythmImit, {2});
    test::AddModules(*lCourse, excRhythmRead, {1});
    const int lEntry = OpenUserCourse(*lCourse, "Rhythm.tut");
    auto* lToActivities = Frame().findChild<QPushButton*>("Button_Activity");
    auto* lToLessons = Frame().findChild<QPushButton*>("Button_Lesson");
    ASSERT_TRUE(lToActivities && lToLessons);
    const struct {
        tHomeScreenFrame::tLessonSelectionStep Step;
        QPushButton* Shown;
        QPushButton* Hidden;
    } cCases[] = {{lsActivity, lToLessons, lToActivities}, {lsLesson, lToActivities, lToLessons}};
    // Each round opens the course anew, which starts at the activities. The second round then goes
    // on to the lessons by clicking the switch, so both directions of the switch are tried.
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Shown->objectName().toStdString());
        Model().SetModeClicked(lEntry);
        test::Settle();
        if (lCase.Step == lsLesson)
            QTest::mouseClick(lToLessons, Qt::LeftButton);
        test::Settle();
        ASSERT_EQ(Frame().LessonSelectionStep(), lCase.Step);
        ASSERT_TRUE(lCase.Shown->isVisible());

        // The order is the point of the test: the screen is hidden, the texts are loaded, and the
        // screen is shown again. Loading the language already in use is enough, as it sets the
        // texts afresh.
        Model().SetVisible(false);
        // As when another language is chosen in the preferences opened from the exercise.
        ASSERT_TRUE(gProgStr.LoadLanguage(gPath.GetLanguageFolder(), gProgStr.Language()));
        Model().SetVisible(true);
        test::Settle();
        EXPECT_EQ(Frame().LessonSelectionStep(), lCase.Step);
        // Both buttons are checked, because a reload that made the two of them visible would pass
        // a check of the expected one alone.
        EXPECT_TRUE(lCase.Shown->isVisible());
        EXPECT_FALSE(lCase.Hidden->isVisible());
        test::SavePicture(Window(),
                          "screens/home-switch-after-texts-loaded-behind-an-exercise-" + lCase.Shown->objectName());
        Frame().Button_BackClick();
        test::Settle();
    }
}

TEST_F(HomeScreen, TheKeyboardFollowsEachStepAndChoosesATileByItsArrows)
{
    const tCoursePtr lCourse = test::MakeCourse({});
    lCourse->Header().SetOrganizeType(ttOrganizeByExercise);
    test::AddModules(*lCourse, excRhythmImit, {2});
    test::AddModules(*lCourse, excRhythmRead, {1});
    test::AddModules(*lCourse, excMelodyDict, {1});
    const int lEntry = OpenUserCourse(*lCourse, "Rhythm.tut");
    // Qt gives the keyboard focus to a widget in the active window, so the window is activated
    // before the focus is set or asked for.
    test::ShowActive(Window());
    Frame().ListBoxTrainingMode().setFocus();
    // Sends the key to whichever widget has the focus at that moment, so the same helper serves as
    // the keyboard moves from the courses to the tiles and on to the lessons.
    const auto lPress = [](Qt::Key aKey) {
        QTest::keyClick(QApplication::focusWidget(), aKey);
        test::Settle();
    };
    // As the home screen's model has it, which a click on a tile tells.
    const auto lChosen = [this] {
        // Starts at a pair that is no tile, so a model without a choice shows up as (-1, -1).
        std::pair lTile(-1, -1);
        Model().GetSelectedActivity(lTile.first, lTile.second);
        return lTile;
    };

    Model().SetModeClicked(lEntry);
    test::Settle();
    tCtrlCollection& lTiles = Frame().CollectionActivity();
    ASSERT_EQ(QApplication::focusWidget(), &lTiles) << "not the list of courses, which has slid away";
    lPress(Qt::Key_Home);
    const std::pair lFirst = lChosen();
    lPress(Qt::Key_Right);
    EXPECT_NE(lChosen(), lFirst) << "an arrow chooses as a click does";
    // The model and the control must agree on the tile, as the model decides what Begin starts and
    // the control what is marked.
    EXPECT_EQ(lChosen(), std::pair(lTiles.SelectedSection(), lTiles.SelectedItem()));
    lPress(Qt::Key_Left);
    EXPECT_EQ(lChosen(), lFirst);
    // The first tile is already chosen, and a further step to the left neither wraps round nor
    // clears the choice.
    lPress(Qt::Key_Left);
    EXPECT_EQ(lChosen(), lFirst) << "the first tile stays chosen";

    // Return does what a double click does: it begins the chosen activity.
    std::vector<tExerciseID> lStarted;
    // Records the kind instead of starting an exercise. The handler refers to a local vector, so
    // it must not be called after the test body ends.
    Model().Kernel.StartExercise = [&](tExerciseID aKind) { lStarted.push_back(aKind); };
    lPress(Qt::Key_Right);
    lPress(Qt::Key_Return);
    EXPECT_THAT(lStarted, testing::ElementsAre(Model().TrainingMode().GetSelectedExerciseID()));
    EXPECT_EQ(lChosen(), std::pair(0, 1));

    // Changing the step moves the keyboard along with it: the control of the step before is hidden
    // and could not take the keys.
    Frame().SetLessonSelectionStep(tHomeScreenFrame::tLessonSelectionStep::lsLesson);
    EXPECT_EQ(QApplication::focusWidget(), &Frame().TreeViewLesson());

    // Escape goes back to the courses, as the back button does, with the keyboard on their list.
    lPress(Qt::Key_Escape);
    EXPECT_EQ(Frame().LessonSelectionStep(), tHomeScreenFrame::tLessonSelectionStep::lsTrainingMode);
    EXPECT_TRUE(Frame().ListBoxTrainingMode().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &Frame().ListBoxTrainingMode());
}

// The course that Return would open shows as soon as the keyboard is on the list: the top one at first, also after
// coming back from a course. Return then opens it. For the pointer, no course stands chosen.
TEST_F(HomeScreen, TheKeyboardOnTheCoursesMarksTheTopOneWhichReturnOpens)
{
    using enum tHomeScreenFrame::tLessonSelectionStep;
    const tCoursePtr lCourse = test::MakeCourse({});
    test::AddModules(*lCourse, excRhythmImit, {2});
    OpenUserCourse(*lCourse, "Rhythm.tut");
    test::ShowActive(Window());
    tListBox& lList = Frame().ListBoxTrainingMode();
    // The keys go to the window's handle and not to a chosen widget, so Qt finds the receiver
    // itself and Tab moves the focus as it does for a user.
    const auto lPress = [this](Qt::Key aKey) {
        QTest::keyClick(Window().windowHandle(), aKey);
        test::Settle();
    };
    const auto lOpened = [this] { return Model().TrainingMode().SelectedIndex(); };
    ASSERT_TRUE(lList.Item(0).CanBeChosen());

    // The reason for the focus decides about the mark. With OtherFocusReason no row is marked,
    // while arriving by Tab below marks the top one.
    lList.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(lList.Selected(), nullptr) << "not for the pointer";
    // The login button comes just before the list in the order of Tab, so one Tab leads from it
    // into the list.
    Frame().findChild<QWidget*>("Button_CloudLogin")->setFocus(Qt::OtherFocusReason);
    lPress(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &lList);
    EXPECT_EQ(lList.Selected(), &lList.Item(0));
    test::SavePicture(Window(), "screens/home-courses-keyboard");
    lPress(Qt::Key_Return);
    EXPECT_EQ(lOpened(), 0);
    EXPECT_NE(Frame().LessonSelectionStep(), lsTrainingMode);

    lPress(Qt::Key_Escape);
    ASSERT_EQ(Frame().LessonSelectionStep(), lsTrainingMode);
    ASSERT_EQ(QApplication::focusWidget(), &lList);
    EXPECT_EQ(lList.Selected(), &lList.Item(0)) << "back on the courses";
    // The mark stands on row 0 after coming back, so one step down and Space open row 1.
    lPress(Qt::Key_Down);
    lPress(Qt::Key_Space);
    EXPECT_EQ(lOpened(), 1);
    lPress(Qt::Key_Escape);

    // Where nothing is marked yet, as after a click beside the list, the first Return marks and the next opens.
    lList.SetSelected(nullptr);
    // Qt sets this attribute on a window once the focus moves by the keyboard. Clearing it
    // together with the selection gives the state after use of the pointer, in which the first
    // Return marks row 0 and leaves the step alone.
    Window().setAttribute(Qt::WA_KeyboardFocusChange, false);
    lPress(Qt::Key_Return);
    EXPECT_EQ(lList.Selected(), &lList.Item(0));
    EXPECT_EQ(Frame().LessonSelectionStep(), lsTrainingMode);
    lPress(Qt::Key_Return);
    EXPECT_EQ(lOpened(), 0);
}

// The keyboard's mark is the keyboard's alone: it goes when Tab or a click takes the keyboard to another control,
// so that the page shows no course chosen; a layer that takes the keyboard for a while leaves it.
TEST_F(HomeScreen, TheKeyboardsCourseMarkGoesWhenTheKeyboardLeavesTheCourses)
{
    const tCoursePtr lCourse = test::MakeCourse({});
    test::AddModules(*lCourse, excRhythmImit, {2});
    OpenUserCourse(*lCourse, "Rhythm.tut");
    test::ShowActive(Window());
    tListBox& lList = Frame().ListBoxTrainingMode();
    const auto lPress = [this](Qt::Key aKey) {
        QTest::keyClick(Window().windowHandle(), aKey);
        test::Settle();
    };
    auto* lCloud = Frame().findChild<QWidget*>("Button_CloudLogin");
    lCloud->setFocus(Qt::OtherFocusReason);
    lPress(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &lList);
    lPress(Qt::Key_Down);
    ASSERT_EQ(lList.Selected(), &lList.Item(1));

    // OtherFocusReason stands for a layer that borrows the keyboard. Going and coming back with it
    // leaves the mark on row 1, where it was, and not on the top row.
    lCloud->setFocus(Qt::OtherFocusReason);
    lList.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(lList.Selected(), &lList.Item(1)) << "kept while a layer had the keyboard";
    // These three reasons mean that the user went elsewhere, so the mark goes. Each round first
    // focuses the list by Tab, which marks a row again after the round before has cleared it.
    for (const auto lReason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::MouseFocusReason}) {
        lList.setFocus(Qt::TabFocusReason);
        ASSERT_NE(lList.Selected(), nullptr);
        lCloud->setFocus(lReason);
        EXPECT_EQ(lList.Selected(), nullptr) << lReason;
    }
    // The loop leaves the keyboard on the login button. Coming back by Tab marks row 0, as the
    // earlier place on row 1 was given up with the mark.
    lPress(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &lList);
    EXPECT_EQ(lList.Selected(), &lList.Item(0)) << "marked again on coming back";
    lPress(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), &lList);
    EXPECT_EQ(lList.Selected(), nullptr);
}

// Every button of both pages is reached by Tab in the order in which the page reads, round, and Space and Return
// press the one that has the keyboard as a click does. Of the tiles and the lessons only the one shown is reached.
TEST_F(HomeScreen, TabReachesEveryButtonOfBothPagesAsTheyReadAndSpaceOrReturnPressesIt)
{
    using enum tHomeScreenFrame::tLessonSelectionStep;
    const tCoursePtr lCourse = test::MakeCourse({});
    lCourse->Header().SetOrganizeType(ttOrganizeByExercise);
    test::AddModules(*lCourse, excRhythmImit, {2});
    test::AddModules(*lCourse, excRhythmRead, {1});
    const int lEntry = OpenUserCourse(*lCourse, "Rhythm.tut");
    test::ShowActive(Window());
    const auto lPress = [this](Qt::Key aKey) {
        QTest::keyClick(Window().windowHandle(), aKey);
        test::Settle();
    };
    // Gives an empty name when no widget has the focus, so a lost focus fails a comparison by name
    // and not by a crash.
    const auto lFocus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; };
    // Walks once round with Tab and once with Shift+Tab. The keyboard must be on the first name of
    // the list at the start and is there again after each round, so calls can follow one another.
    const auto lRound = [&](const std::vector<QString>& aOrder) {
        for (const Qt::Key lKey : {Qt::Key_Tab, Qt::Key_Backtab})
            for (std::size_t lStep = 1; lStep <= aOrder.size(); ++lStep) {
                lPress(lKey);
                // With six names, Tab expects the places 1, 2, 3, 4, 5 and 0, and Shift+Tab 5, 4,
                // 3, 2, 1 and 0. A failed ASSERT leaves this lambda but not the test.
                const std::size_t lAt = lKey == Qt::Key_Tab ? lStep % aOrder.size() : aOrder.size() - lStep;
                ASSERT_EQ(lFocus(), aOrder[lAt]) << (lKey == Qt::Key_Tab ? "Tab " : "Shift+Tab ") << lStep;
            }
    };

    Frame().ListBoxTrainingMode().setFocus(Qt::TabFocusReason);
    lRound({"ListBox_TrainingMode", "SkinButton_MoreCourses", "Button_Settings", "Button_Results", "Button_Help",
            "Button_CloudLogin"});
    // More courses shows it has the keyboard, and Space opens the choice of courses.
    auto& lMore = *Frame().findChild<tCtrlSkinBtnBase*>("SkinButton_MoreCourses");
    int lMoreCourses = 0;
    // Counts the presses instead of opening the choice of courses, so the keyboard stays on the
    // button for the second key.
    Frame().OnMoreCoursesClick = [&] { ++lMoreCourses; };
    // Taken while the list still has the keyboard, as the picture of the button without its focus
    // mark.
    const QImage lAtRest = lMore.grab().toImage();
    lPress(Qt::Key_Tab);
    ASSERT_EQ(lFocus(), "SkinButton_MoreCourses");
    EXPECT_NE(lMore.grab().toImage(), lAtRest) << "its focus mark";
    test::SavePicture(Window(), "screens/home-more-courses-focused");
    lPress(Qt::Key_Space);
    EXPECT_EQ(lMoreCourses, 1);
    lPress(Qt::Key_Return);
    EXPECT_EQ(lMoreCourses, 2);

    // The choice of an activity, then of a lesson: the step's control, the switch between them and Begin at the
    // foot, then back, the course's description and help at the top.
    Model().SetModeClicked(lEntry);
    test::Settle();
    ASSERT_EQ(Frame().LessonSelectionStep(), lsActivity);
    ASSERT_EQ(lFocus(), "Collection_Activity");
    // This is the order of reading from the step's own control downwards and then from the top.
    // The tree of lessons is missing here and the tiles are missing below, as the control of the
    // other step is hidden.
    lRound({"Collection_Activity", "Button_Lesson", "Button_Begin", "SkinButton_Back", "Button_CourseDescription",
            "SkinButton_Help"});
    lPress(Qt::Key_Tab);
    ASSERT_EQ(lFocus(), "Button_Lesson");
    lPress(Qt::Key_Space);
    ASSERT_EQ(Frame().LessonSelectionStep(), lsLesson);
    ASSERT_EQ(lFocus(), "TreeView_Lesson");
    QTreeWidget& lTree = Frame().TreeViewLesson();
    // Takes the pixel in the middle of the top edge, where the accent colour shows that the tree
    // has the keyboard.
    EXPECT_EQ(lTree.grab().toImage().pixel(lTree.width() / 2, 0), color::cAccent) << "its edge shows the keyboard";
    lRound({"TreeView_Lesson", "Button_Activity", "Button_Begin", "SkinButton_Back", "Button_CourseDescription",
            "SkinButton_Help"});
    test::SavePicture(Window(), "screens/home-lessons-keyboard");
    std::vector<tExerciseID> lStarted;
    Model().Kernel.StartExercise = [&](tExerciseID aKind) { lStarted.push_back(aKind); };
    // From the tree the first Tab reaches the switch to the activities and the second reaches
    // Begin.
    lPress(Qt::Key_Tab);
    lPress(Qt::Key_Tab);
    ASSERT_EQ(lFocus(), "Button_Begin");
    lPress(Qt::Key_Return);
    EXPECT_EQ(lStarted.size(), 1u) << "Return begins";

    // Space on the back button goes back to the courses, with the keyboard on their list.
    Frame().TreeViewLesson().setFocus(Qt::TabFocusReason);
    // Going backwards from the tree the order is help, description, back, so the third step
    // reaches the back button.
    lPress(Qt::Key_Backtab);
    lPress(Qt::Key_Backtab);
    lPress(Qt::Key_Backtab);
    ASSERT_EQ(lFocus(), "SkinButton_Back");
    lPress(Qt::Key_Space);
    EXPECT_EQ(Frame().LessonSelectionStep(), lsTrainingMode);
    EXPECT_EQ(lFocus(), "ListBox_TrainingMode");
}

TEST_F(HomeScreen, EveryEntryHiddenWhileALessonIsChosenLeavesTheEmptyListQuietly)
{
    // Stands in the lessons of the first entry, so that the rebuild below takes away the entry
    // whose lessons are shown.
    Model().SetModeClicked(0);
    Frame().SetLessonSelectionStep(tHomeScreenFrame::tLessonSelectionStep::lsLesson);
    test::Settle();

    // As the preferences hide every course and the customised exercises.
    tCourseMode& lMode = LoginUser()->CourseMode;
    for (tCourseState& lState : lMode.VisibleCoursesList())
        lState.SetIsVisible(tTriStateBoolean::tsbFalse);
    lMode.SetCustomizedIsVisible(tTriStateBoolean::tsbFalse);
    Model().RefreshContents(true, false);
    test::Settle();

    // With no entry left there is no course for the lessons to belong to, so the frame has to
    // return to the step of the list, even though that list is empty.
    EXPECT_EQ(Frame().ListBoxTrainingMode().Count(), 0);
    EXPECT_EQ(Frame().LessonSelectionStep(), tHomeScreenFrame::tLessonSelectionStep::lsTrainingMode);
}

TEST_F(HomeScreen, ABackupRestoredWhileALessonIsChosenShowsTheChoiceItRestores)
{
    using enum tHomeScreenFrame::tLessonSelectionStep;
    struct tCase {
        const char* Name;
        /// The entry chosen when the backup is made; none for the list.
        std::optional<int> Chosen;
        tHomeScreenFrame::tLessonSelectionStep Step;
    };
    // The customised exercises are the last entry of the list.
    const int lCustomized = Model().TrainingMode().Count() - 1;
    for (const tCase& lCase :
         {tCase{"the list", std::nullopt, lsTrainingMode}, tCase{"the customised exercises", lCustomized, lsActivity},
          tCase{"another course", 2, lsLesson}}) {
        SCOPED_TRACE(lCase.Name);
        const QString lBackup = gPath.SharedRootFolder() + "backup.qvb";
        tCourseMode& lMode = LoginUser()->CourseMode;
        // The case of the list has no entry, so nothing is chosen or stored and the backup holds
        // no begun choice.
        if (lCase.Chosen) {
            // Chosen and begun, as only a begun choice is stored.
            Model().SetModeClicked(*lCase.Chosen);
            lMode.SetExSetupSourceBoth(lMode.GetCurrentExSetupSource());
        }
        ASSERT_TRUE(LoginUser()->ExportAllToFile(lBackup));
        // Moves to the lessons of another entry after the backup was made. Without this the screen
        // would already show what the backup restores, and the checks would pass with no effect of
        // the import.
        Frame().Button_BackClick();
        Model().SetModeClicked(0);
        Frame().SetLessonSelectionStep(lsLesson);
        test::Settle();

        // Answers the file dialog that the menu command opens, so the import takes the backup
        // written above.
        test::User().ChosenFiles = {{lBackup}};
        Window().MenuAction("MenuItem_ImportUser")->trigger();
        test::Advance(20);
        EXPECT_THAT(test::User().TakeMessages(), testing::SizeIs(1));

        EXPECT_EQ(Frame().LessonSelectionStep(), lCase.Step);
        if (lCase.Step == lsLesson) {
            const tTrainingModeItem& lShown = Model().TrainingMode()[*lCase.Chosen];
            EXPECT_EQ(Frame().findChild<QLabel*>("Label_CourseTitle")->text(), lShown.Title);
            // A lesson clicked now is one of the course that the course mode selects.
            QTreeWidget& lTree = Frame().TreeViewLesson();
            ASSERT_GT(lTree.topLevelItemCount(), 0);
            QTreeWidgetItem* lLesson = lTree.topLevelItem(0)->child(0);
            ASSERT_TRUE(lLesson);
            // A lesson in a closed branch has no visible rectangle to click, so its module is
            // opened and the lesson scrolled into view before its place is asked for.
            lTree.expandItem(lTree.topLevelItem(0));
            lTree.scrollToItem(lLesson);
            QTest::mouseClick(lTree.viewport(), Qt::LeftButton, {}, lTree.visualItemRect(lLesson).center());
            test::Settle();
            // The place in the shown list and the index in the course mode are different numbers,
            // so the click is compared with the index the entry itself gives.
            EXPECT_EQ(lMode.GetCurrentSelectedCourseIndex(), lShown.CourseModeIndex());
            EXPECT_TRUE(Frame().ButtonBegin().isEnabled());
        }
        Frame().Button_BackClick();
        test::Settle();
    }
}

TEST_F(HomeScreen, AnOpenedCourseWhoseFileIsGoneShowsInTheErrorColourAndItsBinRemovesIt)
{
    const tCoursePtr lCourse = test::MakeCourse({1});
    const int lEntry = OpenUserCourse(*lCourse, "Missing.tut");
    // The course opened last is the last state in the course mode, so this deletes the file just
    // saved.
    ASSERT_TRUE(OSDeleteFile(LoginUser()->CourseMode.States().back().GetCoursePath()));
    // Without clearing the cache, the refresh could still find the course in memory and not notice
    // that its file is gone.
    gCourseCache->Clear();
    Model().RefreshContents(true, false);
    test::Settle();

    tListBoxItemModeList& lRow = Row(lEntry);
    EXPECT_TRUE(lRow.ErrorMode());
    EXPECT_TRUE(lRow.Enabled());
    // The button that removes the entry must be there before it is clicked.
    ASSERT_TRUE(lRow.CustomButton());
    test::SavePicture(Window(), "screens/home-missing-course");

    lRow.CustomButton()->Click();
    // The click removes the entry, so the row held in lRow is not touched again. The checks go
    // through the list, which is back to its four rows.
    test::Advance(10);
    EXPECT_EQ(Frame().ListBoxTrainingMode().Count(), 4);
    for (tListBoxItem* lItem : Frame().ListBoxTrainingMode().Items())
        EXPECT_FALSE(static_cast<tListBoxItemModeList*>(lItem)->ErrorMode());
}

TEST_F(HomeScreen, TabMarksTheDescriptionAndTheLiveInformationWhereTheKeyboardIsAndReturnOpensTheLinkItIsOn)
{
    test::tScriptedSite lSite;
    // The reply the site gives for the live information. Its link has the address that Return is
    // expected to open.
    lSite.Replies["/download/qv_homeinfo.txt"].Body =
        "MD;;;;;;;#New: a course of <a href=\"https://example.org/jazz\">jazz chords</a>\r\n";
    const tCoursePtr lCourse = test::MakeCourse({3});
    lCourse->Header().SetDescription("Sing at sight, step by step.");
    const int lEntry = OpenUserCourse(*lCourse, "Short.tut");
    test::ShowActive(Window());
    const auto lPress = [this](Qt::Key aKey) {
        QTest::keyClick(Window().windowHandle(), aKey);
        test::Settle();
    };
    const auto lFocus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; };

    struct tCase {
        const char* Box;
        const char* Panel;
        const char* Before;
        const char* After;
        const char* Link;
    };
    // Two panels go through the same steps. Before and After are the controls next to the panel in
    // the order of Tab, so a change of that order has to be made here too.
    for (const tCase& lCase : {tCase{"Rectangle_LiveInfo", "HtPanel_LiveInfo", "Button_CloudLogin",
                                     "ListBox_TrainingMode", "https://example.org/jazz"},
                               tCase{"CalloutRectangle_CourseDescription", "HtPanel_CourseDescription",
                                     "Button_CourseDescription", "SkinButton_Help", "https://example.org/sing"}}) {
        SCOPED_TRACE(lCase.Panel);
        if (lCase.Panel == std::string("HtPanel_LiveInfo")) {
            Frame().RequestLiveInfo();
            test::FinishRequests();
        } else {
            Model().SetModeClicked(lEntry);
            // Gives the description time to open by itself, as it does when an entry is shown for
            // the first time. Its text is then replaced by one with a link.
            test::Advance(150);
            Frame().HtPanelCourseDescription().SetHtml(tHtml::GetWrapped(
                "Sing at sight, <a href=\"https://example.org/sing\">step by step</a>.", 14, "#FFFFFF"));
        }
        test::Settle();
        auto& lBox = *Frame().findChild<QWidget*>(lCase.Box);
        auto& lPanel = *Frame().findChild<tHtmlPanel*>(lCase.Panel);
        ASSERT_TRUE(lBox.isVisible());
        Frame().findChild<QWidget*>(lCase.Before)->setFocus(Qt::TabFocusReason);
        test::Settle();
        // The picture without a mark is taken while the control before the panel has the keyboard.
        // The last check of the round compares with it.
        const QImage lAtRest = lBox.grab().toImage();

        // On the panel, its box is ringed as the other controls are; on the link, the link is marked too.
        lPress(Qt::Key_Tab);
        ASSERT_EQ(lFocus(), lCase.Panel);
        const QImage lOnPanel = lBox.grab().toImage();
        EXPECT_NE(lOnPanel, lAtRest) << "the focus mark";
        // The second Tab stays within the same panel and moves to its link, so the focus is
        // unchanged and the selection in the text tells the difference.
        lPress(Qt::Key_Tab);
        ASSERT_EQ(lFocus(), lCase.Panel);
        EXPECT_TRUE(lPanel.textCursor().hasSelection());
        EXPECT_NE(lBox.grab().toImage(), lOnPanel) << "the link's mark";
        test::SavePicture(Window(), QString("screens/home-%1-link-focused").arg(lCase.Panel));
        // Addresses opened in the round before are dropped, so that exactly one is expected after
        // Return.
        test::User().OpenedUrls.clear();
        lPress(Qt::Key_Return);
        EXPECT_THAT(test::User().OpenedUrls, testing::ElementsAre(QUrl(lCase.Link)));

        // Past the last link the keyboard goes on, and the mark goes with it.
        lPress(Qt::Key_Tab);
        EXPECT_EQ(lFocus(), lCase.After);
        // The box must look just as it did at the start: neither the ring nor the mark of the link
        // stays behind.
        EXPECT_EQ(lBox.grab().toImage(), lAtRest);
    }
}

TEST_F(HomeScreen, TheCourseDescriptionHangsBelowItsButtonAndEndsAtTheBottomWhenItIsLong)
{
    const tCoursePtr lCourse = test::MakeCourse({3});
    lCourse->Header().SetTitle("Sight singing");
    lCourse->Header().SetDescription("Sing at sight, step by step.");
    const int lShort = OpenUserCourse(*lCourse, "Short.tut");
    Model().SetModeClicked(lShort);
    // The first showing of an entry opens its description by itself.
    test::Advance(150);
    QWidget& lCallout = Frame().CalloutCourseDescription();
    ASSERT_TRUE(lCallout.isVisible());
    const int lText = Frame().HtPanelCourseDescription().GetRenderTextHeight();
    // The callout follows the height of its text with about 40 pixels for its frame and margins.
    // The tolerance of 24 leaves room for differences between fonts.
    EXPECT_NEAR(lCallout.height(), lText + 40, 24);
    test::SavePicture(Window(), "screens/home-course-description");
    // The button closes a description that is open, including one that opened by itself.
    Frame().Button_CourseDescriptionClick();
    EXPECT_FALSE(lCallout.isVisible());

    // Sixty paragraphs are more than fits below the button, so the height is now limited by the
    // screen and not by the text.
    QStringList lParagraphs;
    for (int lIndex = 0; lIndex < 60; ++lIndex)
        lParagraphs << OSFormat("Unit %d trains another step of reading and singing at sight.", lIndex + 1);
    lCourse->Header().SetDescription(lParagraphs.join("\n"));
    const int lLong = OpenUserCourse(*lCourse, "Long.tut");
    Model().SetModeClicked(lLong);
    test::Advance(150);
    ASSERT_TRUE(lCallout.isVisible());
    // QRect::bottom() is the last row inside, hence the added one: the callout ends exactly at the
    // lower edge of its parent.
    EXPECT_EQ(lCallout.geometry().bottom() + 1, lCallout.parentWidget()->height());
}

TEST_F(HomeScreen, TheCourseDescriptionGoesWhenThePointerLeavesItAndItsButtonOnAPressElsewhereAndOnEscape)
{
    const tCoursePtr lCourse = test::MakeCourse({3});
    lCourse->Header().SetDescription("Sing at sight, step by step.");
    Model().SetModeClicked(OpenUserCourse(*lCourse, "Short.tut"));
    test::Advance(150);
    QWidget& lCallout = Frame().CalloutCourseDescription();
    auto& lButton = *Frame().findChild<QPushButton*>("Button_CourseDescription");
    // The rows of a tree are drawn in its viewport, which also receives the mouse events, so the
    // pointer is sent there and not to the tree itself.
    QWidget& lTree = *Frame().TreeViewLesson().viewport();
    ASSERT_TRUE(lCallout.isVisible());

    // Opened by itself away from the pointer, it waits for the pointer to come.
    test::MovePointer(lTree, {20, 20});
    EXPECT_TRUE(lCallout.isVisible());
    // From the button across the gap onto the text, then off both.
    test::MovePointer(lButton, {16, 16});
    // Two pixels below the button the pointer is on neither the button nor the description, and
    // passing through this gap must not close it.
    test::MovePointer(lButton, {16, lButton.height() + 2});
    test::MovePointer(lCallout, {30, 10});
    EXPECT_TRUE(lCallout.isVisible());
    test::MovePointer(lTree, {20, 20});
    EXPECT_FALSE(lCallout.isVisible());

    QTest::mouseClick(&lButton, Qt::LeftButton);
    ASSERT_TRUE(lCallout.isVisible());
    // Press and release are sent separately on the tree. The pointer had not visited the
    // description since it was opened, so it is the press that has to close it.
    QTest::mousePress(&lTree, Qt::LeftButton, {}, {20, 20});
    QTest::mouseRelease(&lTree, Qt::LeftButton, {}, {20, 20});
    EXPECT_FALSE(lCallout.isVisible());

    QTest::mouseClick(&lButton, Qt::LeftButton);
    ASSERT_TRUE(lCallout.isVisible());
    // The tree has the keyboard here, so Escape has to close the description although the key is
    // not pressed in it.
    Frame().TreeViewLesson().setFocus();
    QTest::keyClick(&Frame().TreeViewLesson(), Qt::Key_Escape);
    EXPECT_FALSE(lCallout.isVisible());
}

TEST_F(HomeScreen, RowsShareTheRoomBelowTheLessonTreesTopUpTo88AndAFewRowsMoveDownByAFifthOfWhatIsLeft)
{
    // The lower limit for the rows in a frame 750 high: 750 - 88 - 3 = 659.
    constexpr int cBottom = 750 - 88 - 3;
    for (const int lHiddenCourses : {0, 2}) {
        std::span<tCourseState> lBuiltIn = LoginUser()->CourseMode.VisibleCoursesList();
        // Sets both states explicitly, so the second round does not depend on what the first one
        // left.
        for (int lIndex = 0; lIndex < static_cast<int>(lBuiltIn.size()); ++lIndex)
            lBuiltIn[lIndex].SetIsVisible(lIndex < lHiddenCourses ? tTriStateBoolean::tsbFalse
                                                                  : tTriStateBoolean::tsbTrue);
        Model().RefreshContents(true, false);
        // Sets the size of the frame itself, whatever the window has, because the formulas below
        // are worked out for 972 x 750.
        Frame().setGeometry(0, 0, 972, 750);
        test::Settle();
        tListBox& lList = Frame().ListBoxTrainingMode();
        const int lRows = 4 - lHiddenCourses;
        ASSERT_EQ(lList.Count(), lRows);
        EXPECT_EQ(lList.ItemHeight(), 88);
        const int lTreeTop = Frame().TreeViewLesson().y();
        EXPECT_GT(lTreeTop, 0);
        // A fifth of the spare height goes above the rows. With a tree top of 100, for example,
        // four rows leave 659 - 100 - 352 = 207 and start 41 lower, at 141; two rows leave 383 and
        // start 76 lower, at 176.
        EXPECT_EQ(lList.y(), lTreeTop + static_cast<int>((cBottom - lTreeTop - lRows * 88) * 0.2)) << lRows;
        // 972 x 0.4 - 110 is 278.8, cut to 278. The cast cuts and does not round, as the layout
        // must too.
        EXPECT_EQ(lList.x(), static_cast<int>(972 * 0.4 - 110));
    }
}

TEST_F(HomeScreen, LinksOpenOnlyWebAndMailAddresses)
{
    // Local paths, scripts and network shares must not be opened, with or without a scheme in
    // front.
    for (const QString lLink : {"file:///etc/passwd", "/home/user/notes.txt", "javascript:alert(1)", "smb://x/y"})
        tHomeScreenFrame::OpenLink(lLink);
    EXPECT_THAT(test::User().OpenedUrls, testing::IsEmpty());

    // The word EmailFeedback is no address. It stands for the one in this setting, so the setting
    // comes before the call, and the third address opened below has the mailto scheme.
    gProductSettings.SetValue("FeedbackMail", "feedback@school.example");
    tHomeScreenFrame::OpenLink("https://velkora.example/news");
    tHomeScreenFrame::OpenLink("mailto:teacher@school.example");
    tHomeScreenFrame::OpenLink("EmailFeedback");
    ASSERT_EQ(test::User().OpenedUrls.size(), 3u);
    EXPECT_EQ(test::User().OpenedUrls[0].scheme(), "https");
    EXPECT_EQ(test::User().OpenedUrls[2].scheme(), "mailto");
}

TEST_F(HomeScreen, ALessonTreeOfSeveralHundredLessonsOpensWithTheStoredLessonSelected)
{
    // Thirty modules of fifteen lessons make 450 lessons.
    const tCoursePtr lCourse = test::MakeCourse(std::vector<int>(30, 15));
    lCourse->Header().SetTitle("Big course");
    const int lEntry = OpenUserCourse(*lCourse, "Big.tut");
    // The course just added is the last one in the course mode. It has to be the selected one
    // before the source is stored, as the stored module and lesson belong to it.
    LoginUser()->CourseMode.SetSelectedCourseIndex(LoginUser()->CourseMode.Count() - 1);
    LoginUser()->CourseMode.SetExSetupSourceCourse(smmSelect, excIntvalId, 20, 7, true);

    Model().SetModeClicked(lEntry);
    test::Advance(20);
    QTreeWidget& lTree = Frame().TreeViewLesson();
    ASSERT_EQ(lTree.topLevelItemCount(), 30);
    ASSERT_TRUE(lTree.currentItem());
    // The stored numbers count from zero: module 20 is the top level item 20, and lesson 7 its
    // child 7.
    EXPECT_EQ(lTree.currentItem()->parent(), lTree.topLevelItem(20));
    EXPECT_EQ(lTree.topLevelItem(20)->indexOfChild(lTree.currentItem()), 7);
    // Twenty modules stand before the selected lesson, so it is in view only if the tree scrolled
    // to it.
    EXPECT_TRUE(lTree.viewport()->rect().intersects(lTree.visualItemRect(lTree.currentItem())));
}

TEST_F(HomeScreen, ABrandingPictureInTheDataFolderReplacesTheLogoKeepingItsShape)
{
    const auto lLogo = [](const tHomeScreenFrame& aFrame) { return aFrame.findChild<QLabel*>("Image_Logo"); };
    // Kept from the frame the window already has, to compare with the last case, in which the
    // picture file cannot be read.
    const QImage lOurs = lLogo(Frame())->pixmap().toImage();
    ASSERT_FALSE(lOurs.isNull());

    QImage lPicture(600, 300, QImage::Format_ARGB32);
    lPicture.fill(0xFF2E7D32);
    ASSERT_TRUE(lPicture.save(gPath.GetBrandingImageFile()));
    // Each case builds a frame of its own after the file is written. The frame of the window was
    // built before there was a file and still has the standard logo, so it is hidden.
    Frame().hide();
    tHomeScreenFrame lBranded(Window().centralWidget());
    lBranded.setGeometry(Window().centralWidget()->rect());
    lBranded.show();
    lBranded.raise();
    test::Settle();
    const QLabel& lImage = *lLogo(lBranded);
    EXPECT_EQ(lImage.pixmap().toImage().pixel(10, 10), 0xFF2E7D32u);
    // The picture of 600 x 300 is higher than the room there is, so the height is limited to the
    // top of the lists less 32, and the width follows as twice the height.
    EXPECT_EQ(lImage.height(), lBranded.TreeViewLesson().y() - 32) << "no higher than the room above the lists";
    EXPECT_EQ(lImage.width(), 2 * lImage.height());
    // Since right() is the last column inside, one is added: 16 pixels stay free beside the
    // picture.
    EXPECT_EQ(lImage.geometry().right() + 1, lBranded.width() - 16);
    EXPECT_FALSE(lBranded.findChild<QWidget*>("Label_AlphaBetaSymbol")->isVisible());
    test::SavePicture(Window(), "screens/home-branding");

    // A small picture keeps its own size.
    QImage lSmall(80, 40, QImage::Format_ARGB32);
    lSmall.fill(0xFF1565C0);
    ASSERT_TRUE(lSmall.save(gPath.GetBrandingImageFile()));
    tHomeScreenFrame lSmallBranded(Window().centralWidget());
    lSmallBranded.setGeometry(Window().centralWidget()->rect());
    lSmallBranded.show();
    test::Settle();
    // The picture is smaller than the room and is not enlarged to fill it.
    EXPECT_EQ(lLogo(lSmallBranded)->size(), QSize(80, 40));

    // A file that is no picture leaves our logo.
    test::WriteFile(gPath.GetBrandingImageFile(), "not a picture");
    // This frame is never shown; its logo is already set when the constructor is done. An
    // unreadable picture also brings no message.
    tHomeScreenFrame lBroken(Window().centralWidget());
    EXPECT_EQ(lLogo(lBroken)->pixmap().toImage(), lOurs);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(HomeScreen, TheMoreCoursesButtonShowsAlsoWhenTheListWasBuiltBeforeTheScreenShowed)
{
    const auto* lMore = Frame().findChild<QWidget*>("SkinButton_MoreCourses");
    ASSERT_TRUE(lMore);
    EXPECT_TRUE(lMore->isVisible());
    // The list is rebuilt while the frame is hidden. In Qt a child of a hidden parent reports
    // itself as not visible, so the button can be checked again only after the frame is shown.
    Frame().hide();
    Model().RefreshContents(true, false);
    test::Settle();
    Frame().show();
    test::Settle();
    EXPECT_TRUE(lMore->isVisible());
}

TEST_F(HomeScreen, TheLiveInformationShowsInItsBoxWithItsLinksAndTheQuestionsHintComesOnce)
{
    test::tScriptedSite lSite;
    lSite.Replies["/download/qv_homeinfo.txt"].Body =
        "MD;;;;;;;#<font color=\"#FFA500\">New:</font> a course of <a href=\"https://example.org/jazz\">jazz "
        "chords</a>\r\n";
    Frame().RequestLiveInfo();
    test::FinishRequests();
    test::Settle();
    const auto* lBox = Frame().findChild<QWidget*>("Rectangle_LiveInfo");
    const auto* lPanel = Frame().findChild<tHtmlPanel*>("HtPanel_LiveInfo");
    ASSERT_TRUE(lBox && lPanel);
    EXPECT_TRUE(lBox->isVisible());
    EXPECT_THAT(lPanel->toPlainText().toStdString(), testing::HasSubstr("jazz chords"));
    // The box must reach down to the end of its text, and the next check wants the whole box
    // inside the frame.
    EXPECT_GE(lBox->height(), lPanel->geometry().bottom());
    EXPECT_TRUE(QRect(QPoint(), Frame().size()).contains(lBox->geometry()));
    test::SavePicture(Window(), "screens/home-live-info");
    test::User().OpenedUrls.clear();
    // Calls the panel's handler directly, so this tests what the frame does with a link and not
    // how a click finds it.
    lPanel->OnUrlClick("https://example.org/jazz");
    EXPECT_EQ(test::User().OpenedUrls.size(), 1u);

    // The hint below the round buttons slides in once, six seconds after the screen showed, for six seconds.
    auto* lHint = Frame().findChild<QWidget*>("Layout_AnyQuestions");
    ASSERT_TRUE(lHint);
    // Showing the screen starts the wait. At 5900 ms the hint is still away, at 6100 it is there,
    // and at 12100 its six seconds are over.
    Model().SetVisible(true);
    test::Advance(5900);
    EXPECT_FALSE(lHint->isVisible());
    test::Advance(200);
    EXPECT_TRUE(lHint->isVisible());
    test::Advance(6000);
    EXPECT_FALSE(lHint->isVisible());
    Model().SetVisible(false);
    Model().SetVisible(true);
    test::Advance(13000);
    EXPECT_FALSE(lHint->isVisible()) << "once in a run";
}

TEST_F(HomeScreen, TheLiveInformationOfTheDayFillsItsBoxWhenItComesBeforeTheScreenHasItsSize)
{
    // Fetched earlier today, so the text comes at once, while the site is out of reach.
    test::WriteFile(gPath.GetLiveInfoFile(),
                    OSFormat("%d;\r\nMD;;;;;;;#<b>New:</b> a course of jazz chords, and ear training for choirs\r\n",
                             Trunc(Today()))
                        .toUtf8());
    // The file written above begins with the number of today's date, which marks the text as
    // fetched today.
    auto* lBox = Frame().findChild<QWidget*>("Rectangle_LiveInfo");
    const auto* lPanel = Frame().findChild<tHtmlPanel*>("HtPanel_LiveInfo");
    ASSERT_TRUE(lBox && lPanel);
    // Gives the box a size far too small before the text arrives. A layout that kept this width
    // would break the text into many short lines, which the check of the height below would
    // notice.
    lBox->resize(100, 30);
    Frame().RequestLiveInfo();

    for (const QSize lSize : {QSize(1440, 900), QSize(972, 643)}) {
        Window().resize(lSize);
        test::Settle();
        EXPECT_TRUE(lBox->isVisible());
        // A third of the width, but at most 320: a frame 972 wide would give 324 and one 1440 wide
        // 480, so both come to 320.
        EXPECT_EQ(lBox->width(), std::min(320, Frame().width() / 3));
        EXPECT_EQ(lPanel->width(), lBox->width() - 12);
        // The height follows from the text after it is broken at the final width, with 16 pixels
        // added, so the width has to be settled first.
        EXPECT_EQ(lBox->height(), lPanel->height() + 16);
        EXPECT_LT(lPanel->height(), 80) << "a line or three, not a word a line";
        test::SavePicture(Window(), OSFormat("screens/home-live-info-%dx%d", lSize.width(), lSize.height()));
    }
}

TEST_F(HomeScreen, TheQuestionsHintKeepsBesideTheHelpButtonAndClearOfMoreCoursesAtEverySize)
{
    const auto* lHelp = Frame().findChild<QWidget*>("Button_Help");
    const auto* lMore = Frame().findChild<QWidget*>("SkinButton_MoreCourses");
    auto* lHint = Frame().findChild<QWidget*>("Layout_AnyQuestions");
    // Takes the first property animation found in the frame as the one that moves the hint;
    // another one added to the frame could be found in its place.
    auto* lSlide = Frame().findChild<QPropertyAnimation*>();
    ASSERT_TRUE(lHelp && lMore && lHint && lSlide);
    // Takes a rectangle and not the widget, so the same checks serve for the place the hint is
    // moving to and for the one where it rests.
    const auto lExpectClear = [&](const QRect& aHint, const std::string& aWhen) {
        EXPECT_EQ(aHint.left(), lHelp->geometry().right() + 12) << aWhen;
        EXPECT_LT(aHint.top(), lHelp->geometry().bottom()) << aWhen;
        EXPECT_FALSE(aHint.intersects(lMore->geometry())) << aWhen;
        EXPECT_TRUE(Frame().rect().contains(aHint)) << aWhen;
    };
    Model().SetVisible(true);
    // Just past the six seconds of waiting, so the slide has begun and is not yet over when the
    // window is resized.
    test::Advance(6100);
    ASSERT_TRUE(lHint->isVisible());

    // A resize while the hint slides in moves where it comes to rest.
    for (const QSize lSize : {QSize(1440, 900), QSize(972, 643)}) {
        Window().resize(lSize);
        test::Settle();
        // The widget is still on its way, so its resting place is put together from the end value
        // of the animation and its size. The start must be at the same height, as the hint moves
        // sideways only.
        lExpectClear(QRect(lSlide->endValue().toPoint(), lHint->size()), "arriving");
        EXPECT_EQ(lSlide->startValue().toPoint().y(), lSlide->endValue().toPoint().y());
    }
    // Jumps to the end of the slide, so that from here on the geometry of the hint itself can be
    // checked.
    lSlide->setCurrentTime(lSlide->duration());

    // Resting, in a list short enough to leave room and in one so long that "More courses" comes down beside the
    // round buttons.
    for (const bool lLongList : {false, true}) {
        // The added course makes the list one row longer, and the hint has to keep clear of the
        // button that comes down with it.
        if (lLongList)
            OpenUserCourse(*test::MakeCourse(), "Scales.tut");
        for (const QSize lSize : {QSize(1440, 900), QSize(972, 643)}) {
            Window().resize(lSize);
            test::Settle();
            lExpectClear(lHint->geometry(), OSFormat("%d rows at %d x %d", Frame().ListBoxTrainingMode().Count(),
                                                     lSize.width(), lSize.height())
                                                .toStdString());
        }
    }
    test::SavePicture(Window(), "screens/home-questions-hint-long-list");
}

} // namespace
} // namespace velkora
