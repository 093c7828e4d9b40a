/*
 * Drives the results screen inside the main window, from the overview through courses, modules and
 * lessons down to single attempts. Show fills the tree of the fixture's own student and opens the
 * screen on it, while Open with nullptr shows the login user's results. Tests then search the live
 * list for a row, click it through the frame and search again, because a change of level brings
 * other rows. Opening and closing are animated, so Slide follows ShowResults before the screen is
 * read, and the screen closes before the student goes.
 */
#include "screens/results/ResultsFrame.h"

#include "controls/buttons/SkinBtn.h"
#include "controls/inputs/ComboBox.h"
#include "controls/lists/ListBox.h"
#include "controls/tables/ColumnHeader.h"
#include "foundation/core/Check.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Texts.h"
#include "kernel/Kernel.h"
#include "screens/TextIds.h"
#include "screens/main/MainForm.h"
#include "screens/results/ResultRows.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "support/screens/ScreensTest.h"
#include "support/users/Results.h"
#include "support/users/UsersRig.h"
#include "users/people/LoginUser.h"
#include "users/reports/ReportGenerator.h"
#include "users/results/ResultsView.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <set>

namespace velkora {
namespace {

using enum tExerciseID;

constexpr tDateTime cMarch1 = 45352;  // 1 March 2024
constexpr tDateTime cMarch14 = 45365; // the day before the test's today
constexpr std::uint64_t cCourseID = 7001;

// Changes the result in place and hands the same pointer back, so that calls can be nested. The
// count goes in first, to give every index from 0 to size - 1 its place before it is filled.
tResultInfoPtr WithItems(tResultInfoPtr aResult, const std::vector<tQuestionItemRec>& aItems)
{
    aResult->SetQuestionItemCount(static_cast<int>(aItems.size()));
    for (std::size_t lIndex = 0; lIndex < aItems.size(); ++lIndex)
        aResult->SetQuestionItem(static_cast<int>(lIndex), aItems[lIndex]);
    return aResult;
}

/// Three attempts at a lesson of a course that asks two chords, and customised runs: two old interval runs and a
/// chord run of yesterday.
tResultMemoryList SomeResults()
{
    tResultMemoryList lResults;
    // 4 of 5 correct makes 80 % and 2 of 5 makes 40 %, the figures that the item columns are
    // checked for.
    const std::vector<tQuestionItemRec> lItems{{.ID = 1, .Correct = 4, .Total = 5, .Name = "Major"},
                                               {.ID = 2, .Correct = 2, .Total = 5, .Name = "Minor"}};
    // All three stand at place 0, 0 of the course and so belong to one lesson. The best score, 90,
    // is neither the first nor the last in time, so it cannot be found by taking an end of the
    // list.
    for (const auto& [lDay, lScore] : {std::pair{0.1, 60.0f}, {0.2, 90.0f}, {0.3, 40.0f}})
        lResults.Add(WithItems(test::InCourse(test::MakeAttempt(cMarch1 + lDay, lScore, 10), cCourseID, 0, 0), lItems));
    // A second lesson of the same module. The course thus holds 4 results and the customised runs
    // are 3, 7 in all, which the row counts in the tests rest on.
    lResults.Add(test::InCourse(test::MakeAttempt(cMarch1 + 0.4, 70, 10), cCourseID, 0, 1));
    lResults.Add(test::MakeAttempt(cMarch1 + 1, 80, 10));
    lResults.Add(test::MakeAttempt(cMarch1 + 2, 50, 10));
    lResults.Add(WithItems(test::MakeAttempt(cMarch14, 75, 10, excChordId), lItems));
    return lResults;
}

class ResultsScreen : public test::tScreensTest {
protected:
    ResultsScreen() { test::User().TakeMessages(); }
    // A destructor's body runs before the members are destroyed, so fRequest and fStudent, whose
    // addresses the screen was given, are still there while it closes.
    ~ResultsScreen() override
    {
        // Before the student's tree goes.
        Window().ShowResults(false, nullptr);
        Slide();
    }

    /// The window slides its page in a moment after it is asked.
    void Slide()
    {
        // The wait comes first, because FinishAnimations can end only a slide that has begun.
        test::Advance(20);
        Window().FinishAnimations();
        test::Settle();
    }
    // With nullptr the login user's own results are shown. Otherwise the request is passed by
    // address and must live as long as the screen may read it.
    void Open(const tShowSpecificUserResults* aUser)
    {
        Window().ShowResults(true, aUser);
        Slide();
    }

    /// Shows the tree of a user of its own, as the teacher's view does, on the overview unless a selection is given.
    tResultsFrame& Show(const tResultMemoryList& aResults, std::optional<tSelectedResultItem> aItem = {},
                        std::uint32_t aSubItem = tEncodedIDsHelper::cNoPlace)
    {
        tOrganizedResults& lTree = fStudent.GetOrganizedResults(true);
        lTree.AddResults(aResults);
        lTree.CalculateAllSums();
        fStudent.FirstName = "Ann";
        fStudent.LastName = "Lee";
        // Kept in a member rather than a local, so that the address given to the window is still
        // good after Show has returned.
        fRequest = {
            .User = &fStudent, .SelectedItem = aItem.value_or(tSelectedResultItem{}), .SelectedSubItem = aSubItem};
        Open(&fRequest);
        tResultsFrame* lFrame = tResultsFrame::Instance();
        // An ASSERT cannot stand here, because it returns without a value and Show returns a
        // reference.
        EXPECT_TRUE(lFrame);
        if (!aItem)
            lFrame->ButtonOverviewClick();
        return *lFrame;
    }

    /// As the user picks an entry.
    static void Choose(tCtrlComboBox& aBox, int aID)
    {
        // Entries are found by their ID, not by their place, so the order of the box does not
        // matter; -7, for instance, is a date range. Without a match the choice stays and the test
        // is marked as failed but runs on.
        for (int lIndex = 0; lIndex < aBox.ItemCount(); ++lIndex)
            if (aBox.GetItem(lIndex).ID == aID)
                return aBox.SetItemIndex(lIndex);
        ADD_FAILURE() << "no entry " << aID;
    }
    static tListBox& List() { return tResultsFrame::Instance()->List(); }

    // Returns the first row of the given class for which aMatches holds, in list order, or null.
    // An empty aMatches accepts any row of the class. The row class has to be spelled out by the
    // caller, and rows of a class derived from it match too.
    template <class tRow>
    static tRow* FindRow(const std::function<bool(tRow&)>& aMatches = {})
    {
        for (tListBoxItem* lItem : List().Items())
            if (auto* lRow = dynamic_cast<tRow*>(lItem); lRow && (!aMatches || aMatches(*lRow)))
                return lRow;
        return nullptr;
    }
    static tListBoxItemModule* NodeRow(const QString& aTitle)
    {
        return FindRow<tListBoxItemModule>([&](tListBoxItemModule& aRow) { return aRow.Node().Title() == aTitle; });
    }
    // The group type is asked for as well, so that a course or module row that bears the same
    // content type is passed over.
    static tListBoxItemModule* TypeRow(tResultContentType aType)
    {
        return FindRow<tListBoxItemModule>([&](tListBoxItemModule& aRow) {
            return aRow.Node().ContentType() == aType && aRow.Node().IDtype() == tResultGroupIDtype::rgiMaster;
        });
    }
    // Counts just the rows now in the list, so the attempts of a closed lesson are left out.
    // Unlike in FindRow, aMatches is called without a check and must not be empty.
    static int Count(const std::function<bool(tListBoxItemLesson&)>& aMatches)
    {
        int lCount = 0;
        for (tListBoxItem* lItem : List().Items())
            if (auto* lRow = dynamic_cast<tListBoxItemLesson*>(lItem); lRow && aMatches(*lRow))
                ++lCount;
        return lCount;
    }
    static int ResultRows()
    {
        return Count([](tListBoxItemLesson& aRow) { return aRow.ResultType() == tResultType::retResult; });
    }
    // A column can have several fields; empty ones are skipped and the first with text wins. No
    // such text gives an empty string, which then fails the startsWith checks.
    static QString TextIn(const tCustomListBoxItem& aRow, int aColumn)
    {
        for (const tItemTextField& lField : aRow.TextFields)
            if (lField.Column == aColumn && !lField.Text.isEmpty())
                return lField.Text;
        return {};
    }
    /// At the smallest window, at a large one and at scale 2.
    void Picture(const QString& aName)
    {
        test::Settle();
        test::SavePicture(Window(), "screens/" + aName);
        test::SavePicture(Window(), "screens/" + aName + "-x2", 2);
        Window().resize(1440, 900);
        test::Settle();
        test::SavePicture(Window(), "screens/" + aName + "-1440");
        // The window ends at 972 by 643 whatever its size was before, so a test that needs the
        // wide layout afterwards has to resize it again.
        Window().resize(972, 643);
        test::Settle();
    }
    /// Whether the list would have to scroll sideways.
    static bool ScrollsSideways()
    {
        test::Settle();
        // Either sign is enough: an item width above 0, or a scroll bar with a range. With a
        // maximum of 0 there is nowhere to scroll.
        return List().ItemWidth() > 0 || List().horizontalScrollBar()->maximum() > 0;
    }

    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    tUserInfo fStudent;
    tShowSpecificUserResults fRequest;
};

// Goes down and back up on one frame, so each step needs the list as the step before left it.
TEST_F(ResultsScreen, DrillsFromTheOverviewToSingleAttemptsWithAColumnPerItem)
{
    tResultsFrame& lFrame = Show(SomeResults());
    EXPECT_EQ(lFrame.Title(), "Results - Ann Lee");
    EXPECT_EQ(lFrame.Model().Level(), 0);
    EXPECT_FALSE(lFrame.Filters().isVisible());
    ASSERT_TRUE(NodeRow("Old course"));
    ASSERT_TRUE(TypeRow(tResultContentType::rctStatistics));
    EXPECT_TRUE(TypeRow(tResultContentType::rctStatistics)->TextFields.size() == 1) << "statistics show the title";
    Picture("results-overview");
    {
        // Below a short list lies the backdrop of the program, not a plain fill.
        test::Settle();
        QWidget& lView = *List().viewport();
        // At least 41 pixels must be free below the rows. After the gap of 8, at least 33 lines
        // remain to be grabbed at scale 1, and every fourth gives 9 or more lines of samples; a
        // plain fill would yield a single colour.
        ASSERT_LT(List().ContentHeight() + 40, lView.height());
        const QRect lRoom(lView.mapTo(&Window(), QPoint(0, List().ContentHeight() + 8)),
                          lView.mapTo(&Window(), QPoint(lView.width() - 1, lView.height() - 1)));
        const QImage lBelow = Window().grab(lRoom).toImage();
        std::set<QRgb> lColors;
        for (int lY = 0; lY < lBelow.height(); lY += 4)
            for (int lX = 0; lX < lBelow.width(); lX += 4)
                lColors.insert(lBelow.pixel(lX, lY));
        EXPECT_GT(lColors.size(), 20U);
    }

    lFrame.DoListBoxClick(*NodeRow("Old course"));
    EXPECT_EQ(lFrame.Model().Level(), 1);
    EXPECT_EQ(lFrame.TitleLabel().text(), "Old course");
    EXPECT_TRUE(lFrame.StepButton(1).isVisible());
    EXPECT_FALSE(lFrame.StepButton(1).isEnabled()) << "the step where the user is";
    // A course that mixes its activities lists its modules at once; one organised by activity has a level between.
    while (!FindRow<tListBoxItemModule>(
        [](tListBoxItemModule& aRow) { return aRow.Node().IDtype() == tResultGroupIDtype::rgiModule; })) {
        tListBoxItemModule* lRow = FindRow<tListBoxItemModule>();
        // The limit on the level ends the loop with a failure if no module ever turns up.
        ASSERT_TRUE(lRow && lFrame.Model().Level() < 3);
        lFrame.DoListBoxClick(*lRow);
    }
    Picture("results-course");

    tListBoxItemModule* lModule = NodeRow("Unit 1");
    ASSERT_TRUE(lModule);
    lFrame.DoListBoxClick(*lModule);
    EXPECT_TRUE(lModule->IsExpanded());
    auto* lLesson = FindRow<tListBoxItemLesson>(
        [](tListBoxItemLesson& aRow) { return aRow.Lesson() && aRow.Lesson()->Title() == "Step 1"; });
    ASSERT_TRUE(lLesson);
    EXPECT_TRUE(lLesson->CanExpand());
    // The item columns run on from cidDetailed: the first chord, Major, stands there and Minor one
    // further on.
    const int lDetail = static_cast<int>(tResultColumnID::cidDetailed);
    EXPECT_TRUE(TextIn(*lLesson, lDetail).startsWith("80 %")) << "the best attempt's first chord";
    EXPECT_TRUE(TextIn(*lLesson, lDetail + 1).startsWith("40 %"));
    auto* lHeader = FindRow<tColumnHeaderListBoxItem>();
    ASSERT_TRUE(lHeader);
    EXPECT_EQ(lHeader->Index(), lModule->Index() + 1);
    EXPECT_EQ(lHeader->SubItemCount(), 2) << "one per lesson";

    lFrame.DoListBoxClick(*lLesson);
    // The best attempt has a type of its own, so both types are counted: 2 plain attempts and 1
    // best make 3.
    const auto lIsAttempt = [](tListBoxItemLesson& aRow) {
        return aRow.ResultType() == tResultType::retAttempt || aRow.ResultType() == tResultType::retBestAttempt;
    };
    EXPECT_EQ(Count(lIsAttempt), 3);
    auto* lBest = FindRow<tListBoxItemLesson>(
        [](tListBoxItemLesson& aRow) { return aRow.ResultType() == tResultType::retBestAttempt; });
    ASSERT_TRUE(lBest);
    EXPECT_FLOAT_EQ(lBest->Result()->ResultPercent(-1), 90);
    EXPECT_EQ(lBest->VectorSymbols.size(), 2U) << "its pass mark and the thumbs-up";
    Picture("results-attempts");

    // A second click on the same row closes it again, the lesson first and then the module, whose
    // header goes with its lessons.
    lFrame.DoListBoxClick(*lLesson);
    EXPECT_EQ(Count(lIsAttempt), 0);
    lFrame.DoListBoxClick(*lModule);
    EXPECT_EQ(FindRow<tColumnHeaderListBoxItem>(), nullptr);

    lFrame.ButtonOverviewClick();
    EXPECT_EQ(lFrame.Model().Level(), 0);
    EXPECT_FALSE(lFrame.StepButton(1).isVisible());
}

// Tab and Shift+Tab go on from the list to the slide-in's back button and the steps back up, and round.
TEST_F(ResultsScreen, TabReachesTheBackButtonAndTheStepsFromTheList)
{
    tResultsFrame& lFrame = Show(SomeResults());
    // Qt gives keyboard focus only within the active window; without this focusWidget could be
    // null.
    test::ShowActive(Window());
    lFrame.DoListBoxClick(*NodeRow("Old course"));
    ASSERT_TRUE(lFrame.StepButton(0).isEnabled());
    for (const Qt::Key lKey : {Qt::Key_Tab, Qt::Key_Backtab}) {
        List().setFocus(Qt::TabFocusReason);
        // Names are gathered in a set, so the order and repeated visits make no difference; only
        // what was reached within 12 presses counts.
        std::set<QString> lReached;
        for (int lStep = 0; lStep < 12; ++lStep) {
            // The key goes to whatever has the focus now, not to the list, so that each press
            // moves on from the last one.
            QTest::keyClick(QApplication::focusWidget(), lKey);
            test::Settle();
            ASSERT_TRUE(QApplication::focusWidget());
            lReached.insert(QApplication::focusWidget()->objectName());
        }
        EXPECT_TRUE(lReached.contains("SkinButton_SlideInHome")) << lKey;
        EXPECT_TRUE(lReached.contains("Button_Overview")) << lKey;
        EXPECT_FALSE(lReached.contains("Button_SubStep1")) << "the step where the user is";
    }
    lFrame.StepButton(0).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&lFrame.StepButton(0), Qt::Key_Space);
    test::Settle();
    EXPECT_EQ(lFrame.Model().Level(), 0) << "Space presses it";
}

TEST_F(ResultsScreen, TheStatisticsOfOneChordListTheAttemptsThatAskedIt)
{
    tResultsFrame& lFrame = Show(SomeResults());
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctStatistics));
    // The kind of definitions, then one of them.
    for (const tResultGroupIDtype lLevel :
         {tResultGroupIDtype::rgiToneDefinitionType, tResultGroupIDtype::rgiToneDefinition}) {
        // At the second level Major and Minor are both listed, so leaving out Minor picks Major
        // whatever the order.
        tListBoxItemModule* lRow = FindRow<tListBoxItemModule>(
            [&](tListBoxItemModule& aRow) { return aRow.Node().IDtype() == lLevel && aRow.Node().Title() != "Minor"; });
        ASSERT_TRUE(lRow) << static_cast<int>(lLevel);
        lFrame.DoListBoxClick(*lRow);
    }
    EXPECT_EQ(lFrame.TitleLabel().text(), "Major");
    EXPECT_EQ(ResultRows(), 3) << "the attempts at the lesson; the chord run of yesterday is of another kind";
    const int lDetail = static_cast<int>(tResultColumnID::cidDetailed);
    tListBoxItemLesson* lRow = FindRow<tListBoxItemLesson>();
    ASSERT_TRUE(lRow);
    // Each attempt shows every chord that it asked.
    EXPECT_TRUE(TextIn(*lRow, lDetail).startsWith("80 %"));
    EXPECT_TRUE(TextIn(*lRow, lDetail + 1).startsWith("40 %"));
}

TEST_F(ResultsScreen, FiltersAllResultsByDateAndActivity)
{
    tResultsFrame& lFrame = Show(SomeResults());
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));
    EXPECT_TRUE(lFrame.Filters().isVisible());
    EXPECT_TRUE(lFrame.ActivityBox().isVisible());
    EXPECT_TRUE(lFrame.ReportButton().isVisible());
    // All kinds together have no item columns, though the results carry items.
    EXPECT_EQ(ResultRows(), 7);
    Picture("results-all");

    // Seven days back from 15 March reach day 45359: the run of 45365 stays, and those of 45352 to
    // 45354 fall out.
    Choose(lFrame.DateRangeBox(), -7);
    EXPECT_EQ(ResultRows(), 1) << "yesterday's run alone";
    Choose(lFrame.DateRangeBox(), tFilterSettings::cAllTime);
    Choose(lFrame.ActivityBox(), static_cast<int>(excChordId));
    EXPECT_EQ(ResultRows(), 1);
    auto* lHeader = FindRow<tColumnHeaderListBoxItem>();
    ASSERT_TRUE(lHeader);
    EXPECT_EQ(lHeader->MaximumWidth(), lFrame.ResultColumns()->GetMaximumWidth(2)) << "a column per chord";
    Picture("results-chords");

    Choose(lFrame.DateRangeBox(), tVMResults::cTomorrow);
    EXPECT_TRUE(lFrame.TomorrowImage().isVisible());
    EXPECT_FALSE(lFrame.TopBar().isVisible());
    EXPECT_EQ(List().Count(), 0);
    Picture("results-tomorrow");
    // The activity chosen above still holds; the year alone would let all 7 through.
    Choose(lFrame.DateRangeBox(), -365);
    EXPECT_FALSE(lFrame.TomorrowImage().isVisible());
    EXPECT_TRUE(lFrame.TopBar().isVisible());
    EXPECT_EQ(ResultRows(), 1) << "the chords, of the last year";
}

TEST_F(ResultsScreen, CustomisedResultsUnderALimitedPermitAreOneHiddenLine)
{
    // The tree is filled here rather than by Show, so that the permit is set before the results go
    // in and the sums are worked out.
    fStudent.GetOrganizedResults(true).SetCustomizedResultsPermit(tResultViewPermission::rvpLimited);
    tOrganizedResults& lTree = fStudent.GetOrganizedResults();
    lTree.AddResults(SomeResults());
    lTree.CalculateAllSums();
    fRequest = {.User = &fStudent};
    Open(&fRequest);
    tResultsFrame& lFrame = *tResultsFrame::Instance();
    lFrame.ButtonOverviewClick();
    ASSERT_TRUE(TypeRow(tResultContentType::rctCustomized));
    EXPECT_FALSE(TypeRow(tResultContentType::rctCustomized)->Enabled());
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));
    auto* lHidden = FindRow<tListBoxItemLesson>([](tListBoxItemLesson& aRow) { return aRow.IsHiddenResultsItem(); });
    ASSERT_TRUE(lHidden);
    EXPECT_EQ(lHidden->Index(), 1) << "under the header";
    EXPECT_EQ(ResultRows(), 4) << "the course's attempts";
    // The three customised runs are folded into this line, which leaves 4 of 7 as rows. The space
    // after the 3 keeps a count such as 30 from passing.
    EXPECT_TRUE(TextIn(*lHidden, 1).startsWith("3 ")) << TextIn(*lHidden, 1).toStdString();
    Picture("results-hidden");
}

TEST_F(ResultsScreen, ReopensTheStudentsSelectionAndPrintsAReport)
{
    const tSelectedResultItem lCourse{.ContentType = tResultContentType::rctGuessMixedMode, .CourseID = cCourseID};
    // A selection is given, so Show leaves out the click on the overview and the screen stays
    // where the request puts it: in the course, with the module open though no row was clicked.
    tResultsFrame& lFrame = Show(SomeResults(), lCourse, tEncodedIDsHelper::Create(excNone, 0, -1));
    tListBoxItemModule* lModule = NodeRow("Unit 1");
    ASSERT_TRUE(lModule);
    EXPECT_TRUE(lModule->IsExpanded());

    lFrame.ButtonReportClick();
    ASSERT_EQ(test::User().OpenedUrls.size(), 1U);
    QFile lPage(tReportGenerator::ReportFileName());
    ASSERT_TRUE(lPage.open(QIODevice::ReadOnly));
    const QString lHtml = QString::fromUtf8(lPage.readAll());
    EXPECT_TRUE(lHtml.contains("Step 1"));
    EXPECT_TRUE(lHtml.contains("Thirds"));
}

TEST_F(ResultsScreen, AClickThatWaitsIgnoresARowThatIsGone)
{
    tResultsFrame& lFrame = Show(SomeResults());
    // Unlike DoListBoxClick, this acts only after a moment, and the overview has replaced the rows
    // by then. The same click without the interruption does reach level 1, which shows that the
    // wait was long enough.
    lFrame.ListBoxResultsItemClick(*NodeRow("Old course"));
    lFrame.ButtonOverviewClick();
    test::Advance(20);
    EXPECT_EQ(lFrame.Model().Level(), 0);
    lFrame.ListBoxResultsItemClick(*NodeRow("Old course"));
    test::Advance(20);
    EXPECT_EQ(lFrame.Model().Level(), 1);
}

TEST_F(ResultsScreen, ShowsTheLoginUsersOwnResultsFromTheFile)
{
    const tResultMemoryList lResults = SomeResults();
    for (const tResultInfoPtr& lResult : lResults.Items())
        ASSERT_TRUE(gResultsLoginUser->SaveResult(*lResult));
    Open(nullptr);
    tResultsFrame& lFrame = *tResultsFrame::Instance();
    EXPECT_EQ(lFrame.Model().Tree(), velkora::OrganizedResults());
    ASSERT_TRUE(TypeRow(tResultContentType::rctAllResults));
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));
    EXPECT_EQ(ResultRows(), 7);
    Window().ShowResults(false, nullptr);
    Slide();
    EXPECT_EQ(lFrame.Model().Tree(), nullptr);
    EXPECT_EQ(List().Count(), 0) << "no row outlives the tree";
}

TEST_F(ResultsScreen, ResultsSavedWhileTheScreenShowsAreShownFromTheNewTree)
{
    const tResultMemoryList lResults = SomeResults();
    for (const tResultInfoPtr& lResult : lResults.Items())
        ASSERT_TRUE(gResultsLoginUser->SaveResult(*lResult));
    Open(nullptr);
    tResultsFrame& lFrame = *tResultsFrame::Instance();
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));

    // As after the kernel has saved a result: the tree is made anew, and the screens hear of it.
    ASSERT_TRUE(velkora::UpdateResults(true));
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyUpdateOrganizedResults);
    test::Settle();

    EXPECT_EQ(lFrame.Model().Tree(), velkora::OrganizedResults());
    // The new tree puts the screen back on the overview, so all results have to be opened again
    // before they are counted.
    EXPECT_EQ(lFrame.Model().Level(), 0);
    ASSERT_TRUE(TypeRow(tResultContentType::rctAllResults));
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));
    EXPECT_EQ(ResultRows(), 7);
}

TEST_F(ResultsScreen, KeepsTheUsersColumnWidthsFromOneShowingToTheNext)
{
    constexpr int cTitle = static_cast<int>(tResultColumnID::cidTitle);
    Window().resize(1440, 900);
    tResultsFrame& lFrame = Show(SomeResults());
    lFrame.ResultColumns()->SetColumnWidth(cTitle, 420);
    Window().ShowResults(false, nullptr);
    Slide();
    EXPECT_EQ(LoginUser()->Preferences.ResultColumnWidths.at(cTitle), 420);
    // Changed while the screen is closed, so that the 420 found on reopening must come from the
    // preferences and not from what the columns still held.
    lFrame.ResultColumns()->SetColumnWidth(cTitle, 300);
    Open(nullptr);
    EXPECT_EQ(lFrame.ResultColumns()->GetItem(cTitle).Width, 420);

    // The smallest window narrows the columns for as long as it is small, and keeps the user's widths.
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));
    Window().resize(972, 643);
    EXPECT_FALSE(ScrollsSideways());
    EXPECT_LT(lFrame.ResultColumns()->GetItem(cTitle).Width, 420);
    Window().resize(1440, 900);
    test::Settle();
    EXPECT_EQ(lFrame.ResultColumns()->GetItem(cTitle).Width, 420);
    // Closed while narrow, the screen must still store 420 and not the width in use.
    Window().resize(972, 643);
    Window().ShowResults(false, nullptr);
    Slide();
    EXPECT_EQ(LoginUser()->Preferences.ResultColumnWidths.at(cTitle), 420);
}

TEST_F(ResultsScreen, AnEmptyListOfCustomisedExercisesSaysSo)
{
    tResultMemoryList lResults;
    lResults.Add(test::InCourse(test::MakeAttempt(cMarch1, 70, 10), cCourseID, 0, 1));
    tResultsFrame& lFrame = Show(lResults);
    ASSERT_TRUE(TypeRow(tResultContentType::rctCustomized));
    const auto* lHint = Window().findChild<QLabel*>("Label_EmptyList");
    ASSERT_TRUE(lHint);
    EXPECT_FALSE(lHint->isVisible()) << "the overview";
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctCustomized));
    EXPECT_TRUE(lHint->isVisible());
    EXPECT_EQ(lHint->text(), Text(text::NoResultsInList));
    Picture("results-customised-empty");

    lFrame.ButtonOverviewClick();
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));
    EXPECT_FALSE(lHint->isVisible()) << "all results hold the one attempt";
}

TEST_F(ResultsScreen, AColumnDraggedInTheSmallestWindowLeavesTheOthersTheirWidths)
{
    constexpr std::size_t cTitle = static_cast<std::size_t>(tResultColumnID::cidTitle);
    Window().resize(1440, 900);
    tResultsFrame& lFrame = Show(SomeResults());
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));
    test::Settle();
    std::vector<int> lWide = lFrame.ResultColumns()->GetColumnWidthArray();
    Window().resize(972, 643);
    test::Settle();
    // Were nothing narrowed here, the comparison at the end would prove nothing about the other
    // columns.
    ASSERT_NE(lFrame.ResultColumns()->GetColumnWidthArray(), lWide) << "the small window narrows some columns";
    lFrame.ResultColumns()->SetColumnWidth(static_cast<int>(cTitle), 120); // as the user drags its edge
    test::Settle();
    EXPECT_EQ(lFrame.ResultColumns()->GetItem(static_cast<int>(cTitle)).Width, 120);
    Window().resize(1440, 900);
    test::Settle();
    // What is expected is the wide layout with this one width replaced; the narrowed widths of the
    // rest must not have been taken over.
    lWide[cTitle] = 120;
    EXPECT_EQ(lFrame.ResultColumns()->GetColumnWidthArray(), lWide);
    Window().ShowResults(false, nullptr);
    Slide();
    EXPECT_EQ(LoginUser()->Preferences.ResultColumnWidths, lWide);
}

TEST_F(ResultsScreen, TheListFitsTheSmallestWindow)
{
    // No resize comes first: the window is measured at the size it has when the test starts.
    tResultsFrame& lFrame = Show(SomeResults());
    EXPECT_FALSE(ScrollsSideways()) << "the overview";
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));
    EXPECT_FALSE(ScrollsSideways()) << "all results";
    lFrame.ButtonOverviewClick();
    lFrame.DoListBoxClick(*NodeRow("Old course"));
    while (!NodeRow("Unit 1"))
        lFrame.DoListBoxClick(*FindRow<tListBoxItemModule>());
    EXPECT_FALSE(ScrollsSideways()) << "a course's modules";
    lFrame.DoListBoxClick(*NodeRow("Unit 1"));
    EXPECT_FALSE(ScrollsSideways()) << "a module with a column for each of its two chords";
    // The step buttons end before the edge, however deep the breadcrumb goes.
    for (int lLevel = 0; lLevel <= lFrame.Model().Level(); ++lLevel)
        EXPECT_LE(lFrame.StepButton(lLevel).geometry().right(), Window().width() - 8);
}

TEST_F(ResultsScreen, TheStudentsOwnResultsPauseTheExerciseBehindThem)
{
    test::AllowReports("OnShowMicWizard not assigned");
    // The kernel is global, so the test makes it and removes it again at the end; lList refers
    // into it and is not used after that.
    gVelKernel = std::make_unique<tVelKernel>();
    tExerciseList& lList = gVelKernel->Exercises();
    lList.SetSelectedIndex(Ordinal(excIntvalId));
    lList.Selected()->SetCustomExSetup(tExSetupBaseLegacy::CreateType(excIntvalId));
    lList.SetSelectedPaused(false);
    // An exercise that was paused already would hide the difference between the two showings.
    ASSERT_EQ(lList.SelectedState(), tExerciseState::esSelectedActive);

    // A teacher's look at a student's results leaves the exercise alone.
    Show(SomeResults());
    EXPECT_EQ(lList.SelectedState(), tExerciseState::esSelectedActive);
    Window().ShowResults(false, nullptr);
    Slide();
    Open(nullptr);
    EXPECT_EQ(lList.SelectedState(), tExerciseState::esSelectedPaused);
    Window().ShowResults(false, nullptr);
    Slide();
    lList.SetSelectedIndex(0);
    gVelKernel.reset();
}

TEST_F(ResultsScreen, ALanguageChangeRelabelsTheScreenAndKeepsTheFilter)
{
    tResultsFrame& lFrame = Show(SomeResults());
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));
    // Both filters are set before the language changes, and are then compared by ID, which does
    // not depend on the language.
    Choose(lFrame.DateRangeBox(), -30);
    Choose(lFrame.ActivityBox(), static_cast<int>(excChordId));
    // The exercise options, which the window holds too, miss the texts that this file leaves out.
    test::AllowReports("unsupported value of ExerciseSetting");
    const QString lFolder = gPath.GetTempFolder();
    test::WriteFile(lFolder + "Deutsch.lan", QString("%1=Übersicht\n%2=Letzter Monat\n%3=Titel\n")
                                                 .arg(text::ResultsOverview)
                                                 .arg(text::LastMonth)
                                                 .arg(text::ResultColumnCaptions)
                                                 .toUtf8());
    ASSERT_TRUE(gProgStr.LoadLanguage(lFolder, "Deutsch"));
    EXPECT_EQ(lFrame.StepButton(0).Text(), "Übersicht");
    EXPECT_EQ(lFrame.DateRangeBox().Text(), "Letzter Monat");
    EXPECT_EQ(lFrame.DateRangeBox().GetSelectedID(), -30) << "the choice stays";
    EXPECT_EQ(lFrame.ActivityBox().GetSelectedID(), static_cast<int>(excChordId));
    EXPECT_EQ(lFrame.ResultColumns()->GetColumnTitle(static_cast<int>(tResultColumnID::cidTitle)), "Titel");
    EXPECT_EQ(ResultRows(), 1) << "the list is as it was";
}

TEST_F(ResultsScreen, TenThousandResultsOpen)
{
    tResultMemoryList lResults;
    // Each attempt lies 0.01 day before the last, so the times all differ and reach back 99.99
    // days from 1 March; the scores run from 0 to 99 over and over.
    for (int lIndex = 0; lIndex < 10'000; ++lIndex)
        lResults.Add(test::MakeAttempt(cMarch1 - lIndex * 0.01, static_cast<float>(lIndex % 100), 10));
    tResultsFrame& lFrame = Show(lResults);
    lFrame.DoListBoxClick(*TypeRow(tResultContentType::rctAllResults));
    EXPECT_EQ(ResultRows(), 10'000);
    List().SetItemIndex(5'000);
    Picture("results-many");
}

} // namespace
} // namespace velkora
