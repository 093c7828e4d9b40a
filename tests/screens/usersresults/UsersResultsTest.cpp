/*
 * Drives the teacher's view of student results twice over: through a bare model, and through the
 * real screen inside the main window. The fixture logs in as each student in turn to upload
 * attempts, then as the teacher, whose download of users gives the models their students. Tests on
 * the bare model hand it settings and enrolled classes, let it rebuild or fetch, choose a place in
 * the results and compare the figures with the uploaded scores. Tests on the screen work its
 * boxes, tree, list and buttons, and move the test clock on where an effect comes later. The cloud
 * objects are globals, so they are set up before the first login and taken down before the
 * fixture's own members go.
 */
#include "screens/usersresults/VMUsersResults.h"

#include "cloud/http/AsyncHTTP.h"
#include "cloud/sync/CloudSync.h"
#include "cloud/sync/CourseCaches.h"
#include "controls/buttons/SkinBtn.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/inputs/ComboBox.h"
#include "controls/lists/ListBox.h"
#include "controls/meters/BusyIndicator.h"
#include "controls/tables/ColumnItem.h"
#include "courses/assignments/Assignments.h"
#include "courses/assignments/Classes.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/DateTime.h"
#include "screens/TextIds.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/main/MainForm.h"
#include "screens/results/ResultReportFrame.h"
#include "screens/results/ResultsFrame.h"
#include "screens/usersresults/UsersResultsFrame.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/cloud/ScriptedSite.h"
#include "support/cloud/Service.h"
#include "support/courses/Courses.h"
#include "support/screens/ScreensTest.h"
#include "support/users/Results.h"
#include "support/users/UsersRig.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"
#include "users/reports/ReportWriters.h"
#include "users/settings/FileSettings.h"
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tUserColumnID;

// Unsigned here, while the result roots hold a signed 64-bit ID, hence the casts wherever the two
// are compared.
constexpr std::uint64_t cCourseID = 4242;
// Counts in days, so adding 1 moves to the next day: anna's three attempts fall on 45352, 45353
// and 45354.
constexpr tDateTime cMarch1 = 45352;

/// The stand-in service, where anna and ben of "Choir" have uploaded lessons of one course, and the teacher is
/// logged in.
class UsersResults : public test::tScreensTest {
protected:
    // The order matters: the global managers come first, since logging in and uploading go through
    // gCloudSync. The teacher logs in last, so LoginUser() is the teacher when a test body starts.
    UsersResults()
    {
        gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();
        gCloudCourseCache = std::make_unique<tCloudCourseCache>();
        gCloudCache = std::make_unique<tCloudCache>();
        // The first callback only records how a login ended; LogIn waits for that list to grow.
        // The second one leaves nobody logged in.
        gCloudSync = std::make_unique<tCloudSync>(
            [this](tLoginUserSyncType, bool aSuccess) { fLoginOutcomes.push_back(aSuccess); },
            [](bool) { gLocalUsers->SetLoginUser(nullptr); });
        // Anna gets two attempts at lesson 0 and one at lesson 1, each asking both intervals; ben
        // gets one at lesson 0 with the first interval only. The expected figures in the tests
        // follow from this: 3 attempts against 1 in the course, 2 against 1 in the first lesson.
        Upload("anna", {{60, 0}, {90, 0}, {40, 1}}, 2);
        Upload("ben", {{30, 0}}, 1);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and does not
        // compile in a constructor.
        EXPECT_TRUE(LogIn("teacher"));
        EXPECT_TRUE(gCloudSync->DownloadAllUsersSync());
        // Replaces the model's own check, so that fetching does not depend on a real connection.
        // The screen owns another model, which needs the same replacement.
        fModel.IsOnline = [] { return true; };
    }

    // Goes through the globals in the reverse order of their creation. gCloudSync holds a callback
    // that captures this fixture, so it must be gone before fLoginOutcomes is destroyed, which
    // happens after this body.
    ~UsersResults() override
    {
        gCloudSync.reset();
        gCloudCache.reset();
        gCloudCourseCache.reset();
        gAsyncHTTPManager.reset();
    }

    // Notes how many outcomes there are, starts the login and runs until one more has arrived, so
    // an outcome of an earlier user does not end the wait. Requests still under way are finished
    // before it returns, so that they don't run on into the next step.
    bool LogIn(const QString& aUsername)
    {
        const std::size_t lBefore = fLoginOutcomes.size();
        gCloudSync->SyncLoginUser(
            tLoginUserSyncData::CreateManualLogin("school", aUsername, fService.Password("school", aUsername)), true,
            false, "test");
        test::RunUntil([&] { return fLoginOutcomes.size() > lBefore; });
        test::FinishRequests();
        return !fLoginOutcomes.empty() && fLoginOutcomes.back();
    }

    /// Attempts by score and lesson, a day apart, that asked the first of two intervals or both.
    void Upload(const QString& aUsername, const std::vector<std::pair<float, int>>& aAttempts, int aIntervals)
    {
        // A fatal assertion leaves only this method; the constructor then goes on with its next
        // line. It is also why the method returns void.
        ASSERT_TRUE(LogIn(aUsername));
        // The file name comes from the logged-in user, so the login above has to come first, or
        // the attempts would land in another user's file.
        tResultFileList lFile(LoginUser()->ResultsFileName());
        tDateTime lWhen = cMarch1;
        for (const auto& [lScore, lLesson] : aAttempts) {
            tResultInfoPtr lResult = test::InCourse(test::MakeAttempt(lWhen++, lScore), cCourseID, 0, lLesson);
            lResult->SetUserID(LoginUser()->UserID());
            lResult->SetQuestionItemCount(aIntervals);
            // Every interval is answered right once out of two, which makes 50 percent however
            // many attempts are added up. With aIntervals at 1 the item with ID 4 is never stored,
            // and that is how ben comes to lack a figure for the major third.
            for (int lItem = 0; lItem < aIntervals; ++lItem)
                lResult->SetQuestionItem(
                    lItem,
                    {.ID = 3 + lItem, .Correct = 1, .Total = 2, .Name = lItem == 0 ? "Minor third" : "Major third"});
            // Set before saving, so that the mark is stored with the attempt.
            lResult->SetOption(tResultOption::roDoUpload, true);
            ASSERT_TRUE(lFile.SaveResult(*lResult));
        }
        gCloudSync->UploadResultsSync("test");
        // Nothing may be left waiting, or the teacher would later fetch fewer attempts than the
        // tests count on.
        ASSERT_EQ(gCloudSync->CountResultsToUpload(), 0);
    }

    // Takes the first root of the kind from fModel, or null when there is none. A choice may come
    // without a root, so that is checked before its type is read.
    tMergedRootItem* Root(tResultContentType aType) const
    {
        for (const tUsersRootChoice& lChoice : fModel.RootChoices())
            if (lChoice.Root && lChoice.Root->ContentType == aType)
                return lChoice.Root;
        return nullptr;
    }

    // Looks for the course by ID and not by kind. Null means that no course results have reached
    // fModel, which the tests on failing students use as their sign that nothing came.
    tMergedRootItem* CourseRoot() const
    {
        for (const tUsersRootChoice& lChoice : fModel.RootChoices())
            if (lChoice.Root && lChoice.Root->CourseID == static_cast<std::int64_t>(cCourseID))
                return lChoice.Root;
        return nullptr;
    }

    // Keeps the order of the model's list, so it shows the effect of sorting as well as of the
    // class filter.
    QStringList Names() const
    {
        QStringList lNames;
        for (const tCloudCacheUserPtr& lUser : fModel.Users().Items())
            lNames << lUser->CloudUsername();
        return lNames;
    }

    /// The screen as the teacher opens it from the menu, once it has slid in and fetched its students.
    tUsersResultsFrame& OpenScreen()
    {
        Window().show();
        Window().ShowUsersResultsOnClick();
        tUsersResultsFrame* lFrame = tUsersResultsFrame::Instance();
        EXPECT_NE(lFrame, nullptr);
        // This is the screen's own model, not fModel. It has to count as online before the clock
        // moves on, because the fetch comes after that.
        lFrame->Model().IsOnline = [] { return true; };
        // Time first, so that what was put off gets started, then the end of the slide, then
        // whatever is still pending.
        test::Advance(20);
        Window().FinishAnimations();
        test::Settle();
        return *lFrame;
    }
    // Selects the first entry that matches, through the box itself, so the screen reacts to the
    // change. A missing entry fails the test but does not stop it.
    static void Choose(tCtrlComboBox& aBox, const std::function<bool(const tTextWithID&)>& aMatches)
    {
        for (int lIndex = 0; lIndex < aBox.ItemCount(); ++lIndex)
            if (aMatches(aBox.GetItem(lIndex)))
                return aBox.SetItemIndex(lIndex);
        ADD_FAILURE() << "no such entry";
    }
    /// At the smallest window, at a large one and at scale 2.
    void Picture(const QString& aName)
    {
        // Layout work must be done before each picture. At the end the window goes back to 972 by
        // 643, so a test that goes on after the pictures finds the size it had at the smallest.
        test::Settle();
        test::SavePicture(Window(), "screens/" + aName);
        test::SavePicture(Window(), "screens/" + aName + "-x2", 2);
        Window().resize(1440, 900);
        test::Settle();
        test::SavePicture(Window(), "screens/" + aName + "-1440");
        Window().resize(972, 643);
        test::Settle();
    }
    /// The course, or else the top item of that kind.
    static void ChooseRoot(tUsersResultsFrame& aFrame, tResultContentType aType, bool aCourse = false)
    {
        // Relies on the box listing its entries in the same order as RootChoices(), since the
        // index found in one is used in the other. With aCourse set, aType is ignored, which is
        // why ChooseCourse can pass an empty one.
        const std::vector<tUsersRootChoice> lChoices = aFrame.Model().RootChoices();
        for (std::size_t lIndex = 0; lIndex < lChoices.size(); ++lIndex)
            if (const tMergedRootItem* lRoot = lChoices[lIndex].Root;
                lRoot
                && (aCourse ? lRoot->CourseID == static_cast<std::int64_t>(cCourseID) : lRoot->ContentType == aType))
                return aFrame.ComboBoxRootElements().SetItemIndex(static_cast<int>(lIndex));
        ADD_FAILURE() << "no such root";
    }
    static void ChooseCourse(tUsersResultsFrame& aFrame) { ChooseRoot(aFrame, {}, true); }

    // Members are destroyed from the last to the first, so the model goes before the service, the
    // users and the courses it was filled from.
    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    test::tService fService;
    std::vector<bool> fLoginOutcomes;
    tVMUsersResults fModel;
};

// Three stored IDs that are not among the teacher's classes, two of them negative, must all lead
// to the first enrolled class.
TEST_F(UsersResults, AStoredClassTheTeacherIsNotInGivesWayToTheFirstEnrolledOne)
{
    const tEnrolledClasses& lEnrolled = LoginUser()->EnrolledClasses;
    ASSERT_GT(lEnrolled.Count(), 0);
    const int lFirst = lEnrolled.EnrolledClasses.front();
    for (const int lStored : {-1, 999'999, -2}) {
        fModel.TakeSettings({.SelectedClassID = lStored}, lEnrolled);
        EXPECT_EQ(fModel.SelectedClassID(), lFirst) << lStored;
    }
    // With no class to fall back on, the model ends up with no selection, and rebuilding then
    // gives an empty list and not all students.
    fModel.TakeSettings({.SelectedClassID = -1}, {});
    EXPECT_EQ(fModel.SelectedClassID(), cNoClassSelected) << "without classes nothing is chosen";
    fModel.Rebuild();
    EXPECT_EQ(fModel.Users().Count(), 0);

    // Ids beyond 16 bits are kept whole, in the model and in the settings.
    fModel.SetSelectedClassID(70'000);
    tTeacherViewSettings lSettings;
    fModel.StoreSettings(lSettings);
    // Cut down to 16 bits, 70,000 would come back as 4,464.
    EXPECT_EQ(lSettings.SelectedClassID, 70'000);
    // The stored class is the second one here, so falling back to the first would show up as 3.
    fModel.TakeSettings(lSettings, {.EnrolledClasses = {3, 70'000}});
    EXPECT_EQ(fModel.SelectedClassID(), 70'000);
}

// Goes from all results to the course to a single lesson, and checks at each step which columns
// the choice brings up and what they hold.
TEST_F(UsersResults, ShowsPerStudentFiguresWithAverageAndMedianAndNarrowsToOneLesson)
{
    fModel.TakeSettings({}, LoginUser()->EnrolledClasses);
    ASSERT_TRUE(fModel.Rebuild());
    EXPECT_EQ(Names(), QStringList({"anna", "ben"}));

    tMergedRootItem* lAll = Root(tResultContentType::rctAllResults);
    ASSERT_NE(lAll, nullptr);
    fModel.SelectRoot(lAll);
    EXPECT_TRUE(fModel.ShowsDateRange());
    for (const tUserColumnID lColumn : {uclCompletedLessons, uclPassedLessons, uclScoreBest, uclAttempts})
        EXPECT_FALSE(fModel.IsColumnVisible(lColumn)) << static_cast<int>(lColumn);
    // Anna's attempts score 60, 90 and 40, Ben's 30: the mean of all attempts is per student.
    const tUserColumnStatistics lAllStats = fModel.Statistics();
    // Anna's own mean is 190 / 3 = 63.3 and ben's is 30, so the average is 46.7. Taking all four
    // attempts together would give 55. The tolerance of 0.5 leaves room for means rounded to whole
    // numbers.
    EXPECT_NEAR(lAllStats.Average[Ordinal(uclScoreAll)], (190.0 / 3 + 30) / 2, 0.5);
    // With two students the median lies halfway between them, so it equals the average.
    EXPECT_NEAR(lAllStats.Median[Ordinal(uclScoreAll)], (190.0 / 3 + 30) / 2, 0.5);

    tMergedRootItem* lCourse = CourseRoot();
    ASSERT_NE(lCourse, nullptr);
    fModel.SelectRoot(lCourse);
    EXPECT_FALSE(fModel.ShowsDateRange());
    EXPECT_TRUE(fModel.IsColumnVisible(uclAttempts));
    // Only the first character is compared, so the text may go on after the count.
    EXPECT_EQ(fModel.Values(*fModel.Users().Items()[0]).Attempts.left(1), "3");
    EXPECT_FALSE(fModel.IsColumnVisible(uclDetailResults));

    // The first lesson: both students took it, and its questions become columns.
    const tMergedSubItem* lLesson = &lCourse->SubItems.at(0);
    // Follows the first child down until an entry has none below it; that entry is the lesson, at
    // whatever depth the course puts it.
    while (!lLesson->SubItems.empty())
        lLesson = &lLesson->SubItems.front();
    fModel.SelectSub(lLesson->Tag);
    EXPECT_GT(fModel.DetailIDs().Count(), 0);
    EXPECT_TRUE(fModel.IsColumnVisible(uclDetailResults));
    EXPECT_THAT(fModel.ShowingResultsFor().toStdString(), testing::HasSubstr(lLesson->Title.toStdString()));
    ASSERT_EQ(fModel.DetailIDs().Count(), 2);
    // Adds up over the attempts at this lesson: anna has 1 of 2 twice for each interval, 2 of 4,
    // which is 50.
    EXPECT_THAT(fModel.DetailPercents(*fModel.Users().Items()[0]), testing::ElementsAre(50, 50));
    // -1 stands for a question never asked, which keeps it apart from 0, where every answer was
    // wrong.
    EXPECT_THAT(fModel.DetailPercents(*fModel.Users().Items()[1]), testing::ElementsAre(50, -1))
        << "Ben was never asked the major third";
    const tUserColumnStatistics lLessonStats = fModel.Statistics();
    // (2 + 1) / 2 = 1.5. Anna's third attempt belongs to the other lesson and must not be counted.
    EXPECT_NEAR(lLessonStats.Average[Ordinal(uclAttempts)], 1.5, 0.01) << "Anna twice, Ben once";

    fModel.SelectRoot(lCourse);
    EXPECT_EQ(fModel.DetailIDs().Count(), 0) << "another place drops the question columns";
}

// The last argument of SetCustomDates tells which end was just changed. That end is kept, the
// other is moved when the two cross, and the corrected pair is returned for display.
TEST_F(UsersResults, ADateRangeNarrowsAllResultsAndAStartAfterTheEndPullsTheEndAlong)
{
    fModel.TakeSettings({}, LoginUser()->EnrolledClasses);
    ASSERT_TRUE(fModel.Rebuild());
    fModel.SelectRoot(Root(tResultContentType::rctAllResults));
    // Reads the model anew at each call, so the same lambda shows the figures before and after a
    // change of the range.
    const auto lAttempts = [&](int aRow) {
        return fModel.Values(*fModel.Users().Items()[static_cast<std::size_t>(aRow)]).Attempts;
    };
    const QDate lMarch1 = ToQDateTime(cMarch1).date();
    // Anna's attempts lie on the first three days of March, Ben's on the first.
    const auto [lFrom, lTo] = fModel.SetCustomDates(lMarch1.addDays(2), lMarch1, true);
    EXPECT_EQ(lFrom, lMarch1.addDays(2));
    EXPECT_EQ(lTo, lMarch1.addDays(2)) << "the end follows the start";
    EXPECT_TRUE(fModel.Filter().UsesCustomDateRange());
    EXPECT_TRUE(lAttempts(0).startsWith("1")) << lAttempts(0).toStdString();
    EXPECT_FALSE(lAttempts(1).startsWith("1")) << lAttempts(1).toStdString();
    // Ben has no attempt on that day and is left out of the average; counted as 0 he would pull it
    // down to 20.
    EXPECT_NEAR(fModel.Statistics().Average[Ordinal(uclScoreAll)], 40, 0.5) << "only Anna's third attempt";

    // The same crossed dates with the end as the changed one: now both become 1 March.
    const auto [lFrom2, lTo2] = fModel.SetCustomDates(lMarch1.addDays(2), lMarch1, false);
    EXPECT_EQ(lFrom2, lMarch1) << "the start follows the end";
    fModel.SetDateRange(tFilterSettings::cAllTime);
    EXPECT_FALSE(fModel.Filter().UsesCustomDateRange());
    // All three attempts are back, so the custom dates no longer have any effect.
    EXPECT_TRUE(lAttempts(0).startsWith("3"));
}

TEST_F(UsersResults, OpensOneStudentAndWritesTables)
{
    fModel.TakeSettings({}, LoginUser()->EnrolledClasses);
    ASSERT_TRUE(fModel.Rebuild());
    fModel.SelectRoot(CourseRoot());
    // Passing true puts the larger count first, 3 before 1, so anna is at the front.
    fModel.SortBy(uclAttempts, true);
    ASSERT_EQ(Names().front(), "anna");

    tCloudCacheUser& lAnna = *fModel.Users().Items().front();
    const std::unique_ptr<tShowSpecificUserResults> lRequest = fModel.StudentRequest(lAnna);
    ASSERT_NE(lRequest, nullptr);
    // Compares addresses: the request refers to the user object in the model's list and not to a
    // copy.
    EXPECT_EQ(lRequest->User, &lAnna);
    EXPECT_EQ(lRequest->SelectedItem.CourseID, static_cast<std::int64_t>(cCourseID));
    // Only a plain pointer is passed on. lRequest keeps the request alive to the end of the test,
    // past the closing of the results.
    Window().ShowResults(true, lRequest.get());
    test::Advance(20);
    Window().FinishAnimations();
    test::Settle();
    ASSERT_NE(tResultsFrame::Instance(), nullptr);
    EXPECT_TRUE(tResultsFrame::Instance()->MainPanel().isVisible());
    Window().ShowResults(false, nullptr);
    Window().FinishAnimations();

    Window().PopUp().show();
    tResultReportFrame& lPanel = tResultReportFrame::CreateShow(Window().PopUp(), fModel.ReportData());
    // The format has to be chosen before generating, because the button writes what is selected at
    // that moment.
    lPanel.CsvExport().click();
    lPanel.GenerateButton().click();
    QFile lSummary(gPath.GetVelkoraCSVExportPath() + cCsvSummaryFile);
    ASSERT_TRUE(lSummary.open(QIODevice::ReadOnly));
    const QString lText = QString::fromUtf8(lSummary.readAll());
    // The table may name students by user name or by first name, so either spelling passes.
    EXPECT_TRUE(lText.contains("anna") || lText.contains("Anna"));
    EXPECT_TRUE(lText.contains("ben") || lText.contains("Ben"));
    lPanel.ReturnPanel();
}

TEST_F(UsersResults, AStudentWhoHasGoneIsNamedAndTheOthersStillGetTheirResults)
{
    fModel.TakeSettings({}, LoginUser()->EnrolledClasses);
    // Ben must be in the model's list before he is deleted, or the model would never ask for him.
    fModel.FilterUsers();
    // The service forgets ben between the list and the results.
    fService.Server().WithStore([](server::tStore& aStore) { aStore.Run("DELETE FROM users WHERE name = 'ben'"); });
    // One student who fails is enough for false, even if the others were fetched.
    EXPECT_FALSE(fModel.UpdateUsers(0, false));
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), testing::HasSubstr("Failing user: ben"));
}

TEST_F(UsersResults, AStudentWhoseNameTheServiceMangesHoldsBackNobodyElse)
{
    // Older data may hold a name with a carriage return, which the service reads back as a line feed.
    fService.AddUsers({"school, odd, student, Odd, One, Choir"});
    fService.Server().WithStore(
        [](server::tStore& aStore) { aStore.Run("UPDATE users SET name = ? WHERE name = 'odd'", QString("o\rdd")); });
    // Fetched again after the rename, so that the cache holds the name as the service now gives
    // it.
    ASSERT_TRUE(gCloudSync->DownloadAllUsersSync());
    fModel.TakeSettings({}, LoginUser()->EnrolledClasses);
    fModel.FilterUsers();
    ASSERT_EQ(Names().size(), 3);

    // And so it stays, the next time too.
    for (int lTry = 0; lTry < 2; ++lTry) {
        test::Advance(1000);
        EXPECT_FALSE(fModel.UpdateUsers(0, false));
        // The line feed is shown as the escape \x0a, so the message stays on one line: "o", the
        // escape, then "dd".
        EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), testing::HasSubstr("Failing user: o\\x0add"));
        ASSERT_TRUE(CourseRoot()) << "nobody's results came";
        fModel.SelectRoot(CourseRoot());
        // Anna and ben are looked up by name in the cache, so their places in the list beside the
        // odd name don't matter.
        EXPECT_EQ(fModel.Values(*gCloudCacheUsers->FindUsername("anna")).Attempts.left(1), "3");
        EXPECT_EQ(fModel.Values(*gCloudCacheUsers->FindUsername("ben")).Attempts.left(1), "1");
    }
}

TEST_F(UsersResults, AStudentWhoseResultsAreTooLargeToReadIsNamedAndTheOthersAreShownOnline)
{
    // anna has stored more than one reply may carry, and ben is asked for with her.
    fService.Server().WithStore([](server::tStore& aStore) {
        // The blob alone has 300,000 bytes, above the limit of 200,000 set below. The row takes
        // the highest change mark in the table, so it does not count as older than the results
        // already there.
        aStore.Run("INSERT INTO results (user, localtime, version, assigned, data, changed) SELECT id, 1, '2.1', 0, "
                   "randomblob(300000), (SELECT MAX(changed) FROM results) FROM users WHERE name = 'anna'");
    });
    gCloudSync->WebConnector().MaxReplySize = 200'000;
    fModel.TakeSettings({}, LoginUser()->EnrolledClasses);
    fModel.FilterUsers();

    // And so it stays, at every visit.
    for (int lTry = 0; lTry < 2; ++lTry) {
        test::Advance(1000);
        EXPECT_FALSE(fModel.UpdateUsers(0, false));
        const QStringList lMessages = test::User().TakeMessages();
        // Exactly one message has to hold the heading, the student's name and the reason; separate
        // messages would fail here.
        EXPECT_EQ(lMessages.size(), 1);
        const std::string lShown = lMessages.join('\n').toStdString();
        EXPECT_THAT(lShown, testing::HasSubstr(Text(text::CloudResultsNotFetched).toStdString()));
        EXPECT_THAT(lShown, testing::HasSubstr("Failing user: anna"));
        EXPECT_THAT(lShown, testing::HasSubstr(Text(text::CloudReplyTooLarge, 0).toStdString()));
        // A reply that is too large must not be taken for a lost connection: the text about an
        // unreachable service stays out, and the teacher stays logged in online.
        EXPECT_THAT(lShown, testing::Not(testing::HasSubstr(Text(text::CloudUnreachable).toStdString())));
        EXPECT_EQ(LoginUser()->UserAuthentication, tUserAuthentication::uaCloudOnline);
        ASSERT_TRUE(CourseRoot()) << "nobody's results came";
        fModel.SelectRoot(CourseRoot());
        EXPECT_EQ(fModel.Values(*gCloudCacheUsers->FindUsername("ben")).Attempts.left(1), "1");
    }
}

// Follows one long visit to the screen, where later steps build on earlier ones: the sorting, the
// chosen course and lesson and the replaced event all carry over.
TEST_F(UsersResults, TheScreenListsTheClassWithItsStatisticsAndOpensAStudentOnADoubleClick)
{
    Window().resize(972, 643);
    Window().show();
    Window().ShowUsersResultsOnClick();
    tUsersResultsFrame* lFrame = tUsersResultsFrame::Instance();
    ASSERT_NE(lFrame, nullptr);
    EXPECT_TRUE(lFrame->MainPanel().isVisible());
    lFrame->Model().IsOnline = [] { return true; };
    Window().ShowUsersResultsOnClick();
    test::Advance(20);
    Window().FinishAnimations();
    lFrame->MainPanel().findChild<tCtrlSkinBtn*>("SkinButton_Refresh")->OnClick();
    tListBox& lList = lFrame->ListBoxUsers();
    // The header, anna, ben and the statistics.
    ASSERT_EQ(lList.Count(), 4);
    // Joins the text fields of a row so that a check need not know which column holds a text. The
    // cast to a reference throws if a row is of another type.
    const auto lTexts = [&](int aRow) {
        QStringList lAll;
        for (const tItemTextField& lField : dynamic_cast<tCustomListBoxItem&>(lList.Item(aRow)).TextFields)
            lAll << lField.Text;
        return lAll.join('|');
    };
    EXPECT_THAT(lTexts(1).toStdString(), testing::HasSubstr("anna"));
    EXPECT_THAT(lTexts(3).toStdString(), testing::HasSubstr("Average"));
    EXPECT_THAT(lTexts(3).toStdString(), testing::HasSubstr("Median"));

    // A click on a column's header sorts by it, and a second one the other way round.
    tListBoxColumns& lColumns = dynamic_cast<tCustomListBoxItem&>(lList.Item(0)).Columns();
    // Setting the same column twice turns the order round: ascending first, with ben's 30 on top,
    // then descending, with anna's 63.
    for (const char* lFirst : {"ben", "anna"}) {
        lColumns.SetSortingColumnID(Ordinal(uclScoreAll));
        test::Advance(20);
        test::Settle();
        EXPECT_THAT(lTexts(1).toStdString(), testing::HasSubstr(lFirst));
    }

    // All results are shown by date: a custom range shows its two dates.
    tCtrlComboBox& lRoots = lFrame->ComboBoxRootElements();
    for (int lIndex = 0; lIndex < lRoots.ItemCount(); ++lIndex)
        if (lFrame->Model().RootChoices()[static_cast<std::size_t>(lIndex)].Root
            == Root(tResultContentType::rctAllResults))
            lRoots.SetItemIndex(lIndex);
    ASSERT_TRUE(lFrame->ComboBoxDateRange().isVisible());
    EXPECT_FALSE(lFrame->DateEditFrom().isVisible()) << "all time needs no dates";
    tCtrlComboBox& lRange = lFrame->ComboBoxDateRange();
    // Matches by ID, so the order of the entries doesn't matter. A missing ID selects nothing, and
    // the check after the call then fails.
    const auto lChoose = [&](int aID) {
        for (int lIndex = 0; lIndex < lRange.ItemCount(); ++lIndex)
            if (lRange.GetItem(lIndex).ID == aID)
                lRange.SetItemIndex(lIndex);
    };
    lChoose(tVMUsersResults::cCustomDateRange);
    EXPECT_TRUE(lFrame->DateEditFrom().isVisible());
    EXPECT_TRUE(lFrame->Model().Filter().UsesCustomDateRange());
    lChoose(tFilterSettings::cAllTime);
    EXPECT_FALSE(lFrame->DateEditTo().isVisible());

    // The course, and in it its first lesson, which gives the question columns.
    for (int lIndex = 0; lIndex < lRoots.ItemCount(); ++lIndex)
        if (lRoots.GetItem(lIndex).Text == "Old course")
            lRoots.SetItemIndex(lIndex);
    QTreeWidget& lTree = lFrame->TreeViewLesson();
    ASSERT_TRUE(lTree.isVisible());
    QTreeWidgetItem* lLesson = lTree.topLevelItem(0);
    while (lLesson->childCount() > 0)
        lLesson = lLesson->child(0);
    // Changing the current item makes the tree send its signal, which the screen answers as it
    // would a click.
    lTree.setCurrentItem(lLesson);
    // Half of the answers were right for both students, so row 1 shows this figure whoever stands
    // on it.
    EXPECT_THAT(lTexts(1).toStdString(), testing::HasSubstr("50 %"));
    EXPECT_THAT(lFrame->ShowingResultsFor().text().toStdString(), testing::HasSubstr("Step 1"));
    Picture("users-results");

    lFrame->MainPanel().findChild<tCtrlSkinBtnIcon*>("SkinButton_Help")->OnClick();
    EXPECT_EQ(Window().VMMain().Showing(tWindowShowingCategory::wscOverlay), tWindowShowing::wsHelpOverlay);

    // The right button offers the row's student; a double click opens one at once.
    std::vector<QString> lOpened;
    // Takes the place of the handler that opens the results, so the screen stays put while both
    // ways of opening are tried. The name is copied out because the request is only lent for the
    // call.
    lFrame->ShowUserDataEvent = [&](const tShowSpecificUserResults& aRequest) {
        lOpened.push_back(aRequest.User->CloudUsername());
    };
    lList.OnItemMouseDown(lList.Item(2), Qt::RightButton);
    EXPECT_EQ(lList.Selected(), &lList.Item(2));
    EXPECT_TRUE(lFrame->PopupMenuUser().isVisible());
    // The menu acts on the row the right button selected, row 2, while the double click below
    // names row 1. Two different names show that neither way falls back on a fixed student.
    lFrame->PopupMenuUser().actions().front()->trigger();
    lFrame->PopupMenuUser().hide();
    lList.OnItemDblClick(lList.Item(1));
    ASSERT_EQ(lOpened.size(), 2U);
    EXPECT_NE(lOpened[0], lOpened[1]);

    lFrame->ShowUserDataEvent = [](const tShowSpecificUserResults& aRequest) {
        tMainForm::Instance()->ShowResults(true, &aRequest);
    };
    lList.OnItemDblClick(lList.Item(1));
    test::Advance(20);
    Window().FinishAnimations();
    test::Settle();
    ASSERT_NE(tResultsFrame::Instance(), nullptr);
    EXPECT_TRUE(tResultsFrame::Instance()->MainPanel().isVisible());
}

TEST_F(UsersResults, ALogoutKeepsTheClassAndTheDatesAsHomeDoes)
{
    tUsersResultsFrame& lFrame = OpenScreen();
    ASSERT_TRUE(gSettings);
    const int lClass = LoginUser()->EnrolledClasses.EnrolledClasses.front();
    // Differs from the class the screen opens with, so finding it in the settings later proves
    // that it was stored.
    Choose(lFrame.ComboBoxClasses(), [](const tTextWithID& aItem) { return aItem.ID == cStudentsNotInClass; });
    // A change of class takes effect only after a short delay, so the clock has to move before the
    // model is asked.
    test::Advance(200);
    EXPECT_EQ(lFrame.Model().SelectedClassID(), cStudentsNotInClass);
    ChooseRoot(lFrame, tResultContentType::rctAllResults);
    const QDate lMarch1 = ToQDateTime(cMarch1).date();
    lFrame.DateEditFrom().setDate(lMarch1);
    lFrame.DateEditTo().setDate(lMarch1.addDays(1));
    ASSERT_TRUE(lFrame.Model().Filter().UsesCustomDateRange());

    tGUINotify::NotifyAll(tGUINotifyEventType::gnyBeforeLogOut);
    // A copy, so the checks below are not affected by what the screen stores later.
    const tTeacherViewSettings lStored = gSettings->D.TeacherView;
    EXPECT_EQ(lStored.SelectedClassID, cStudentsNotInClass);
    EXPECT_TRUE(lStored.UsesCustomDateRange);
    EXPECT_EQ(ToQDateTime(lStored.CustomFromDate).date(), lMarch1);
    EXPECT_EQ(ToQDateTime(lStored.CustomToDate).date(), lMarch1.addDays(1));

    // Home stores them too, and ends the subscription: a later logout leaves the settings alone.
    Choose(lFrame.ComboBoxClasses(), [&](const tTextWithID& aItem) { return aItem.ID == lClass; });
    test::Advance(200);
    lFrame.SkinButton_HomeClick();
    EXPECT_EQ(gSettings->D.TeacherView.SelectedClassID, lClass);
    // A marker that is neither of the two classes chosen before. Had the screen still been
    // listening, the logout would have overwritten it.
    gSettings->D.TeacherView.SelectedClassID = 12345;
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyBeforeLogOut);
    EXPECT_EQ(gSettings->D.TeacherView.SelectedClassID, 12345);
}

TEST_F(UsersResults, TheIndicatorTurnsWhileTheScreenWaitsAndARefreshThenDoesNothing)
{
    tUsersResultsFrame& lFrame = OpenScreen();
    tCtrlSkinBtn& lRefresh = *lFrame.MainPanel().findChild<tCtrlSkinBtn*>("SkinButton_Refresh");
    EXPECT_FALSE(lFrame.AniIndicatorUserUpdate().isVisible());
    EXPECT_TRUE(lRefresh.isVisible());
    // The model asks whether it is online while it fetches: that is where the screen waits.
    int lAsked = 0;
    bool lTurned = true;
    // Runs in the middle of a fetch. It skips calls made while the screen is not busy, and
    // otherwise notes the state of the indicator and tries two more refreshes. If Refresh did not
    // return at once while busy, it would come back into this lambda again and again.
    lFrame.Model().IsOnline = [&] {
        if (lFrame.IsBusy()) {
            ++lAsked;
            // Once false it stays false, so a single moment with the wrong buttons is enough to
            // fail.
            lTurned = lTurned && lFrame.AniIndicatorUserUpdate().isVisible() && !lRefresh.isVisible();
            lFrame.SkinButton_RefreshMouseUp(Qt::NoModifier);
            lFrame.Refresh(true);
        }
        return true;
    };
    lFrame.SkinButton_RefreshMouseUp(Qt::AltModifier);
    EXPECT_EQ(lAsked, 0) << "the refresh follows the click a moment later";
    test::Advance(150);
    test::Settle();
    // Without this check lTurned would pass untouched if the model had never asked.
    ASSERT_GT(lAsked, 0);
    EXPECT_TRUE(lTurned);
    const int lAfterRefresh = lAsked;
    // Longer than the 150 that started the first refresh, so one put off by the click during the
    // wait would have run by now.
    test::Advance(500);
    test::Settle();
    EXPECT_EQ(lAsked, lAfterRefresh) << "a click during the wait started nothing";
    EXPECT_FALSE(lFrame.AniIndicatorUserUpdate().isVisible());
    EXPECT_TRUE(lRefresh.isVisible());
    EXPECT_FALSE(lFrame.IsBusy());
    EXPECT_EQ(lFrame.ListBoxUsers().Count(), 4) << "the header, anna, ben and the statistics";

    lFrame.Model().IsOnline = [] { return false; };
    lFrame.Refresh(false);
    EXPECT_FALSE(lRefresh.isVisible()) << "offline there is nothing to fetch";
    EXPECT_THAT(lFrame.MainPanel().findChild<QLabel*>("Label_Title")->text().toStdString(),
                testing::HasSubstr("[OFFLINE]"));
}

TEST_F(UsersResults, WideRowsScrollSidewaysUntilTheWindowIsWideEnoughAndTheLessonsMakeRoom)
{
    tUsersResultsFrame& lFrame = OpenScreen();
    ChooseCourse(lFrame);
    tListBox& lList = lFrame.ListBoxUsers();
    // Rows have a fixed width above 0 only while the list is too narrow for the columns; 0 means
    // they take the width of the list and nothing scrolls.
    const auto lScrolls = [&] {
        test::Settle();
        return lList.ItemWidth() > 0 && lList.horizontalScrollBar()->maximum() > 0;
    };
    ASSERT_TRUE(lFrame.LessonsPanel().isVisible());
    EXPECT_TRUE(lScrolls()) << "at 972, beside the lessons";
    Window().resize(1900, 900);
    EXPECT_FALSE(lScrolls());
    EXPECT_EQ(lList.ItemWidth(), 0) << "the rows follow the list";
    Window().resize(972, 643);
    EXPECT_TRUE(lScrolls());
    // What the figures are of stays above them when the names take more room.
    QLabel& lShowing = lFrame.ShowingResultsFor();
    const int lShowingLeft = lShowing.x();
    // The label starts where the name column ends: at a width of 720 it moves to x = 720, and at
    // 260 it returns to its first place.
    dynamic_cast<tCustomListBoxItem&>(lList.Item(0)).Columns().SetColumnWidth(Ordinal(uclName), 720);
    EXPECT_EQ(lShowing.x(), 720);
    dynamic_cast<tCustomListBoxItem&>(lList.Item(0)).Columns().SetColumnWidth(Ordinal(uclName), 260);
    EXPECT_EQ(lShowing.x(), lShowingLeft);

    // Dragging the edge of the lessons makes them wider, but the students keep half of the width.
    QSplitter& lSplitter = lFrame.LessonsSplitter();
    // Handle 0 of a QSplitter is hidden; handle 1 lies between the first and the second widget,
    // here the students and the lessons.
    QWidget* lHandle = lSplitter.handle(1);
    const int lBefore = lFrame.LessonsPanel().width();
    const QPoint lGrip = lHandle->rect().center();
    QTest::mousePress(lHandle, Qt::LeftButton, {}, lGrip);
    // The lessons are on the right, so moving 80 to the left makes them 80 wider.
    QTest::mouseMove(lHandle, lGrip - QPoint(80, 0));
    QTest::mouseRelease(lHandle, Qt::LeftButton, {}, lGrip - QPoint(80, 0));
    EXPECT_EQ(lFrame.LessonsPanel().width(), lBefore + 80);
    // lGrip is in the handle's own coordinates, so it still hits the handle after the first drag
    // has moved it.
    QTest::mousePress(lHandle, Qt::LeftButton, {}, lGrip);
    // 600 would pass the middle of the 972 wide window, so the lessons have to stop at 486 or
    // less.
    QTest::mouseMove(lHandle, lGrip - QPoint(600, 0));
    QTest::mouseRelease(lHandle, Qt::LeftButton, {}, lGrip - QPoint(600, 0));
    EXPECT_LE(lFrame.LessonsPanel().width(), Window().width() / 2);
    Picture("users-results-lessons-wide");
}

TEST_F(UsersResults, TheHelpExplainsTheColumnsAndALanguageChangeRelabelsTheScreen)
{
    tUsersResultsFrame& lFrame = OpenScreen();
    ChooseCourse(lFrame);
    test::Settle();
    tInfoLayerFrame::CreateShow(lFrame.MainPanel(),
                                [](tWindowShowing, bool, tWindowShowingAction, const tNotifyEvent&) {});
    ASSERT_NE(tInfoLayerFrame::Instance(), nullptr);
    // Gathers the text IDs of the topics, so the checks depend on which ones are offered and not
    // on their order.
    std::set<int> lTexts;
    for (const tShowHelpData& lTopic : tInfoLayerFrame::Instance()->Topics().Items) {
        lTexts.insert(lTopic.HelpTopicData.ProgStringID);
        // A topic for a column that has scrolled out on the right would have its circle outside
        // the window.
        EXPECT_LT(lTopic.CircleCenter.x(), Window().width()) << lTopic.HelpTopicData.ProgStringID;
    }
    for (const int lText : {text::HelpResultsChoice, text::HelpResultsLessonTree, text::HelpRefreshClasses,
                            text::HelpColumnTrainingTime, text::HelpColumnAttempts, text::HelpColumnScoreAll})
        EXPECT_TRUE(lTexts.contains(lText)) << lText;
    EXPECT_FALSE(lTexts.contains(text::HelpColumnQuestions)) << "no lesson is chosen, so no question columns";
    Picture("users-results-help");
    tInfoLayerFrame::Instance()->HideInfoLayer();

    test::AllowReports("unsupported value of ExerciseSetting");
    const QString lFolder = gPath.GetTempFolder();
    // Each line of a language file is a text's ID, an equals sign and the text. The IDs are filled
    // in from the constants, so the file stays right if they are renumbered.
    test::WriteFile(lFolder + "Deutsch.lan", QString("%1=&Ergebnisse der Schüler\n%2=Schüler\n%3=Gesamte Zeit\n")
                                                 .arg(text::MenuStudentsResults)
                                                 .arg(text::StudentsOfClass)
                                                 .arg(text::AllTime)
                                                 .toUtf8());
    ASSERT_TRUE(gProgStr.LoadLanguage(lFolder, "Deutsch"));
    // The menu text serves as the title too, without the & that marks its shortcut key.
    EXPECT_EQ(lFrame.MainPanel().findChild<QLabel*>("Label_Title")->text(), "Ergebnisse der Schüler");
    EXPECT_EQ(lFrame.MainPanel().findChild<QLabel*>("Label_Students")->text(), "Schüler");
    EXPECT_EQ(lFrame.ComboBoxDateRange().GetItem(0).Text, "Gesamte Zeit");
    // Relabelling must not empty the list, as nothing is fetched again here to fill it.
    EXPECT_EQ(lFrame.ListBoxUsers().Count(), 4) << "the students stay listed";
}

} // namespace
} // namespace velkora
