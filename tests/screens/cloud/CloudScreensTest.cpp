/*
 * Drives the home screen, the login panel, the course list and the assignment manager in the main
 * window against a scripted cloud service. The fixture builds the cloud globals, and its sync
 * notes each login's outcome in a list that tests watch to learn when a login has ended. Many
 * tests send keys and clicks to the window itself, so that focus and covering layers count as they
 * do for a person. After an action a test lets requests, time and animations finish before it
 * checks. What a teacher publishes stays with the service while NewInstallation wipes the local
 * side, which is how a student on another computer is played.
 */
#include "controls/theme/Theme.h"
#include "courses/assignments/Assignments.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"
#include "screens/cloud/AssignmentManagerFrame.h"
#include "screens/cloud/CloudCourseList.h"
#include "screens/cloud/CloudLogin.h"
#include "screens/home/HomeScreenFrame.h"
#include "screens/home/VMHomeScreen.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/usersresults/UsersResultsFrame.h"
#include "users/results/ResultFile.h"
#include "users/settings/ClientSettings.h"
#include <QLineEdit>
#include <QTest>

#include "cloud/http/AsyncHTTP.h"
#include "cloud/sync/CloudSync.h"
#include "controls/buttons/SkinBtn.h"
#include "controls/lists/ListBox.h"
#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Notifications.h"
#include "screens/main/MainForm.h"
#include "screens/progress/ProgressFrame.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/cloud/ScriptedSite.h"
#include "support/cloud/Service.h"
#include "support/courses/Courses.h"
#include "support/screens/ScreensTest.h"
#include "support/users/UsersRig.h"
#include "users/people/CloudCacheUsers.h"
#include "users/people/LocalUsers.h"
#include "users/settings/UserSettings.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <QTimer>
#include <QWindow>
#include <set>

#include <atomic>

#include <mutex>

#include <gmock/gmock.h>

namespace velkora {
namespace {

/// The main window against the stand-in service, with the globals that the kernel would make.
class CloudScreens : public test::tScreensTest {
protected:
    CloudScreens()
    {
        // Made before the sync and the caches and released last in the destructor, so it exists
        // for as long as they do.
        gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();
        StartSync();
    }

    ~CloudScreens() override
    {
        // Takes the sync down before the caches. The fields, the service among them, are destroyed
        // after this body, so the service outlives its clients.
        gCloudSync.reset();
        gCloudCache.reset();
        gCloudCourseCache.reset();
        gAsyncHTTPManager.reset();
    }

    // Runs once for the fixture and again in NewInstallation, so it clears a running sync before
    // it builds the next.
    void StartSync()
    {
        gCloudSync.reset();
        // The old cache withdraws from the assignments before the new one serves them.
        gCloudCourseCache.reset();
        // make_unique builds the new cache before the assignment destroys the old one. The reset
        // above therefore cannot be left to the assignment.
        gCloudCourseCache = std::make_unique<tCloudCourseCache>();
        gCloudCache = std::make_unique<tCloudCache>();
        // The first callback appends each login's success to fLoginOutcomes, on which LogIn and
        // the tests wait. The second leaves nobody logged in.
        gCloudSync = std::make_unique<tCloudSync>(
            [this](tLoginUserSyncType, bool aSuccess) { fLoginOutcomes.push_back(aSuccess); },
            [](bool) { gLocalUsers->SetLoginUser(nullptr); });
    }

    /// Another computer: nothing of the first one's data is left.
    void NewInstallation()
    {
        // The sync goes first, so that it is not running while the folders under it are deleted.
        gCloudSync.reset();
        gLocalUsers->SetLoginUser(nullptr);
        // A folder is made again only if its removal succeeded; Qt counts a folder that does not
        // exist as removed.
        for (const QString& lFolder : {gPath.GetUsersFolder(), gPath.GetResultsFolder(), gPath.CloudCacheRootFolder()})
            QDir(lFolder).removeRecursively() && OSForceDirectoriesAll(lFolder);
        OSDeleteFile(gPath.GetUserIndexFile());
        // Follows the deletions, so that the restart meets empty folders and no user index.
        fUsers.Restart();
        // Assignments and classes are also held in memory, where deleting files does not reach
        // them.
        gAssignments->Clear();
        gClasses->Clear();
        StartSync();
    }

    // Logs in by hand with the password the service holds for the account, and returns whether
    // that login succeeded.
    bool LogIn(const QString& aAccount, const QString& aUsername)
    {
        // Waiting for the list to grow, not for it to be filled, also works for a second login in
        // the same test.
        const std::size_t lBefore = fLoginOutcomes.size();
        gCloudSync->SyncLoginUser(
            tLoginUserSyncData::CreateManualLogin(aAccount, aUsername, fService.Password(aAccount, aUsername)), true,
            false, "test");
        test::RunUntil([&] { return fLoginOutcomes.size() > lBefore; });
        test::FinishRequests();
        // back() on an empty vector is undefined, so the result is false if no outcome was ever
        // noted.
        return !fLoginOutcomes.empty() && fLoginOutcomes.back();
    }

    /// A course that the teacher has published, and the list open to manage the account's courses.
    tCloudCourseList& PublishAndList(const QString& aFileName)
    {
        // fSource keeps the path, because a test compares the downloaded file with this one.
        fSource = test::SaveCourse(*test::MakeCourse({2}), aFileName);
        EXPECT_TRUE(gCloudSync->PublishTutorSync(fSource));
        // Asks for the list after publishing, so that the new course is in it.
        gCloudSync->ListTutorsSync();
        return tCloudCourseList::CreateShow(*Window().centralWidget(), tCloudCourseListMode::clmManage,
                                            Window().WindowAction());
    }

    test::tScopedCourses fCourses;
    test::tUsersRig fUsers;
    test::tService fService;
    // One entry per finished login, true for success, in the order in which they ended.
    std::vector<bool> fLoginOutcomes;
    QString fSource;
};

TEST_F(CloudScreens, TheHomeScreensLoginTrimsTheEntriesLogsInOnReturnAndLogsOffWithoutThePassword)
{
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    lHome.Model().RefreshContents(true, false);
    lHome.Button_CloudLoginClick();
    tLoginFrame& lLogin = *tLoginFrame::Instance();
    EXPECT_TRUE(lHome.CloudPopup().isVisible());
    ASSERT_TRUE(lLogin.LayoutLogin().isVisible());
    // The blanks stand on both sides of the account, before the name and after the password, so
    // each field has to be trimmed for the login to succeed.
    lLogin.EditAccount().setText("  school ");
    lLogin.EditUsername().setText(" anna");
    lLogin.EditPassword().setText(fService.Password("school", "anna") + "  ");
    test::SavePicture(Window(), "screens/cloud-login");

    // Taken before the key press, so that an outcome that comes at once is not missed.
    const std::size_t lBefore = fLoginOutcomes.size();
    QTest::keyClick(&lLogin.EditPassword(), Qt::Key_Return);
    test::RunUntil([&] { return fLoginOutcomes.size() > lBefore; });
    test::FinishRequests();
    test::Settle();
    ASSERT_TRUE(LoginUser()->IsCloudUser());
    EXPECT_EQ(LoginUser()->CloudUsername(), "anna");
    EXPECT_FALSE(lHome.CloudPopup().isVisible());
    EXPECT_EQ(lHome.Model().GetCloudLoginStatus(), "anna");

    lHome.Button_CloudLoginClick();
    ASSERT_TRUE(lLogin.LayoutLogoff().isVisible());
    test::SavePicture(Window(), "screens/cloud-logged-in");
    lLogin.Button_LogoffClick();
    EXPECT_FALSE(LoginUser()->IsCloudUser());
    // Logging off keeps the name as the default for the next login but drops the password.
    EXPECT_EQ(gClientSettings->CloudDefaultUsername(), "anna");
    EXPECT_TRUE(gClientSettings->CloudDefaultPassword().isEmpty());
}

TEST_F(CloudScreens, EscapeLeavesTheLoginPanelAsItsBackButtonDoesFromItsFieldsAndItsButtons)
{
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    lHome.Model().RefreshContents(true, false);
    test::ShowActive(Window());
    // An entry field, the password field and a button stand for the places from which Escape may
    // come. Each round opens the panel anew, since the one before closed it.
    for (const char* lFrom : {"Edit_CloudAccount", "Edit_CloudPassword", "Button_Login"}) {
        lHome.Button_CloudLoginClick();
        test::Settle();
        tLoginFrame& lLogin = *tLoginFrame::Instance();
        ASSERT_TRUE(lHome.CloudPopup().isVisible()) << lFrom;
        auto* lTarget = lLogin.LayoutLogin().findChild<QWidget*>(lFrom);
        ASSERT_TRUE(lTarget) << lFrom;
        lTarget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lTarget, Qt::Key_Escape);
        test::Settle();
        EXPECT_FALSE(lHome.CloudPopup().isVisible()) << lFrom;
        // Escape on the login button must not count as pressing it.
        EXPECT_TRUE(fLoginOutcomes.empty()) << "nothing logs in";
    }
}

TEST_F(CloudScreens, TheLoggedInPanelTakesTheKeyboardSoThatEscapeClosesIt)
{
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    // With a user logged in, the panel shows its log-off layout, which has no entry field to
    // receive the keyboard.
    ASSERT_TRUE(LogIn("school", "anna"));
    test::ShowActive(Window());
    lHome.Button_CloudLoginClick();
    test::Settle();
    tLoginFrame& lLogin = *tLoginFrame::Instance();
    ASSERT_TRUE(lLogin.LayoutLogoff().isVisible());
    QWidget* lFocus = QApplication::focusWidget();
    ASSERT_TRUE(lFocus);
    // isAncestorOf is false for the widget itself, so the layout having the focus needs its own
    // comparison.
    EXPECT_TRUE(lLogin.LayoutLogoff().isAncestorOf(lFocus) || lFocus == &lLogin.LayoutLogoff())
        << "not the screen beneath";
    QTest::keyClick(lFocus, Qt::Key_Escape);
    test::Settle();
    EXPECT_FALSE(lHome.CloudPopup().isVisible());
    EXPECT_TRUE(LoginUser()) << "Escape logs nobody out";
}

// The text beside the cloud icon, "Log in" or the user's name, is the icon's caption and opens the panel as it does.
TEST_F(CloudScreens, TheTextBesideTheCloudIconOpensTheLoginPanelAsTheIconDoes)
{
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    lHome.Model().RefreshContents(true, false);
    test::ShowActive(Window());
    auto& lCaption = *lHome.findChild<QLabel*>("Label_CloudLogin");
    // The click goes to the window at the caption's position, and Qt finds the widget there. A
    // label that is covered or lets no click through would not react.
    const auto lClickCaption = [&] {
        QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {},
                          lCaption.mapTo(&Window(), lCaption.rect().center()));
        test::Settle();
    };
    ASSERT_EQ(lCaption.text(), Text(text::CloudLogIn));
    lClickCaption();
    ASSERT_TRUE(lHome.CloudPopup().isVisible());
    tLoginFrame& lLogin = *tLoginFrame::Instance();
    ASSERT_TRUE(lLogin.LayoutLogin().isVisible());
    lLogin.EditAccount().setText("school");
    lLogin.EditUsername().setText("anna");
    lLogin.EditPassword().setText(fService.Password("school", "anna"));
    lLogin.Button_LoginClick();
    // No login came before in this test, so a list that is no longer empty is enough.
    test::RunUntil([&] { return !fLoginOutcomes.empty(); });
    test::FinishRequests();
    test::Settle();
    ASSERT_FALSE(lHome.CloudPopup().isVisible());
    ASSERT_EQ(lCaption.text(), "anna");
    // The same click now finds a user logged in and has to lead to the log-off layout.
    lClickCaption();
    EXPECT_TRUE(lHome.CloudPopup().isVisible());
    EXPECT_TRUE(tLoginFrame::Instance()->LayoutLogoff().isVisible());
}

// The state beside the cloud icon follows the cloud's, whoever logs in or out and wherever, also when nobody was
// logged in as the home screen last showed: a login that a course download or the results ask for, going offline.
TEST_F(CloudScreens, TheCloudIconFollowsALoginMadeElsewhereAfterTheHomeScreenShowedWithNobodyLoggedIn)
{
    using enum tUserAuthentication;
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    auto& lCaption = *lHome.findChild<QLabel*>("Label_CloudLogin");
    auto& lIcon = *lHome.findChild<QPushButton*>("Button_CloudLogin");
    // The state shows only in the icon's picture, so the test compares renderings of one fixed
    // size.
    const auto lIconImage = [&] { return lIcon.icon().pixmap(44, 44).toImage(); };
    // The screen has to show once with nobody logged in, since that is the starting point from
    // which it must follow a later login.
    gLocalUsers->SetLoginUser(nullptr);
    lHome.Model().SetVisible(true);
    ASSERT_EQ(lCaption.text(), Text(text::CloudLogIn));
    const QImage lLoggedOut = lIconImage();
    // Logs a local user in after the home screen has shown, without telling the screen's model
    // from here.
    gLocalUsers->PerformLocalAutoLogin();

    ASSERT_TRUE(LogIn("school", "anna"));
    test::Settle();
    EXPECT_EQ(lCaption.text(), "anna");
    const QImage lOnline = lIconImage();
    EXPECT_NE(lOnline, lLoggedOut);
    // Changes the state directly; the service keeps running. The three states need three different
    // pictures, so offline is compared with both others.
    gCloudSync->UpdateOnlineStatus(uaCloudOffline);
    EXPECT_NE(lIconImage(), lOnline) << "offline shows as such";
    EXPECT_NE(lIconImage(), lLoggedOut);
    EXPECT_EQ(lCaption.text(), "anna");
}

// From the start, with the keyboard on the courses, the cloud icon at the top left is reached as the page reads,
// just before them, and Space and Return press it as a click does; the list keeps its own keys, and the icon shows
// that it has the keyboard by its frame.
TEST_F(CloudScreens, TabFromTheCoursesReachesTheCloudIconWhoseSpaceOrReturnOpensTheLoginPanel)
{
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    lHome.Model().RefreshContents(true, false);
    test::ShowActive(Window());
    tListBox& lList = lHome.ListBoxTrainingMode();
    auto& lIcon = *lHome.findChild<QPushButton*>("Button_CloudLogin");
    // Keys go to the window and not to a chosen widget, so they land wherever the focus really is.
    const auto lPress = [&](Qt::Key aKey) {
        QTest::keyClick(Window().windowHandle(), aKey);
        test::Settle();
    };
    // The top of the icon's ring, where its frame is drawn.
    const auto lRing = [&] { return lIcon.grab().toImage().pixelColor(lIcon.width() / 2, 1); };
    ASSERT_EQ(QApplication::focusWidget(), &lList) << "the keyboard starts on the courses";
    const QColor lRingAtRest = lRing();

    // Each round goes list, icon, panel, icon, list, so the second key starts from the same place
    // as the first.
    for (const Qt::Key lKey : {Qt::Key_Space, Qt::Key_Return}) {
        lPress(Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), &lIcon) << lKey;
        // rgb() leaves the transparency out, so the colour alone is compared.
        EXPECT_EQ(lRing().rgb(), QColor(color::cAccent).rgb()) << "its frame shows where the keyboard is";
        test::SavePicture(Window(), "screens/home-cloud-icon-focused");
        lPress(lKey);
        ASSERT_TRUE(lHome.CloudPopup().isVisible()) << lKey;
        ASSERT_TRUE(tLoginFrame::Instance()->LayoutLogin().isVisible());
        EXPECT_TRUE(lHome.CloudPopup().isAncestorOf(QApplication::focusWidget())) << "the panel has the keyboard";
        lPress(Qt::Key_Escape);
        ASSERT_FALSE(lHome.CloudPopup().isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &lIcon) << "back where it was";
        lPress(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &lList) << lKey;
    }
    // Without the focus the ring must return to the colour noted at the start.
    lIcon.clearFocus();
    EXPECT_EQ(lRing(), lRingAtRest);

    // More courses below the list and the round buttons at the foot of the page follow, so that the results, which
    // no menu opens, are reached too, and round to the icon.
    lList.setFocus(Qt::TabFocusReason);
    // Starting from the list, five Tabs visit these in turn; a sixth comes back to the list.
    for (const char* lName :
         {"SkinButton_MoreCourses", "Button_Settings", "Button_Results", "Button_Help", "Button_CloudLogin"}) {
        lPress(Qt::Key_Tab);
        ASSERT_TRUE(QApplication::focusWidget()) << lName;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), lName);
    }
    lPress(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &lList) << "and round to the courses";
    // Backwards from the list come the icon, the help and then the results.
    for (int lStep = 0; lStep < 3; ++lStep)
        lPress(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "Button_Results");
    lPress(Qt::Key_Return);
    EXPECT_EQ(Window().GetWindowShowing(), tWindowShowing::wsResults);
    // Returns to the home screen, which the rest of the test needs.
    Window().ShowResults(false, nullptr);
    test::Settle();

    // The list's keys stay its own: the arrows choose a course and Return opens it.
    lList.setFocus(Qt::TabFocusReason);
    lPress(Qt::Key_Down);
    ASSERT_TRUE(lList.Selected());
    EXPECT_EQ(QApplication::focusWidget(), &lList);
    lPress(Qt::Key_Return);
    // Leaving the step lsTrainingMode shows that Return opened the chosen course, and the closed
    // panel shows that it did not press the icon.
    EXPECT_NE(lHome.LessonSelectionStep(), tHomeScreenFrame::tLessonSelectionStep::lsTrainingMode);
    EXPECT_FALSE(lHome.CloudPopup().isVisible());
    EXPECT_TRUE(fLoginOutcomes.empty()) << "nothing logs in";
}

TEST_F(CloudScreens, TabGoesRoundTheLoginPanelAndNotToTheScreenBeneathItsDimming)
{
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    lHome.Model().RefreshContents(true, false);
    test::ShowActive(Window());
    // Goes through the panel twice, first with its login layout and then, after LogIn, with its
    // log-off layout.
    for (const bool lLoggedIn : {false, true}) {
        if (lLoggedIn) {
            ASSERT_TRUE(LogIn("school", "anna"));
        }
        lHome.Button_CloudLoginClick();
        test::Settle();
        ASSERT_TRUE(lHome.CloudPopup().isVisible());
        std::set<QString> lReached;
        for (int lTab = 0; lTab < 24; ++lTab) {
            // Of the first twelve keys, numbers 0, 3, 6 and 9 go backwards, and the last twelve
            // all go forwards. The focus thus passes the panel's ends in a mixed order, and one
            // step onto the screen beneath fails at once.
            QTest::keyClick(Window().windowHandle(), lTab < 12 && lTab % 3 == 0 ? Qt::Key_Backtab : Qt::Key_Tab);
            ASSERT_TRUE(lHome.CloudPopup().isAncestorOf(QApplication::focusWidget())) << lLoggedIn << ' ' << lTab;
            // The names collected here show afterwards that the drawn buttons were reached, not
            // just that the focus stayed inside.
            lReached.insert(QApplication::focusWidget()->objectName());
        }
        // Its drawn buttons among them: back at the top, and the link to more information at the foot. (A school's
        // student has no link to a personal account's pages.)
        if (!lLoggedIn) {
            for (const char* lDrawn : {"SkinButton_Back", "SkinButton_MoreInfo"})
                EXPECT_TRUE(lReached.contains(lDrawn)) << lDrawn;
        }
        QTest::keyClick(Window().windowHandle(), Qt::Key_Escape);
        test::Settle();
        EXPECT_FALSE(lHome.CloudPopup().isVisible());
    }
}

// The panel lies over the home screen and keeps its help: F1 rings the screen and closes the rings again. The
// preferences serve every layer: their key opens them over the panel, as their menu item does by the pointer.
TEST_F(CloudScreens, F1OverTheLoginPanelShowsTheHomeScreensHelpAndThePreferencesKeyOpensThem)
{
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    lHome.Model().RefreshContents(true, false);
    test::ShowActive(Window());
    lHome.Button_CloudLoginClick();
    test::Settle();
    ASSERT_TRUE(lHome.CloudPopup().isVisible());
    // Remembered so that the focus can be compared with this very field after each layer has
    // closed.
    QWidget* lField = QApplication::focusWidget();
    ASSERT_TRUE(lHome.CloudPopup().isAncestorOf(lField));

    QTest::keyClick(Window().windowHandle(), Qt::Key_F1);
    ASSERT_TRUE(tInfoLayerFrame::IsShown());
    // The help must have topics to show, not merely be open.
    EXPECT_FALSE(tInfoLayerFrame::Instance()->Topics().Items.empty());
    QTest::keyClick(Window().windowHandle(), Qt::Key_F1);
    EXPECT_FALSE(tInfoLayerFrame::IsShown());
    EXPECT_EQ(QApplication::focusWidget(), lField) << "the keyboard is back in the panel";

    QTest::keyClick(Window().windowHandle(), Qt::Key_Comma, Qt::ControlModifier);
    // The preferences come in with an animation; finishing it first makes the window's state final
    // before it is read.
    Window().FinishAnimations();
    test::Settle();
    EXPECT_EQ(Window().GetWindowShowing(), tWindowShowing::wsPreferences);
    Window().ShowPreferences(false, 101);
    Window().FinishAnimations();
    test::Settle();
    // Closing the preferences must uncover the panel, not close it along with them.
    EXPECT_TRUE(lHome.CloudPopup().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), lField) << "the keyboard is back in the panel";
}

// While the login waits for a busy service, the panel beneath takes nothing that a person sends the window: a blank
// goes into no field, Return starts no second login, Escape closes nothing and a click presses nothing; the login then
// ends as it would have.
TEST_F(CloudScreens, WhileTheLoginWaitsForABusyServiceThePanelBeneathTakesNoInput)
{
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    lHome.Model().RefreshContents(true, false);
    test::ShowActive(Window());
    lHome.Button_CloudLoginClick();
    test::Settle();
    tLoginFrame& lLogin = *tLoginFrame::Instance();
    const QString lPassword = fService.Password("school", "anna");
    lLogin.EditAccount().setText("school");
    lLogin.EditUsername().setText("anna");
    lLogin.EditPassword().setText(lPassword);
    lLogin.EditPassword().setFocus();
    // Atomic, because the service's callback and the test both use these two.
    std::atomic<int> lAsked = 0;
    std::atomic<bool> lBusy = true;
    fService.Server().OnArrived = [&](QByteArrayView aRequest) {
        // Requests other than getuser pass at once. For getuser the comma operator first counts
        // the request and then yields !lBusy, so it is held off for as long as lBusy is true.
        return !aRequest.contains("method=\"getuser\"") || (++lAsked, !lBusy);
    };

    QWindow* lWindow = Window().windowHandle();
    QTest::keyClick(lWindow, Qt::Key_Return);
    // The keys below mean something only once the login is seen to be waiting.
    test::RunUntil([] { return tProgressFrame::Instance().CurrentText() == Text(text::CloudBusy); });
    ASSERT_TRUE(tProgressFrame::Instance().MainRectangle().isVisible());
    test::SavePicture(Window(), "screens/cloud-login-busy");
    // Each key would do something in the panel: type a blank, log in again, close it or move its
    // focus.
    for (const Qt::Key lKey : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab})
        QTest::keyClick(lWindow, lKey);
    auto& lButton = *lLogin.LayoutLogin().findChild<QPushButton*>("Button_Login");
    // Sent to the window at the button's position, so the layer above gets the chance to catch it.
    QTest::mouseClick(lWindow, Qt::LeftButton, {}, lButton.mapTo(&Window(), lButton.rect().center()));
    test::Settle();
    EXPECT_EQ(lLogin.EditPassword().text(), lPassword);
    EXPECT_TRUE(lHome.CloudPopup().isVisible());
    // One getuser request so far: neither Return nor the click started another login.
    EXPECT_EQ(lAsked, 1);
    EXPECT_TRUE(fLoginOutcomes.empty());
    EXPECT_EQ(QApplication::focusWidget(), &tProgressFrame::Instance().CancelButton()) << "Tab goes to Skip";

    // From here on getuser is let through. The login has to recover by itself, as nothing is
    // pressed again.
    lBusy = false;
    QTimer lClock;
    QObject::connect(&lClock, &QTimer::timeout, [] {
        // A request that is pending while none runs is waiting for its time to come. Moving the
        // test's clock on by 1000 makes it due without a real wait; the timer looks every 5
        // milliseconds.
        if (gAsyncHTTPManager->RequestCountPending() > 0 && gAsyncHTTPManager->RequestCountRunning() == 0)
            test::Advance(1000);
    });
    lClock.start(5);
    test::RunUntil([&] { return !fLoginOutcomes.empty(); });
    test::FinishRequests();
    test::Settle();
    // The callback refers to local variables, so it is taken away before they go out of scope.
    fService.Server().OnArrived = nullptr;
    // The first request, which met the busy service, and the one repeated afterwards.
    EXPECT_EQ(lAsked, 2);
    EXPECT_TRUE(fLoginOutcomes.back());
    EXPECT_EQ(LoginUser()->CloudUsername(), "anna");
    EXPECT_FALSE(lHome.CloudPopup().isVisible());
}

TEST_F(CloudScreens, TheLoginPanelTakesAnOfflineUserOnlineAndRefreshesAnOnlineOne)
{
    using enum tUserAuthentication;
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    ASSERT_TRUE(LogIn("school", "anna"));
    // Leaves the cloud user and goes back to the local one, so that the next login starts afresh,
    // this time without the service.
    gLocalUsers->SetLoginUser(nullptr);
    gLocalUsers->PerformLocalAutoLogin();
    fService.Server().Stop();
    // Set before the login, because the question comes up while LogIn is still waiting.
    test::User().Answers = {mrYes}; // work offline
    ASSERT_TRUE(LogIn("school", "anna"));
    ASSERT_EQ(LoginUser()->UserAuthentication, uaCloudOffline);
    // Drops the messages of going offline, so that the check for none at the end covers only what
    // follows.
    test::User().TakeMessages();
    // Two results wait for the service, counted in words.
    for (const auto& [lWhen, lPending] : {std::pair{45001.25, "1 result is waiting to be uploaded."},
                                          {45001.5, "2 results are waiting to be uploaded."}}) {
        // The two rounds differ in the time alone, and the second text counts 2, so the results
        // are kept as separate ones.
        tResultInfo lResult;
        lResult.InitCourseResult(42, 0, 0, 10, "Course", "Module", "Lesson");
        lResult.SetDateTime(lWhen);
        lResult.SetUserID(LoginUser()->UserID());
        // This option marks the result as one still to be uploaded, which is what the pending text
        // counts.
        lResult.SetOption(tResultOption::roDoUpload, true);
        ASSERT_TRUE(tResultFileList(LoginUser()->ResultsFileName()).SaveResult(lResult));
        QString lText;
        // A new model for each round has to find the count in the stored results.
        EXPECT_TRUE(tVMCloudLogin({}).GetResultsPending(lText));
        EXPECT_EQ(lText, lPending);
    }

    lHome.Button_CloudLoginClick();
    tLoginFrame& lLogin = *tLoginFrame::Instance();
    ASSERT_TRUE(lLogin.LayoutLogoff().isVisible());
    // Going online and refreshing exclude each other: an offline user is offered the first and an
    // online user the second.
    EXPECT_TRUE(lLogin.ButtonGoOnline().isVisible());
    EXPECT_FALSE(lLogin.ButtonRefreshUser().isVisible());
    EXPECT_THAT(lLogin.LabelLoggedInAs().text().toStdString(),
                testing::HasSubstr(Text(text::CloudOffline).toUpper().toStdString()));
    EXPECT_EQ(lLogin.LabelSyncStatus().text(), Text(text::ResultsPending, 2));
    EXPECT_EQ(lLogin.LabelSyncStatus().palette().color(QPalette::WindowText).rgba(), color::cWrong);
    test::SavePicture(Window(), "screens/cloud-offline");

    // The service has to answer again before the button is pressed.
    fService.Server().Start();
    lLogin.ButtonGoOnline().click();
    // Waits for the user's state and not for a new outcome, as it is the state that the panel
    // reports.
    test::RunUntil([] { return LoginUser()->UserAuthentication == uaCloudOnline; });
    test::FinishRequests();
    test::Settle();
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
    EXPECT_FALSE(lHome.CloudPopup().isVisible()) << "the panel closes once online";
    // Both results stored above went up as part of going online.
    EXPECT_EQ(gCloudSync->CountResultsToUpload(), 0);

    lHome.Button_CloudLoginClick();
    EXPECT_FALSE(lLogin.ButtonGoOnline().isVisible());
    ASSERT_TRUE(lLogin.ButtonRefreshUser().isVisible());
    EXPECT_EQ(lLogin.LabelSyncStatus().text(), Text(text::ResultsUploaded));
    // Counts answers to show that refreshing really asks the service; returning true lets each
    // answer go out.
    std::atomic<int> lRequests = 0;
    fService.Server().OnAnswered = [&](QByteArrayView) {
        ++lRequests;
        return true;
    };
    const std::size_t lBefore = fLoginOutcomes.size();
    lLogin.ButtonRefreshUser().click();
    test::RunUntil([&] { return fLoginOutcomes.size() > lBefore; });
    test::FinishRequests();
    test::Settle();
    // The callback counts in a local variable, so it is removed as soon as the requests have
    // finished.
    fService.Server().OnAnswered = {};
    EXPECT_GT(lRequests, 0) << "the user is fetched anew";
    EXPECT_TRUE(fLoginOutcomes.back());
    EXPECT_TRUE(lHome.CloudPopup().isVisible()) << "refreshing leaves the panel open";
    EXPECT_EQ(LoginUser()->UserAuthentication, uaCloudOnline);
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(CloudScreens, SavingAPublishedCourseCopiesItOnlyAfterItsDownload)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    tCloudCourseList& lList = PublishAndList("Scales.tut");
    // Lets timed work and animations end before the picture is taken.
    test::Advance(500);
    Window().FinishAnimations();
    test::SavePicture(Window(), "screens/cloud-course-list");

    // A course that the service no longer has, of which an old copy lies in the cache.
    gCloudCourseCache->OnlineList().AddCourse("Old.tut", "Old course", "A. Teacher", 4711, -1);
    test::WriteFile(gPath.AddCloudCachePath("Old.tut", "test"), test::ReadFile(fSource));
    lList.FillList();
    // In the test's own home: the shared temporary folder may hold another run's copy.
    const QString lTarget = QDir::homePath() + "/Saved.tut";
    const QString lOldTarget = QDir::homePath() + "/SavedOld.tut";
    // Answers the file dialog in advance, since the click below opens it.
    test::User().ChosenFiles = {{lOldTarget}};
    lList.SelectFileName("Old.tut");
    test::AllowReports("Old.tut");
    lList.Button_DownloadClick();
    EXPECT_FALSE(OSFileExists(lOldTarget));

    // Takes away what the failed download said, so that the last check speaks for the second
    // download alone.
    test::User().TakeMessages();
    test::User().ChosenFiles = {{lTarget}};
    lList.SelectFileName("Scales.tut");
    lList.Button_DownloadClick();
    // The saved file must have the same content as the one that was published.
    EXPECT_EQ(test::ReadFile(lTarget), test::ReadFile(fSource));
    EXPECT_THAT(test::User().TakeMessages(), testing::IsEmpty());
}

TEST_F(CloudScreens, ACourseNameThatLeadsOutOfTheCacheIsRefusedBeforeAnythingIsAsked)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    tCloudCourseList& lList = PublishAndList("Scales.tut");
    // Put straight into the online list, as if the service had sent it; the path would lead two
    // folders up from the cache.
    gCloudCourseCache->OnlineList().AddCourse("../../Users/Evil.tut", "Evil", "Someone", 666, -1);
    lList.FillList();
    lList.SelectFileName("../../Users/Evil.tut");
    // An unchanged count shows that the name was refused before a file was asked for.
    const std::size_t lDialogs = test::User().FileRequests.size();
    // Both clicks below report this text, so it has to be allowed before the first of them.
    test::AllowReports("not a plain file name");
    lList.Button_DownloadClick();
    lList.Button_DeleteClick();
    EXPECT_EQ(test::User().FileRequests.size(), lDialogs);
    EXPECT_THAT(test::User().TakeMessages().join('\n').toStdString(), testing::HasSubstr("not a plain file name"));
}

TEST_F(CloudScreens, ChoosingACourseNeedsARowAndCancelChoosesNone)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    // Only the publishing matters here; the list that the test works with is opened next, for
    // choosing.
    PublishAndList("Scales.tut");
    tCloudCourseList& lList =
        tCloudCourseList::CreateShow(Window().PopUp(), tCloudCourseListMode::clmOpen, Window().WindowAction());
    EXPECT_FALSE(lList.ButtonOk().isEnabled());
    lList.SelectFileName("Scales.tut");
    EXPECT_TRUE(lList.ButtonOk().isEnabled());
    // false stands for cancelling: a row is selected, and still no course is returned.
    lList.Button_OkClick(false);
    EXPECT_TRUE(lList.SelectedWorkbook().isEmpty());

    // lList is used again after this call without being assigned, so the test relies on the same
    // frame being shown once more.
    tCloudCourseList::CreateShow(Window().PopUp(), tCloudCourseListMode::clmOpen, Window().WindowAction());
    lList.SelectFileName("Scales.tut");
    lList.Button_OkClick(true);
    EXPECT_EQ(lList.SelectedWorkbook(), "Scales.tut");
    EXPECT_FALSE(lList.MainPanel().isVisible());
}

TEST_F(CloudScreens, ACourseAssignedToAClassReachesItsStudentMarkedAsNew)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    tCloudCourseList& lList = PublishAndList("Scales.tut");
    // Closes the list for managing, so that the list opened from the manager is a new choice.
    lList.Button_OkClick(true);
    tAssignmentManagerFrame& lManager = tAssignmentManagerFrame::CreateShow(Window().PopUp(), Window().WindowAction());
    test::Advance(1000);
    Window().FinishAnimations();
    test::Settle();
    // Looks the class up by name, so the test does not depend on the number the service gave it.
    const auto lChoir = std::ranges::find(gClasses->Items(), QString("Choir"), &tClassInfo::Name);
    ASSERT_NE(lChoir, gClasses->Items().end());
    const int lClassID = lChoir->ClassID;
    lManager.SelectItem(lClassID);
    // The button and the rectangle exclude each other: a class without a course offers to add one,
    // and a class with one shows it.
    EXPECT_TRUE(lManager.ButtonAddAssignment().isVisible());
    EXPECT_FALSE(lManager.RectangleAssignment().isVisible());

    // The teacher picks the course in the list of published ones.
    lManager.Button_AddAssignmentClick();
    // The click before has opened the list, which is reached through its instance. Confirming it
    // makes the assignment.
    tCloudCourseList& lChoice = *tCloudCourseList::Instance();
    lChoice.SelectFileName("Scales.tut");
    lChoice.Button_OkClick(true);
    test::Settle();
    EXPECT_EQ(gAssignments->Count(tAssignmentTypeID::AssignmentClass(lClassID)), 1);
    EXPECT_TRUE(lManager.RectangleAssignment().isVisible());
    EXPECT_FALSE(lManager.ButtonAddAssignment().isVisible());
    EXPECT_THAT(lManager.AssignedCourseTitle().text().toStdString(), testing::HasSubstr("Scales"));
    test::SavePicture(Window(), "screens/assignment-manager");
    // Cleared first, so that the value found afterwards must have been written by the Home button.
    gSettings->D.TeacherView.SelectedClassID = 0;
    lManager.SkinButton_HomeClick();
    EXPECT_EQ(gSettings->D.TeacherView.SelectedClassID, lClassID);

    // A student of that class, on another computer.
    NewInstallation();
    ASSERT_TRUE(LogIn("school", "anna"));
    ASSERT_TRUE(LoginUser()->EnrolledClasses.IsEnrolled(lClassID));
    // A home screen model of its own, filled after the login, instead of the one behind the
    // window.
    tVMHomeScreen lHome;
    lHome.RefreshContents(true, false);
    const auto& lEntries = lHome.TrainingMode().Items();
    const auto lAssigned =
        std::ranges::find_if(lEntries, [](const auto& aEntry) { return aEntry->IsAssignedCourse(); });
    // Has to hold before the iterator is used in the lines below.
    ASSERT_NE(lAssigned, lEntries.end());
    EXPECT_EQ((*lAssigned)->AttachedFunctionType, atNewAssignments);
    EXPECT_TRUE((*lAssigned)->Enabled);
    EXPECT_EQ((*lAssigned)->TitleSub, "Scales");
}

TEST_F(CloudScreens, OnTheOlderInterfaceAStudentsCourseTravelsInTheirProfileAndReachesThem)
{
    ASSERT_TRUE(LogIn("legacy", "teacher"));
    // The account decides which interface is used. If it were a newer one, the method names
    // checked later would prove nothing.
    ASSERT_EQ(gCloudSync->CloudApiVersion(), tCloudApiVersion::cavApi11);
    PublishAndList("Strings.tut").Button_OkClick(true);
    // Guards lMethods, which the service's callback fills while the test clears it.
    std::mutex lLock;
    QStringList lMethods;
    // Notes the method named in each request; the expression captures the text between the quotes.
    // A request without a method adds an empty entry, which the checks do not look for.
    fService.Server().OnAnswered = [&](QByteArrayView aRequest) {
        const QRegularExpressionMatch lMatch =
            QRegularExpression(R"x(method="([a-z]+)")x").match(QString::fromUtf8(aRequest));
        const std::scoped_lock lGuard(lLock);
        lMethods << lMatch.captured(1);
        return true;
    };
    tAssignmentManagerFrame& lManager = tAssignmentManagerFrame::CreateShow(Window().PopUp(), Window().WindowAction());
    test::Advance(1000);
    Window().FinishAnimations();
    test::Settle();
    const tCloudCacheUserPtr lStudent = gCloudCacheUsers->FindUsername("student");
    ASSERT_TRUE(lStudent);
    const int lOrchestra = gClasses->Items().at(0).ClassID;
    // Selects the student within the class, so the assignment is meant for one person and not for
    // the class.
    lManager.SelectItem(lOrchestra, lStudent->UserID());
    ASSERT_TRUE(lManager.ButtonAddAssignment().isVisible());

    {
        // Forgets the requests made while the manager opened. The block ends the lock before the
        // click, since a callback that waited for it could not answer the request.
        const std::scoped_lock lGuard(lLock);
        lMethods.clear();
    }
    lManager.Button_AddAssignmentClick();
    tCloudCourseList& lChoice = *tCloudCourseList::Instance();
    lChoice.SelectFileName("Strings.tut");
    lChoice.Button_OkClick(true);
    test::Settle();
    // Recording stops before lMethods is read, as the reads below take no lock.
    fService.Server().OnAnswered = {};
    // The course has to travel with the user's own data: the request that edits the class and the
    // newer one for assignments must both be absent.
    EXPECT_TRUE(lMethods.contains("edituser")) << lMethods.join(' ').toStdString();
    EXPECT_FALSE(lMethods.contains("editclass")) << "the class keeps what it had";
    EXPECT_FALSE(lMethods.contains("addassignment"));
    // Counted under the student's name and not under the class, which keeps the two kinds apart.
    EXPECT_EQ(gAssignments->Count(tAssignmentTypeID::AssignmentPersonal("student")), 1);
    EXPECT_EQ(gAssignments->Count(tAssignmentTypeID::AssignmentClass(lOrchestra)), 0);
    EXPECT_TRUE(lManager.RectangleAssignment().isVisible()) << "also after the refresh that follows";
    EXPECT_THAT(lManager.AssignedCourseTitle().text().toStdString(), testing::Not(testing::IsEmpty()));
    lManager.SkinButton_HomeClick();

    // The student, on another computer, finds it as their own.
    NewInstallation();
    ASSERT_TRUE(LogIn("legacy", "student"));
    tVMHomeScreen lHome;
    lHome.RefreshContents(true, false);
    const auto& lEntries = lHome.TrainingMode().Items();
    // Searches by category: the entry must be a personal assignment, not one that came through the
    // class.
    const auto lAssigned = std::ranges::find_if(
        lEntries, [](const auto& aEntry) { return aEntry->GetCourseCategory() == ccPersonalAssigned; });
    ASSERT_NE(lAssigned, lEntries.end());
    EXPECT_TRUE((*lAssigned)->Enabled);
}

TEST_F(CloudScreens, TheTeachersTilesTheSettingsButtonAndTheFileMenuOpenTheirScreens)
{
    using enum tWindowShowing;
    ASSERT_TRUE(LogIn("school", "teacher"));
    ASSERT_TRUE(gLocalUsers->TeacherMode());
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyAfterUserLogin); // as the kernel does after each login
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    int lEditors = 0;
    int lLibraries = 0;
    // These handlers only count, so the test learns that a tile asked for its screen without
    // opening one.
    tMainForm::Screens().CourseEditor = [&] { ++lEditors; };
    tMainForm::Screens().MusicLibrary = [&] { ++lLibraries; };
    // Screens slide in and out, so time, animations and events are all brought to an end before a
    // state is read.
    const auto lSettled = [this] {
        test::Advance(500);
        Window().FinishAnimations();
        test::Settle();
    };
    const auto lClick = [&](const char* aName) {
        auto* lTile = lHome.findChild<tCtrlSkinBtn*>(aName);
        // Inside a lambda this returns from the lambda alone: a missing tile fails the test and
        // skips the click, and the test goes on.
        ASSERT_TRUE(lTile) << aName;
        lTile->OnClick();
        lSettled();
    };
    const auto lPopup = [this] { return Window().VMMain().Showing(tWindowShowingCategory::wscPopup); };
    test::Settle();
    test::SavePicture(Window(), "screens/home-teacher");

    lClick("SkinButton_UsersResults");
    EXPECT_EQ(lPopup(), wsStudentResults);
    EXPECT_TRUE(Window().PopUp().isVisible());
    EXPECT_TRUE(Window().MenuAction("Menu_Tools")->isVisible());
    tUsersResultsFrame::Instance()->SkinButton_HomeClick();
    lSettled();
    // Each popup has to be gone before the next tile is pressed, or the next check could not tell
    // which tile opened what.
    EXPECT_EQ(lPopup(), wsNone);

    lClick("SkinButton_Assignments");
    EXPECT_EQ(lPopup(), wsAssignmentManager);
    tAssignmentManagerFrame::Instance()->SkinButton_HomeClick();
    lSettled();
    EXPECT_EQ(lPopup(), wsNone);

    lClick("SkinButton_CourseEditor");
    lClick("SkinButton_MusicLibrary");
    // One call each: the two tiles are not mixed up and do not fire twice.
    EXPECT_EQ(lEditors, 1);
    EXPECT_EQ(lLibraries, 1);

    lHome.findChild<QPushButton*>("Button_Settings")->click();
    lSettled();
    EXPECT_EQ(Window().GetWindowShowing(), wsPreferences);
    Window().ShowPreferences(false, 101);
    lSettled();
    EXPECT_EQ(Window().GetWindowShowing(), wsHome);

    // The cloud file manager of the File menu: the menus wait until the list has closed.
    QAction* lManage = Window().MenuAction("MenuItem_CloudFileManage");
    ASSERT_TRUE(lManage->isVisible());
    lManage->trigger();
    tCloudCourseList* lList = tCloudCourseList::Instance();
    ASSERT_TRUE(lList);
    EXPECT_TRUE(lList->MainPanel().isVisible());
    // The list is recorded as a modal window, not as a popup like the teacher's screens above.
    EXPECT_EQ(Window().VMMain().Showing(tWindowShowingCategory::wscModal), wsCloudfileManager);
    EXPECT_FALSE(Window().MenuAction("Menu_File")->isEnabled());
    EXPECT_FALSE(Window().MenuAction("Menu_TeacherTools")->isEnabled());
    // Closing the list is what gives the menus back, checked for both menus that were disabled.
    lList->Button_OkClick(true);
    EXPECT_FALSE(lList->MainPanel().isVisible());
    EXPECT_TRUE(Window().MenuAction("Menu_File")->isEnabled());
    EXPECT_TRUE(Window().MenuAction("Menu_TeacherTools")->isEnabled());
}

// A teacher reaches the tiles and the switch between the teacher's and the student's view by Tab, as the page reads,
// and Space or Return presses them as a click does.
TEST_F(CloudScreens, TabReachesTheTeachersTilesAndTheSwitchWhichSpaceAndReturnPress)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyAfterUserLogin); // as the kernel does after each login
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    lHome.Model().RefreshContents(true, false);
    test::ShowActive(Window());
    int lLibraries = 0;
    // Counts how often the tile is pressed in place of opening the library.
    tMainForm::Screens().MusicLibrary = [&] { ++lLibraries; };
    const auto lPress = [this](Qt::Key aKey) {
        QTest::keyClick(Window().windowHandle(), aKey);
        test::Settle();
    };
    // With no focus at all this gives an empty name, so the comparison fails instead of reading
    // through a null pointer.
    const auto lFocus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; };
    auto& lStudentView = *lHome.findChild<tCtrlSkinBtn*>("SkinButton_StudentView");
    ASSERT_TRUE(lStudentView.isVisible());
    ASSERT_FALSE(lHome.ListBoxTrainingMode().isVisible()) << "a teacher starts on the tools";

    // Starts at the icon, so that the first Tab has to land on the first tile.
    lHome.findChild<QWidget*>("Button_CloudLogin")->setFocus(Qt::TabFocusReason);
    for (const char* lName :
         {"SkinButton_UsersResults", "SkinButton_Assignments", "SkinButton_CourseEditor", "SkinButton_MusicLibrary",
          "SkinButton_TeacherView", "SkinButton_StudentView", "Button_Settings"}) {
        lPress(Qt::Key_Tab);
        ASSERT_EQ(lFocus(), lName);
    }
    // The selected half shows its mark when it has the keyboard, as the other half does.
    auto& lTeacherView = *lHome.findChild<tCtrlSkinBtn*>("SkinButton_TeacherView");
    ASSERT_TRUE(lTeacherView.Checked());
    // The loop ended on the settings button, so one step back is the student's half of the switch.
    lPress(Qt::Key_Backtab);
    ASSERT_EQ(lFocus(), "SkinButton_StudentView");
    // Both halves are pictured while the student's half has the focus. After one step back both
    // pictures must differ: the mark has left one half and come to the other, while the selection
    // stays the same.
    const QImage lStudentFocused = lStudentView.grab().toImage();
    const QImage lTeacherUnfocused = lTeacherView.grab().toImage();
    lPress(Qt::Key_Backtab);
    ASSERT_EQ(lFocus(), "SkinButton_TeacherView");
    EXPECT_NE(lTeacherView.grab().toImage(), lTeacherUnfocused) << "the selected half shows no mark";
    EXPECT_NE(lStudentView.grab().toImage(), lStudentFocused);
    lPress(Qt::Key_Backtab);
    ASSERT_EQ(lFocus(), "SkinButton_MusicLibrary");
    lPress(Qt::Key_Return);
    EXPECT_EQ(lLibraries, 1);
    // From the music library, two steps pass the teacher's half and reach the student's.
    lPress(Qt::Key_Tab);
    lPress(Qt::Key_Tab);
    ASSERT_EQ(lFocus(), "SkinButton_StudentView");
    lPress(Qt::Key_Space);
    EXPECT_TRUE(lStudentView.Checked());
    EXPECT_TRUE(lHome.ListBoxTrainingMode().isVisible()) << "the courses";
    test::SavePicture(Window(), "screens/home-teacher-switch-focused");
    // The same two steps back as before, but the teacher's half is now preceded by the courses.
    lPress(Qt::Key_Backtab);
    lPress(Qt::Key_Backtab);
    EXPECT_EQ(lFocus(), "SkinButton_MoreCourses") << "the tiles gone, the courses come before the switch";
}

TEST_F(CloudScreens, ATeachersCoursesStayClearOfTheSwitchAfterTheyChangedBehindACoursesPage)
{
    ASSERT_TRUE(LogIn("school", "teacher"));
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyAfterUserLogin);
    auto& lHome = *Window().findChild<tHomeScreenFrame*>("Layout_Main");
    lHome.Model().RefreshContents(true, false);
    auto* lStudent = lHome.findChild<tCtrlSkinBtn*>("SkinButton_StudentView");
    ASSERT_TRUE(lStudent);
    // Puts the courses on the page, with the switch below them; the tiles would leave the list
    // hidden.
    lStudent->OnClick();
    test::Settle();
    tListBox& lList = lHome.ListBoxTrainingMode();
    // bottom() is the last row inside the list, so a value smaller than the button's y means that
    // the two do not share a row.
    const auto lClear = [&] { return lList.geometry().bottom() < lStudent->y(); };
    ASSERT_TRUE(lClear());

    // The list is built again while a course's page covers it, as on the way back from a lesson.
    lHome.Model().SetModeClicked(0);
    test::Settle();
    lHome.Model().RefreshContents(true, false);
    test::Settle();
    // Shows the list once more; its height must fit although it was filled while hidden.
    lHome.Button_BackClick();
    test::Settle();
    ASSERT_TRUE(lList.isVisible());
    EXPECT_TRUE(lClear()) << "the last row ends at " << lList.geometry().bottom() << ", the switch begins at "
                          << lStudent->y();
    test::SavePicture(Window(), "screens/home-student-view-back-from-a-course");
}

TEST_F(CloudScreens, AnEdgeDragOfTheCourseListChangesOnlyTheSizeDraggedAndOnlyWithinItsLimits)
{
    // A host 560 high leaves the list's 520 above what a drag may give its height (510), but not its width.
    QWidget lHost;
    // Opened in a host of its own instead of the main window, because the limits of a drag depend
    // on the host's size.
    lHost.resize(900, 560);
    lHost.show();
    tCloudCourseList& lList =
        tCloudCourseList::CreateShow(lHost, tCloudCourseListMode::clmManage, Window().WindowAction());
    auto* lWindow = lList.MainPanel().findChild<QWidget*>("Rectangle_Window");
    ASSERT_TRUE(lWindow);
    const auto lSend = [&](QEvent::Type aType, QPoint aAt, Qt::MouseButtons aButtons) {
        // Qt names no button as the cause of a move; the buttons held down are passed separately,
        // which is how a drag differs from hovering.
        QMouseEvent lEvent(aType, aAt, lWindow->mapToGlobal(aAt),
                           aType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, aButtons, Qt::NoModifier);
        QApplication::sendEvent(lWindow, &lEvent);
    };
    // Grabs the edge at the point and lets it go moved by the distance.
    const auto lDrag = [&](QPoint aFrom, QPoint aBy) {
        // Moves to the edge with no button down first, as a pointer does before it presses.
        lSend(QEvent::MouseMove, aFrom, Qt::NoButton);
        lSend(QEvent::MouseButtonPress, aFrom, Qt::LeftButton);
        lSend(QEvent::MouseMove, aFrom + aBy, Qt::LeftButton);
        lSend(QEvent::MouseButtonRelease, aFrom + aBy, Qt::NoButton);
    };
    // Two pixels inside the border, which is near enough to count as the edge.
    const auto lRightEdge = [&] { return QPoint(lWindow->width() - 2, 40); };
    const auto lBottomEdge = [&] { return QPoint(40, lWindow->height() - 2); };
    // The sizes in the table are worked out from this start.
    ASSERT_EQ(lWindow->size(), QSize(760, 520));

    // The cases share one window, so each starts from the size the one before left. The size
    // changes by twice the distance: 20 out takes 760 to 800, 30 in takes 520 to 460 and 25 in
    // takes 460 to 410. Pulling the right edge in by 200 would give 400, and the width stays at
    // 800 instead.
    const struct {
        const char* Drag;
        QPoint From, By;
        QSize Size;
    } cCases[] = {
        {"right edge out by 20", lRightEdge(), {20, 0}, {800, 520}},
        {"right edge beyond the host's width less 50", lRightEdge(), {30, 0}, {800, 520}},
        {"bottom edge in by 30", lBottomEdge(), {0, -30}, {800, 460}},
        {"right edge in to 400", QPoint(798, 40), {-200, 0}, {800, 460}},
        {"bottom edge in to 410", QPoint(40, 458), {0, -25}, {800, 410}},
    };
    for (const auto& lCase : cCases) {
        lDrag(lCase.From, lCase.By);
        // Compares width and height together, so a drag that also touched the other one would
        // fail.
        EXPECT_EQ(lWindow->size(), lCase.Size) << lCase.Drag;
    }
    // Closes the list while the host that it was opened in still exists.
    lList.Button_OkClick(true);
}

} // namespace
} // namespace velkora
