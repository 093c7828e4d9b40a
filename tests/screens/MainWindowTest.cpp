/*
 * Drives the main window through its layers, which are the exercise screen, the drop-down, the
 * options, the full-page slide-in and the pop-up, and checks which screen counts as showing, who
 * has the keyboard and what the pages are asked to do. tFakePage counts the window's calls, and
 * tMainForm::Screens holds the functions through which the window gets its pages. Layers slide, so
 * tests let the animations end before they look, unless the movement itself is tested. A page must
 * outlive its time in the window or be taken out before it is destroyed.
 */
#include "controls/buttons/SkinBtn.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "exercises/base/ExcStatistics.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/platform/System.h"
#include "kernel/Kernel.h"
#include "screens/Startup.h"
#include "screens/infolayer/InfoLayerFrame.h"
#include "screens/lessonfinish/LessonFinishFrame.h"
#include "screens/main/MainForm.h"
#include "screens/shortcuts/ShortcutList.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Rig.h"
#include "support/Time.h"
#include "support/screens/ScreensTest.h"
#include "support/users/UsersRig.h"
#include "users/people/LoginUser.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace velkora {
namespace {

using enum tWindowShowing;

/// A page of the full-page slide-in that notes what the window asks of it.
class tFakePage : public iHostedFrame {
public:
    explicit tFakePage(QString aTitle)
        : fTitle(std::move(aTitle))
    {
    }

    QWidget& MainPanel() override { return fPanel; }
    // Takes the rectangle as it comes, so the panel's position shows where the window has put the
    // page.
    void ParentPositionChanged(const QRect& aRect) override { fPanel.setGeometry(aRect); }
    void ReturnPanel() override
    {
        fPanel.hide();
        // The panel is a member of this object. Left as a child of its host, it would be deleted
        // by the host when the window goes.
        fPanel.setParent(nullptr);
        ++Returned;
    }
    void Aftershow() override { ++Aftershows; }
    void ApplyChangesOnExit() override { ++Applied; }
    QString Title() const override { return fTitle; }
    void SetPage(int aPage) override { Page = aPage; }
    bool Dismiss() override
    {
        ++Dismissed;
        return true;
    }
    bool PressDefault() override
    {
        ++Defaults;
        return true;
    }

    // Does what a page's factory does: moves the panel into the host and counts a new opening. The
    // panel gets its parent before it is shown, because without one it would be a window of its
    // own, and setParent hides a widget anyway.
    void ShowIn(QWidget& aHost, int aPage)
    {
        fPanel.setParent(&aHost);
        fPanel.show();
        Page = aPage;
        ++Shown;
    }

    int Shown = 0;
    int Page = 0;
    int Aftershows = 0;
    int Applied = 0;
    int Returned = 0;
    int Dismissed = 0;
    int Defaults = 0;

private:
    QString fTitle;
    QWidget fPanel;
};

class MainWindow : public test::tScreensTest {
protected:
    MainWindow()
    {
        // Both functions catch this fixture and hand out its members, so a test can read the
        // counters of the very page the window opened.
        tMainForm::Screens().Preferences = [this](QWidget& aHost, int aPage) {
            fPreferences.ShowIn(aHost, aPage);
            return &fPreferences;
        };
        tMainForm::Screens().Results = [this](QWidget& aHost, const tShowSpecificUserResults*) {
            fResults.ShowIn(aHost, 0);
            return &fResults;
        };
    }
    // The window gives its pages back as it goes, so it goes before them.
    ~MainWindow() override
    {
        // Members are destroyed before the base class. Left to the base, the window would give its
        // panels back to pages that no longer exist.
        DestroyWindow();
        // The table is static and outlives the fixture, and its functions would keep pointing into
        // it.
        tMainForm::Screens() = {};
    }

    // Brings every slide to its end. Settling comes last, so that what the ending animations set
    // off is dealt with as well.
    void Settled()
    {
        test::Advance(10);
        Window().FinishAnimations();
        test::Settle();
    }

    // The common start of many tests: the exercise layer shown and the drop-down shut over it at
    // once, without a slide.
    void ToExerciseScreen()
    {
        Window().ShowExerciseLayer(true);
        Settled();
        Window().ShowDropDownView(false, false);
        ASSERT_EQ(Window().GetWindowShowing(), wsExercise);
    }

    tFakePage fPreferences{"Preferences"};
    tFakePage fResults{"Results"};
};

/// A window made and closed within the test, as a program that restarts its window would.
class MainWindowLifetime : public test::tControlsTest {};

TEST_F(MainWindowLifetime, AFrameThatOutlivesTheWindowTakesBackItsPanelFromTheDropDown)
{
    StartScreens();
    // Declared outside the inner block, so that the page is still alive when the window is
    // destroyed at the block's end.
    tFakePage lSetup("Setup");
    {
        // This fixture makes no window itself, so StartScreens comes before this one and
        // StopScreens only after it is gone.
        tMainForm lWindow;
        test::ShowActive(lWindow);
        lSetup.ShowIn(lWindow.DropDown(), 0);
        lWindow.SetDropDownContent(wsExerciseSetup, &lSetup);
    }
    EXPECT_EQ(lSetup.Returned, 1);
    EXPECT_EQ(lSetup.MainPanel().parent(), nullptr) << "the panel lives on for the next window";
    StopScreens();
}

TEST_F(MainWindow, PreferencesOpenedAgainOnlyChangeTheirPageAndReturnWhereTheyCameFrom)
{
    ToExerciseScreen();
    Window().ShowPreferences(true, 101);
    Settled();
    EXPECT_EQ(Window().GetWindowShowing(), wsPreferences);
    EXPECT_TRUE(Window().MainSlideIn().isVisible());
    EXPECT_EQ(Window().MainSlideIn().x(), 0);
    test::SavePicture(Window(), "screens/main-full-page-slide-in");

    // The menu item and the call below both ask for preferences that are already open. Neither
    // makes the page again: Shown stays 1, and only the page number changes from 101 to 105.
    Window().MenuAction("MenuItem_Preferences")->trigger();
    Window().ShowPreferences(true, 105);
    Settled();
    EXPECT_EQ(fPreferences.Shown, 1) << "an open page is not made anew";
    EXPECT_EQ(fPreferences.Page, 105);
    EXPECT_EQ(fPreferences.Aftershows, 0) << "nothing that was edited is dropped";

    Window().ShowPreferences(false, 101);
    Settled();
    // Aftershow comes once, with the closing, and not with the two repeated openings.
    EXPECT_EQ(fPreferences.Aftershows, 1);
    EXPECT_EQ(fPreferences.Returned, 1);
    EXPECT_FALSE(Window().MainSlideIn().isVisible());
    EXPECT_EQ(Window().GetWindowShowing(), wsExercise);
}

TEST_F(MainWindow, PreferencesOverTheResultsLeaveTheResultsProperlyAndKeepTheFirstReturnScreen)
{
    ToExerciseScreen();
    Window().ShowResults(true, nullptr);
    Settled();
    ASSERT_EQ(Window().GetWindowShowing(), wsResults);
    // The slide-in holds one page at a time, so the results must be told they are done and give
    // back their panel before the preferences move in.
    Window().ShowPreferences(true, 101);
    Settled();
    EXPECT_EQ(fResults.Aftershows, 1);
    EXPECT_EQ(fResults.Returned, 1);
    EXPECT_EQ(Window().GetWindowShowing(), wsPreferences);
    EXPECT_EQ(Window().findChild<QLabel*>("Label_SlideInTitle")->text(), "Preferences");

    // The screen to return to was noted when the slide-in first opened over the exercise, and
    // swapping its page does not replace it.
    Window().ShowPreferences(false, 101);
    Settled();
    EXPECT_EQ(Window().GetWindowShowing(), wsExercise) << "not the results, which the slide-in itself showed";
}

// The home screen lies beneath the full-page slide-in and the pop-up: Tab goes round their own controls and never to
// its buttons, and the keyboard comes back to the one that opened them.
TEST_F(MainWindow, TabStaysInTheSlideInAndThePopUpAndComesBackToTheHomeButtonThatOpenedThem)
{
    // QApplication::focusWidget is null while no window of the program is active, and the key
    // presses below are sent to it.
    test::ShowActive(Window());
    QWidget& lOpener = *Window().findChild<QWidget*>("Button_Results");
    auto* lPage = new QPushButton("Shown", &fResults.MainPanel());
    auto* lOther = new QPushButton("Next", &fResults.MainPanel());
    const auto lOpen = [&] {
        lOpener.setFocus(Qt::TabFocusReason);
        Window().ShowResults(true, nullptr);
        Settled();
        lPage->show();
        lOther->show();
    };
    const auto lTabRound = [&](const char* aWhere) {
        // Comparing with a std::string compares the text; two plain character pointers would
        // compare addresses.
        QWidget& lLayer = aWhere == std::string("slide-in") ? Window().MainSlideIn() : Window().PopUp();
        for (int lStep = 0; lStep < 8; ++lStep) {
            // Steps 0, 3 and 6 go back and the others forward, so the round is tried in both
            // directions and across its ends. Without a focused widget the window itself gets the
            // key.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Window(),
                            lStep % 3 ? Qt::Key_Tab : Qt::Key_Backtab);
            ASSERT_TRUE(lLayer.isAncestorOf(QApplication::focusWidget())) << aWhere << " step " << lStep;
        }
    };

    lOpen();
    ASSERT_TRUE(Window().MainSlideIn().isVisible());
    lPage->setFocus(Qt::TabFocusReason);
    lTabRound("slide-in");
    // The top bar's back button is one of them, both ways.
    for (const Qt::Key lKey : {Qt::Key_Tab, Qt::Key_Backtab}) {
        bool lReached = false;
        // The key is pressed before the check, so the second direction, which starts on the back
        // button, has to leave it and come round to it again within four presses.
        for (int lStep = 0; lStep < 4 && !lReached; ++lStep) {
            QTest::keyClick(QApplication::focusWidget(), lKey);
            lReached = QApplication::focusWidget()->objectName() == "SkinButton_SlideInHome";
        }
        EXPECT_TRUE(lReached) << (lKey == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // the slide-in's back button
    Settled();
    EXPECT_FALSE(Window().MainSlideIn().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &lOpener) << "back on the button that opened it";

    lOpener.setFocus(Qt::TabFocusReason);
    Window().ShowWindowAction(wsStudentResults, true, tWindowShowingAction::wsaNone, {});
    Settled();
    // No page is opened in this pop-up, so the buttons are laid directly on the layer. It is
    // already visible, and a child added to a visible widget stays hidden until it is shown.
    auto* lInPopUp = new QPushButton("Class", &Window().PopUp());
    lInPopUp->show();
    new QPushButton("Student", &Window().PopUp());
    Window().PopUp().findChildren<QPushButton*>().back()->show();
    lInPopUp->setFocus(Qt::TabFocusReason);
    lTabRound("pop-up");
    Window().ShowWindowAction(wsStudentResults, false, tWindowShowingAction::wsaNone, {});
    Settled();
    EXPECT_EQ(QApplication::focusWidget(), &lOpener);
}

TEST_F(MainWindow, ClosingWithThePreferencesOpenAppliesThemAndCloses)
{
    Window().ShowPreferences(true, 101);
    Settled();
    // The open preferences do not hold up the closing: close() answers true, and the page has been
    // asked once to apply its changes.
    EXPECT_TRUE(Window().close());
    test::Settle();
    EXPECT_EQ(fPreferences.Applied, 1);
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(MainWindow, APopupClosesTheOptionsAtOnceAndOnlyAnEventActionIsCalledBack)
{
    ToExerciseScreen();
    Window().ShowExerciseOptions(true, true);
    Settled();
    ASSERT_TRUE(Window().OptionsSlideIn().isVisible());
    EXPECT_EQ(Window().VMMain().Showing(tWindowShowingCategory::wscPopup), wsExerciseOptions);

    int lCalls = 0;
    // Checked before the animations are run to their end: the options must be gone at once and not
    // slide away beside the pop-up.
    Window().ShowWindowAction(wsAssignmentManager, true, tWindowShowingAction::wsaNone, [&] { ++lCalls; });
    EXPECT_FALSE(Window().OptionsSlideIn().isVisible()) << "closed without animation";
    Window().FinishAnimations();
    // With wsaNone the callback is dropped even after the animation has ended; with wsaEvent below
    // it is called exactly once.
    EXPECT_EQ(lCalls, 0);
    EXPECT_EQ(Window().PopUp().y(), 0);
    Window().ShowWindowAction(wsAssignmentManager, false, tWindowShowingAction::wsaEvent, [&] { ++lCalls; });
    Window().FinishAnimations();
    EXPECT_EQ(lCalls, 1);
    EXPECT_FALSE(Window().PopUp().isVisible());

    // Leaving the teacher view puts the home category back to the normal view, without a page or a
    // callback.
    Window().ShowWindowAction(wsTeacherView, false, tWindowShowingAction::wsaNone, {});
    EXPECT_EQ(Window().VMMain().Showing(tWindowShowingCategory::wscHome), wsNormalView);
}

TEST_F(MainWindow, ACoveredScreenLosesTheKeyboard)
{
    ToExerciseScreen();
    auto* lEdit = new QLineEdit(&Window().ExerciseLayer());
    lEdit->setGeometry(20, 100, 200, 30);
    lEdit->show();
    lEdit->setFocus();
    ASSERT_TRUE(lEdit->hasFocus());
    Window().ShowDropDownView(true, true);
    // Asked while the drop-down is still sliding: the field loses the keyboard as soon as the
    // cover starts to come.
    EXPECT_FALSE(lEdit->hasFocus()) << "under the drop-down";
    Window().FinishAnimations();
    // The drop-down goes first, so that the field can take the keyboard again and lose it to the
    // slide-in next.
    Window().ShowDropDownView(false, false);
    lEdit->setFocus();
    Window().ShowPreferences(true, 101);
    Settled();
    EXPECT_FALSE(lEdit->hasFocus()) << "under the full-page slide-in";
}

// A control of the layer on top that loses the keyboard, disabled or hidden, hands it on within that layer; the
// screens it covers, whose controls come next in the window's chain, never take it.
TEST_F(MainWindow, TheKeyboardStaysOnTheLayerOnTopWhenItsControlIsDisabledOrHidden)
{
    ToExerciseScreen();
    // Pages made in the test body are destroyed before the fixture's window, so the drop-down must
    // drop this one at the end of the test.
    tFakePage lIntro("Introduction");
    lIntro.ShowIn(Window().DropDown(), 0);
    Window().SetDropDownContent(wsLessonIntro, &lIntro);
    Window().SetWindowShowing(wsLessonIntro);
    Window().ShowDropDownView(true, false);
    Settled();

    // Runs the same steps on each layer in turn; aPage is where the two buttons go, and aLayer is
    // what the keyboard must not leave.
    const auto lCheck = [&](QWidget& aLayer, QWidget& aPage, const char* aLayerName) {
        SCOPED_TRACE(aLayerName);
        auto* lPlay = new QPushButton("Play", &aPage);
        auto* lBegin = new QPushButton("Begin", &aPage);
        for (QPushButton* lButton : {lPlay, lBegin}) {
            lButton->setFocusPolicy(Qt::StrongFocus);
            lButton->show();
        }
        // Made last, so that each comes next in the window's chain: the toolbar and the home screen lie beneath.
        auto* lToolbarButton = new QPushButton("Home", &Window().Toolbar());
        auto* lHomeField = new QLineEdit(Window().centralWidget());
        // The field is the newest child of the central widget and would otherwise lie on top of
        // the layers it is meant to be beneath.
        lHomeField->lower();
        for (QWidget* lBeneath : {static_cast<QWidget*>(lToolbarButton), static_cast<QWidget*>(lHomeField)}) {
            lBeneath->setFocusPolicy(Qt::StrongFocus);
            lBeneath->show();
        }
        // No focus at all is allowed, and so is the layer itself; what must not happen is focus on
        // a widget outside it.
        const auto lOnTop = [&aLayer] {
            const QWidget* lFocus = QApplication::focusWidget();
            return !lFocus || lFocus == &aLayer || aLayer.isAncestorOf(lFocus);
        };
        lBegin->setFocus(Qt::TabFocusReason);
        // Qt moves the focus on when the focused widget is disabled. Begin is the last control of
        // the page, so the next in the chain would be the button on the toolbar beneath.
        lBegin->setEnabled(false);
        EXPECT_TRUE(lOnTop() && QApplication::focusWidget() && QApplication::focusWidget()->isEnabled())
            << "round to the layer's first control";
        lBegin->setEnabled(true);
        lPlay->setFocus(Qt::TabFocusReason);
        lPlay->hide();
        EXPECT_TRUE(lBegin->hasFocus());
        // Play is hidden and Begin now disabled, so the page has nothing left to take the
        // keyboard.
        lBegin->setEnabled(false);
        EXPECT_TRUE(lOnTop()) << "nothing left on the layer but what it had before";
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Window(), Qt::Key_Tab);
        EXPECT_TRUE(lOnTop()) << "Tab with nothing left on the layer";
        // Removed here, so that the next layer's check makes its own pair, again last in the
        // window's chain.
        delete lToolbarButton;
        delete lHomeField;
    };
    lCheck(Window().DropDown(), lIntro.MainPanel(), "drop-down");

    Window().ShowWindowAction(wsAssignmentManager, true, tWindowShowingAction::wsaNone, {});
    Window().FinishAnimations();
    // On the stack although it has a parent: it is destroyed when the test ends, before the
    // window, and so takes itself out of the pop-up in time.
    QWidget lManager(&Window().PopUp());
    lManager.show();
    lCheck(Window().PopUp(), lManager, "pop-up");
    Window().ShowWindowAction(wsAssignmentManager, false, tWindowShowingAction::wsaNone, {});
    Window().FinishAnimations();

    Window().ShowPreferences(true, 101);
    Settled();
    lCheck(Window().MainSlideIn(), fPreferences.MainPanel(), "full-page slide-in");
    Window().ShowPreferences(false, 101);
    Settled();
    // Takes lIntro out of the drop-down before this local page is destroyed.
    Window().SetDropDownContent(wsExercise, nullptr);
}

// The full-page slide-in opened over the pop-up layer, as a student's results over the class's, lies on top: Return
// and Escape are its own, and the pop-up's panel beneath takes neither.
TEST_F(MainWindow, ReturnAndEscapeOverTheSlideInOpenedOverThePopUpAreTheSlideInsOwn)
{
    tFakePage lWizard("Microphone");
    // Catches the local page by reference, which holds because the wizard is opened only within
    // this test.
    tMainForm::Screens().MicWizard = [&](QWidget& aHost, bool, bool, tMicWizardConfigMode) {
        lWizard.ShowIn(aHost, 0);
        return &lWizard;
    };
    Window().ShowMicTuningWizard(false, false, tMicWizardConfigMode::mcmConfiguration);
    Window().ShowWindowAction(wsMicrophoneWizard, true, tWindowShowingAction::wsaNone, {});
    Settled();
    Window().ShowResults(true, nullptr);
    Settled();
    ASSERT_TRUE(Window().PopUp().isVisible());
    // Both layers are open, and each page counts its own calls: the results get Return and the
    // wizard beneath gets nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(fResults.Defaults, 1);
    EXPECT_EQ(lWizard.Defaults, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settled();
    EXPECT_FALSE(Window().MainSlideIn().isVisible()) << "the slide-in left by its back button";
    EXPECT_EQ(lWizard.Dismissed, 0);
    // With the slide-in gone, the same key reaches the wizard. The fake page only counts Dismiss
    // and closes nothing, so the test shuts the pop-up itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(lWizard.Dismissed, 1) << "then the pop-up's";
    Window().ShowWindowAction(wsMicrophoneWizard, false, tWindowShowingAction::wsaNone, {});
    Settled();
}

// The preferences serve every layer: their key opens them over the pop-up, as their menu item does by the pointer,
// and the keyboard goes back into the pop-up when they close.
TEST_F(MainWindow, ThePreferencesKeyOpensThemOverThePopUp)
{
    tFakePage lWizard("Microphone");
    tMainForm::Screens().MicWizard = [&](QWidget& aHost, bool, bool, tMicWizardConfigMode) {
        lWizard.ShowIn(aHost, 0);
        return &lWizard;
    };
    Window().ShowMicTuningWizard(false, false, tMicWizardConfigMode::mcmConfiguration);
    Window().ShowWindowAction(wsMicrophoneWizard, true, tWindowShowingAction::wsaNone, {});
    Settled();
    // A control of the wizard has the keyboard first, which gives the closing preferences an exact
    // place to return it to.
    auto* lField = new QPushButton("Next", &lWizard.MainPanel());
    lField->show();
    lField->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), lField);

    // Sent to the native window and not to a chosen widget, so the key is matched against the
    // shortcuts as a real key press is.
    QTest::keyClick(Window().windowHandle(), Qt::Key_Comma, Qt::ControlModifier);
    Settled();
    EXPECT_EQ(Window().GetWindowShowing(), wsPreferences);
    EXPECT_EQ(fPreferences.Shown, 1);
    // The preferences come over the pop-up and do not replace it.
    EXPECT_TRUE(Window().PopUp().isVisible());

    Window().ShowPreferences(false, 101);
    Settled();
    EXPECT_EQ(QApplication::focusWidget(), lField) << "the keyboard is back in the pop-up";
    Window().ShowWindowAction(wsMicrophoneWizard, false, tWindowShowingAction::wsaNone, {});
    Settled();
}

TEST_F(MainWindow, ReturnAndEscapeGoToTheScreenOnTopOnceItStandsStillAndAFocusedButtonTakesReturn)
{
    // Looks up the focus anew for each key, as the presses themselves move it, and falls back on
    // the window when nothing has it.
    const auto lPress = [this](Qt::Key aKey) {
        QWidget* lFocus = QApplication::focusWidget();
        QTest::keyClick(lFocus ? lFocus : &Window(), aKey);
    };
    ToExerciseScreen();
    tFakePage lIntro("Introduction");
    lIntro.ShowIn(Window().DropDown(), 0);
    Window().SetDropDownContent(wsLessonIntro, &lIntro);
    Window().SetWindowShowing(wsLessonIntro);
    Window().ShowDropDownView(true, true);
    // The drop-down has just begun its slide and no time has passed, so both keys must be ignored,
    // not kept for later.
    lPress(Qt::Key_Return);
    lPress(Qt::Key_Escape);
    EXPECT_EQ(lIntro.Defaults + lIntro.Dismissed, 0) << "not while it slides in";
    Settled();
    lPress(Qt::Key_Return);
    lPress(Qt::Key_Enter);
    lPress(Qt::Key_Escape);
    // Return and Enter each count as the default, which makes 2, and Escape dismisses the page
    // once.
    EXPECT_EQ(lIntro.Defaults, 2);
    EXPECT_EQ(lIntro.Dismissed, 1);

    // A button that has the keyboard is the default one, as in a dialog; Space stays its own.
    auto* lButton = new QPushButton("Play", &lIntro.MainPanel());
    lButton->show();
    int lClicks = 0;
    QObject::connect(lButton, &QPushButton::clicked, [&] { ++lClicks; });
    lButton->setFocus(Qt::TabFocusReason);
    lPress(Qt::Key_Return);
    lPress(Qt::Key_Space);
    // One click from Return and one from Space, while the page's own default stays at 2: the
    // focused button takes the key before the page does.
    EXPECT_EQ(lClicks, 2);
    EXPECT_EQ(lIntro.Defaults, 2);
    lPress(Qt::Key_Return);
    // The same key first clicks the button and then, with the button disabled, goes to the page,
    // whose count rises from 2 to 3.
    lButton->setEnabled(false);
    lPress(Qt::Key_Return);
    EXPECT_EQ(lIntro.Defaults, 3) << "a disabled button leaves Return to the screen";
    auto* lName = new QLineEdit(&lIntro.MainPanel());
    lName->show();
    lName->setFocus(Qt::TabFocusReason);
    lPress(Qt::Key_Return);
    EXPECT_EQ(lIntro.Defaults, 3) << "Return in a field ends the entry there";

    // The full-page slide-in leaves by its back button, keeping what was changed on its page.
    Window().ShowPreferences(true, 101);
    Settled();
    lPress(Qt::Key_Return);
    EXPECT_EQ(fPreferences.Defaults, 1);
    lPress(Qt::Key_Escape);
    Settled();
    // Escape on the slide-in takes the path of the back button: the page gets Aftershow and never
    // Dismiss, unlike the page in the drop-down above.
    EXPECT_EQ(fPreferences.Aftershows, 1);
    EXPECT_FALSE(Window().MainSlideIn().isVisible());
    EXPECT_EQ(Window().GetWindowShowing(), wsLessonIntro);
    EXPECT_EQ(fPreferences.Dismissed, 0) << "the window's own way out";
    Window().SetDropDownContent(wsExercise, nullptr);
}

TEST_F(MainWindow, AFocusedDrawnButtonOnTheExerciseScreenTakesReturnAsItTakesSpace)
{
    ToExerciseScreen();
    QAction lCheck("Check answer");
    int lChecks = 0;
    QObject::connect(&lCheck, &QAction::triggered, [&] { ++lChecks; });
    auto* lButton = new tCtrlSkinBtnBase(&Window().ExerciseLayer());
    // The button gets its work from the action, so the test counts the action's triggers and not
    // clicks.
    lButton->SetAction(&lCheck);
    lButton->setFocusPolicy(Qt::TabFocus);
    lButton->show();
    lButton->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(lButton->hasFocus());
    QTest::keyClick(lButton, Qt::Key_Return);
    QTest::keyClick(lButton, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(lButton, Qt::Key_Space);
    EXPECT_EQ(lChecks, 3);
    // Only the action is disabled here; the button that carries it must follow and let Return do
    // nothing.
    lCheck.setEnabled(false);
    QTest::keyClick(lButton, Qt::Key_Return);
    EXPECT_EQ(lChecks, 3) << "a disabled button takes no key";
}

TEST_F(MainWindow, TheLessonFinishLeavesTowardsTheSideOppositeTheNextContent)
{
    tFakePage lIntro("Intro");
    tMainForm::Screens().LessonIntro = [&](QWidget& aHost, bool) -> iHostedFrame* {
        lIntro.ShowIn(aHost, 0);
        return &lIntro;
    };
    ToExerciseScreen();
    tExerciseStatistics lStatistics(tExerciseID::excIntvalId, true);
    // Each case holds the choice, the side the intro enters from and the side the finish leaves
    // to. Back to the previous lesson, the intro comes from the left and the finish goes right; on
    // to the next, both are mirrored.
    for (const auto& [lChoice, lIntroFrom, lFinishTo] : {std::tuple(tNavigationOptionID::noiPreviousLesson, -1, 1),
                                                         std::tuple(tNavigationOptionID::noiNextLesson, 1, -1)}) {
        Window().DoShowLessonFinish(lStatistics);
        Window().FinishAnimations();
        ASSERT_EQ(Window().GetWindowShowing(), wsLessonFinish);
        QWidget& lFinish = tLessonFinishFrame::Instance()->MainPanel();
        const int lFinishStart = lFinish.x();
        Window().DoCloseLessonFinish(lChoice);
        // Read before the animation runs, while the intro still stands at its starting place: a
        // negative x is to the left of the layer.
        EXPECT_EQ(lIntro.MainPanel().x() < 0 ? -1 : 1, lIntroFrom) << "the intro enters from that side";
        Window().FinishAnimations();
        // The finish is compared with its own place at rest, noted before the closing, as only the
        // direction of its movement matters.
        EXPECT_EQ(lFinish.x() > lFinishStart ? 1 : -1, lFinishTo) << "and the finish leaves the other way";
        EXPECT_EQ(Window().GetWindowShowing(), wsLessonIntro);
        EXPECT_FALSE(lFinish.isVisible());
        EXPECT_EQ(lIntro.MainPanel().x(), 0);
    }
    // The frame goes before the window.
    Window().SetDropDownContent(wsExercise, nullptr);
}

TEST_F(MainWindow, AnInterruptedSlideStillEnds)
{
    ToExerciseScreen();
    Window().ShowExerciseOptions(true, true);
    // The closing overtakes an opening that is still under way. The options must end hidden and
    // the category cleared, not be left to the first slide's ending.
    Window().ShowExerciseOptions(false, true); // before the opening has ended
    Window().FinishAnimations();
    EXPECT_FALSE(Window().OptionsSlideIn().isVisible());
    EXPECT_EQ(Window().VMMain().Showing(tWindowShowingCategory::wscPopup), wsNone);
}

TEST_F(MainWindow, F1RingsEveryVisibleControlWithAHintOnTheExerciseScreen)
{
    ToExerciseScreen();
    // The label needs a text here, because the ring's place is checked against the width of that
    // text.
    Window().ProgressLabel().setText("Question 3 of 10 - score 67%");
    Window().resize(1440, 900);
    Settled();
    ASSERT_TRUE(Window().MenuAction("MenuItem_Help")->isEnabled());
    QTest::keyClick(&Window(), Qt::Key_F1);
    ASSERT_TRUE(tInfoLayerFrame::IsShown());
    // The home and lesson buttons, the progress and the options button have hints; the help button has none.
    const auto& lTopics = tInfoLayerFrame::Instance()->Topics().Items;
    EXPECT_EQ(lTopics.size(), 4U);
    // The progress's ring lies on its text, not in the empty toolbar beside it.
    const QLabel& lProgress = Window().ProgressLabel();
    // Built from the width of the text and not of the label, which may be wider; a ring centred on
    // the whole label could miss the words.
    const QRect lText(lProgress.mapTo(&Window(), QPoint(0, 0)),
                      QSize(lProgress.fontMetrics().horizontalAdvance(lProgress.text()), lProgress.height()));
    EXPECT_TRUE(std::ranges::any_of(lTopics, [&](const tShowHelpData& aTopic) {
        return aTopic.Control && lText.contains(aTopic.Control->mapTo(&Window(), aTopic.Control->rect().center()));
    }));
    // Tab goes to the first ring, not to the exercise's elements beneath.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), lTopics.front().Control.data());
    // F1 works as a switch: pressed on the window while the help shows, it closes it.
    QTest::keyClick(&Window(), Qt::Key_F1);
    EXPECT_FALSE(tInfoLayerFrame::IsShown());

    Window().ShowPreferences(true, 101);
    Settled();
    EXPECT_FALSE(Window().MenuAction("MenuItem_Help")->isEnabled());
}

TEST_F(MainWindow, TheMenuFollowsTheScreenAndHasThePreferencesAndExitInTheFileMenu)
{
    QMenu* lFile = Window().MenuAction("Menu_File")->menu();
    ASSERT_NE(lFile, nullptr);
    EXPECT_TRUE(lFile->actions().contains(Window().MenuAction("MenuItem_Preferences")));
    EXPECT_EQ(Window().MenuAction("MenuItem_Preferences")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_TRUE(Window().MenuAction("MenuItem_Exit")->isVisible());
    EXPECT_TRUE(Window().MenuAction("MenuItem_OpenCourse")->isVisible());
    EXPECT_FALSE(Window().MenuAction("MenuItem_ExerciseOptions")->isVisible());
    EXPECT_FALSE(Window().MenuAction("Menu_Control")->isVisible());
    EXPECT_EQ(Window().MenuAction("Menu_File")->text(), "&File");
    // Still on the home screen, where the options do not belong, so the key must do nothing.
    QTest::keyClick(&Window(), Qt::Key_F9);
    Window().FinishAnimations();
    EXPECT_FALSE(Window().OptionsSlideIn().isVisible()) << "F9 belongs to the exercise screen";
    ToExerciseScreen();
    QTest::keyClick(&Window(), Qt::Key_F9);
    Window().FinishAnimations();
    EXPECT_TRUE(Window().OptionsSlideIn().isVisible());
    // The same key opens and closes the options, and the animation ends in between so that each
    // state can be seen.
    QTest::keyClick(&Window(), Qt::Key_F9);
    Window().FinishAnimations();
    EXPECT_FALSE(Window().OptionsSlideIn().isVisible());
    // The menu has changed with the screen: opening a course belongs to the home screen and the
    // options to the exercise.
    EXPECT_FALSE(Window().MenuAction("MenuItem_OpenCourse")->isVisible());
    EXPECT_TRUE(Window().MenuAction("MenuItem_ExerciseOptions")->isVisible());
    Window().ToolbarButton("SkinButton_LessonInfo")->SetText("Lesson 1.2 - Interval comparison");
    Window().ProgressLabel().setText("Question 3 of 10 - score 67%");
    // Long texts in a narrow window: the home button, the lesson and the progress must still
    // follow each other from left to right without overlapping.
    Window().resize(980, 643);
    const QRect lLesson = Window().ToolbarButton("SkinButton_LessonInfo")->geometry();
    EXPECT_GT(lLesson.left(), Window().ToolbarButton("SkinButton_Home")->geometry().right());
    EXPECT_GT(Window().ProgressLabel().x(), lLesson.right());
    test::SavePicture(Window(), "screens/main-exercise-toolbar");
}

TEST_F(MainWindow, TheShortcutPageListsTheLiveBindingsEscapedInAPrivateFolder)
{
    // Changed before the list is built, so the page can only show the new key and text if it reads
    // the window's actions themselves.
    Window().MenuAction("MenuItem_ExerciseOptions")->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    Window().MenuAction("MenuItem_AddInterval")->menu()->actions().front()->setText("Up <an octave>");
    const tHTMLShortcutList lList(Window());
    const QString& lPage = lList.Html();
    EXPECT_TRUE(lPage.contains("Keyboard shortcuts - Linux"));
    EXPECT_TRUE(lPage.contains("Shift+F9"));
    // The whole cell is searched, because plain "F9" is also found within "Shift+F9".
    EXPECT_FALSE(lPage.contains("<td class=\"key\">F9</td>"));
    EXPECT_TRUE(lPage.contains("Up &lt;an octave&gt;"));
    // Either order of the modifiers will do, as only their presence matters.
    EXPECT_TRUE(lPage.contains("Shift+Ctrl+Alt+9") || lPage.contains("Ctrl+Alt+Shift+9"));
    EXPECT_EQ(lList.Groups()[3].ShortcutList.size(), 17U);
    EXPECT_TRUE(lList.Groups()[0].GroupSubTitle.isEmpty());
    EXPECT_EQ(lPage.count("<h5>"), 1) << "only the interval group has a subtitle";

    test::User().OpenedUrls.clear();
    Window().MenuAction("MenuItem_Shortcuts")->trigger();
    ASSERT_EQ(test::User().OpenedUrls.size(), 1U);
    const QString lPath = test::User().OpenedUrls.front().toLocalFile();
    EXPECT_TRUE(lPath.startsWith(gPath.GetTempFolder()));
    EXPECT_TRUE(lPath.endsWith("/Shortcuts.html"));
    // The page begins with the UTF-8 byte order mark, which tells a browser the encoding of the
    // local file.
    EXPECT_TRUE(test::ReadFile(lPath).startsWith("\xEF\xBB\xBF"));

    // Without a program to open it, the user learns where the page is.
    test::User().TakeMessages();
    test::User().CanOpenUrls = false;
    Window().MenuAction("MenuItem_Shortcuts")->trigger();
    const QStringList lMessages = test::User().TakeMessages();
    ASSERT_EQ(lMessages.size(), 1);
    // The message names the same path as the page opened before, so the user can find the file by
    // hand.
    EXPECT_TRUE(lMessages.front().contains(lPath)) << lMessages.front().toStdString();
}

// Without a school's server the help opens the program's own pages, and nothing offers what only a server could give.
TEST_F(MainWindow, TheHelpMenuOpensTheProgramsOwnPagesWhereNoSiteIsNamed)
{
    // Pairs a menu item with a piece of its page's heading. Where only the end of the heading is
    // given, other text may stand before it.
    const struct {
        const char* Item;
        const char* Heading;
    } cCases[] = {{"MenuItem_OnlineTheoryCourse", "<h1>Music theory guide</h1>"},
                  {"MenuItem_TheoryIntervals", "Intervals</h1>"},
                  {"MenuItem_TheoryChords", "Chords</h1>"},
                  {"MenuItem_TheoryScales", "Scales and modes</h1>"},
                  {"MenuItem_Support", "<h1>Support</h1>"}};
    for (const auto& lCase : cCases) {
        test::User().OpenedUrls.clear();
        Window().MenuAction(lCase.Item)->trigger();
        ASSERT_EQ(test::User().OpenedUrls.size(), 1U) << lCase.Item;
        const QString lPage = test::User().OpenedUrls.front().toLocalFile();
        // The address must lead to a local file in the program's own pages folder, and the heading
        // shows it is the right page.
        EXPECT_TRUE(lPage.startsWith(gPath.GetSitePagesFolder())) << lCase.Item;
        EXPECT_TRUE(test::ReadFile(lPage).contains(lCase.Heading)) << lCase.Item;
    }
    EXPECT_FALSE(Window().MenuAction("MenuItem_EmailFeedback")->isVisible());
    EXPECT_FALSE(Window().MenuAction("MenuItem_CheckForUpdates")->isVisible()) << "the update page is the site's";
}

TEST_F(MainWindow, ABackupIsProposedInTheDesktopFolderUnderTheUsersName)
{
    // Logs a user in for the length of the test; without one there would be no name to propose for
    // the backup.
    const test::tUsersRig lUsers;
    const tLoginUser* lUser = gLocalUsers ? gLocalUsers->LoginUser() : nullptr;
    ASSERT_TRUE(lUser);
    test::User().FileRequests.clear();
    Window().MenuAction("MenuItem_ExportUser")->trigger();
    ASSERT_EQ(test::User().FileRequests.size(), 1U);
    const QString lProposed = test::User().FileRequests.front().ProposedName;
    // A folder that already ends in a separator must not get a second one when the name is added.
    EXPECT_FALSE(lProposed.contains("//")) << lProposed.toStdString();
    EXPECT_EQ(OSIncludeTrailingPathDelimiter(QFileInfo(lProposed).absolutePath()), OSGetDesktopFolder());
    // The name passes through OSValidFileName on this side too, so characters not allowed in a
    // file name do not upset the comparison.
    EXPECT_EQ(QFileInfo(lProposed).fileName(), OSValidFileName(lUser->FirstLastName()) + ".qvb");
}

TEST_F(MainWindow, AStudentReachesNoTeacherScreen)
{
    int lOpened = 0;
    // The comma counts the call and then returns null, so an opening would be noticed although no
    // page exists.
    tMainForm::Screens().AssignmentManager = [&](QWidget&) -> iHostedFrame* { return ++lOpened, nullptr; };
    tMainForm::Screens().UsersResults = [&](QWidget&) -> iHostedFrame* { return ++lOpened, nullptr; };
    tMainForm::Screens().CourseEditor = [&] { ++lOpened; };
    tMainForm::Screens().CloudCourseList = [&] { ++lOpened; };
    EXPECT_FALSE(Window().MenuAction("Menu_TeacherTools")->isVisible());
    EXPECT_FALSE(Window().MenuAction("MenuItem_CloudFileManage")->isVisible());
    const auto* lSwitch = Window().findChild<QWidget*>("SkinButton_TeacherView");
    ASSERT_TRUE(lSwitch);
    EXPECT_FALSE(lSwitch->isVisible());
    EXPECT_FALSE(Window().findChild<QWidget*>("Layout_TeacherView")->isVisible());
    for (const char* lItem :
         {"MenuItem_AssignmentManager", "MenuItem_UsersResults", "MenuItem_CourseEditor", "MenuItem_CloudFileManage"}) {
        // Triggering an action from code works even when its menu is hidden. Each item must
        // therefore refuse by itself, and the report is expected before the trigger that makes it.
        test::ExpectReport("not a Cloud Teacher");
        Window().MenuAction(lItem)->trigger();
    }
    EXPECT_EQ(lOpened, 0);
    EXPECT_FALSE(Window().PopUp().isVisible());
    // The refusals leave the menu usable: it is not still blocked as if a teacher's screen were
    // open.
    EXPECT_TRUE(Window().MenuAction("Menu_File")->isEnabled());
}

TEST_F(MainWindow, AResizeLaysOutTheLayersThatShowAndLeavesTheHiddenOnes)
{
    ToExerciseScreen();
    Window().ShowDropDownView(true, false);
    Window().ShowExerciseOptions(true, false);
    Settled();
    ASSERT_TRUE(Window().DropDown().isVisible());
    ASSERT_TRUE(Window().OptionsSlideIn().isVisible());
    ASSERT_FALSE(Window().PopUp().isVisible());
    // Noted before the resize, to show that a hidden layer keeps its old place and is not laid out
    // with the others.
    const QRect lHiddenPopUp = Window().PopUp().geometry();

    Window().resize(1440, 900);
    test::Settle();
    const QRect lLayer = Window().ExerciseLayer().rect();
    EXPECT_EQ(lLayer.size(), Window().centralWidget()->size());
    EXPECT_EQ(Window().DropDown().geometry(), lLayer);
    const QRect lOptions = Window().OptionsSlideIn().geometry();
    EXPECT_EQ(lOptions.right(), lLayer.right()) << "at the right edge";
    // The options begin below the toolbar, while the drop-down takes the whole layer.
    EXPECT_EQ(lOptions.top(), Window().Toolbar().height());
    EXPECT_EQ(lOptions.bottom(), lLayer.bottom());
    EXPECT_EQ(Window().PopUp().geometry(), lHiddenPopUp);

    // A resize while the options slide in ends with them at the new right edge.
    Window().ShowExerciseOptions(false, false);
    Window().ShowExerciseOptions(true, true);
    // Comes in the middle of the slide, whose target was worked out for the wider window; kept, it
    // would leave the options beyond the new right edge.
    Window().resize(1100, 700);
    test::Settle();
    Window().FinishAnimations();
    EXPECT_EQ(Window().OptionsSlideIn().geometry().right(), Window().ExerciseLayer().rect().right());

    Window().ShowWindowAction(wsAssignmentManager, true, tWindowShowingAction::wsaNone, {});
    Window().FinishAnimations();
    Window().resize(1200, 800);
    test::Settle();
    // The pop-up was left alone while hidden; now that it shows, it follows the resize and fills
    // the central widget.
    EXPECT_EQ(Window().PopUp().geometry(), Window().centralWidget()->rect());
}

TEST_F(MainWindowLifetime, TheLeastSizeIsTheDesignsOrTheScreensWhereThatIsSmaller)
{
    // The offscreen display is 800 x 600, smaller than the design, as a small screen at scale 2 is.
    StartScreens();
    {
        tMainForm lWindow;
        const QSize lScreen = lWindow.screen()->availableSize();
        // The case needs a screen narrower than the design's 972. On a wider one the checks below
        // would hold without proving anything, so the test stops here.
        ASSERT_LT(lScreen.width(), 972);
        test::ShowActive(lWindow);
        // Both the minimum and the actual size are compared: a minimum larger than the screen
        // would force the window beyond its edges.
        EXPECT_LE(lWindow.minimumWidth(), lScreen.width());
        EXPECT_LE(lWindow.width(), lScreen.width());
        EXPECT_LE(lWindow.height(), lScreen.height());
        EXPECT_LE(lWindow.minimumHeight(), lScreen.height());
    }
    StopScreens();
}

} // namespace
} // namespace velkora
