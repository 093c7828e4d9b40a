/*
 * Checks the progress overlay in its two uses: shown beside running code with ShowProgress and
 * CloseProgress, and as a wait with ShowModal, which returns once SetModalResult has supplied a
 * result. ShowModal keeps the test's own thread, so whatever should happen during the wait is
 * arranged beforehand with WhenAsleep, and passed on through RunQueued where it has to come from
 * the wait's event loop. The tests look at the result, the focus, and whether keys, clicks and
 * shortcuts are kept from the window beneath and let through again afterwards.
 */
#include "foundation/time/Deferred.h"
#include "screens/main/MainForm.h"
#include "screens/progress/ProgressFrame.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/screens/ScreensTest.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <random>

namespace velkora {
namespace {

class Progress : public test::tScreensTest {
protected:
    // By default a click on the overlay's button ends a wait with mrCancel. Tests that count
    // clicks or need the overlay to stay replace this handler.
    Progress()
    {
        Overlay().SetCancelClickEvent([this] { Overlay().SetModalResult(mrCancel); });
    }

    static iProgressGUI& Overlay() { return ProgressGUI(); }

    /// Runs the step once the waiting thread is about to sleep; a wait that spins never gets there and is ended.
    void WhenAsleep(std::function<void()> aStep)
    {
        // The dispatcher emits aboutToBlock just before it sleeps for lack of events. The
        // connection has to exist before ShowModal is called, since that call does not return
        // until the wait is over.
        auto* lDispatcher = QAbstractEventDispatcher::instance();
        fAsleep = QObject::connect(lDispatcher, &QAbstractEventDispatcher::aboutToBlock, &Window(),
                                   [this, aStep = std::move(aStep)] {
                                       // Disconnecting can destroy this lambda together with its
                                       // captured aStep, so the step is copied to the stack first.
                                       // Disconnecting before the call also keeps the step from
                                       // running again if it lets the event loop sleep.
                                       const auto lStep = aStep;
                                       QObject::disconnect(fAsleep);
                                       QObject::disconnect(fAwake);
                                       lStep();
                                   });
        // Guards against a wait that never sleeps: after 100000 wakes it is ended with mrNo, a
        // result no test expects, so the test fails instead of hanging.
        fAwake = QObject::connect(lDispatcher, &QAbstractEventDispatcher::awake, &Window(), [this] {
            if (++fWakes > 100000) {
                QObject::disconnect(fAwake);
                Overlay().SetModalResult(mrNo);
            }
        });
    }

private:
    // Kept as members so that each lambda can reach and cut the connections, including its own.
    QMetaObject::Connection fAsleep;
    QMetaObject::Connection fAwake;
    // Never set back, so several WhenAsleep calls in one test would share the same allowance of
    // wakes.
    int fWakes = 0;
};

TEST_F(Progress, WaitsAsleepUntilAHandlerAnswersAndLetsNoOtherInputThrough)
{
    QAction* lFile = Window().menuBar()->addMenu("File")->menuAction();
    auto* lEdit = new QLineEdit(&Window().ExerciseLayer());
    // Sends the key straight to the line edit, without regard to focus or window. If the text does
    // not change during the wait, the overlay has stopped the event itself.
    const auto lType = [lEdit] {
        QKeyEvent lPress(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(lEdit, &lPress);
    };
    lType();
    ASSERT_EQ(lEdit->text(), "a");

    // Starts as true so that the later check also fails if the step never ran.
    bool lMenuWasEnabled = true;
    WhenAsleep([&] {
        lMenuWasEnabled = lFile->isEnabled();
        lType();
        // The click runs the handler set in the fixture's constructor, which sets mrCancel and so
        // lets ShowModal return.
        QTest::mouseClick(&tProgressFrame::Instance().CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(Overlay().ShowModal(), mrCancel) << "the wait must sleep, not spin";
    EXPECT_EQ(lEdit->text(), "a");
    EXPECT_FALSE(lMenuWasEnabled);
    EXPECT_TRUE(lFile->isEnabled());
    EXPECT_FALSE(Overlay().PFVisible());
    EXPECT_FALSE(tProgressFrame::Instance().MainRectangle().isVisible());
    lType();
    EXPECT_EQ(lEdit->text(), "aa");
}

// What a person does to the window while the overlay shows, through the window as the system delivers it: only the
// overlay's own button answers, the focus stays where it was, and afterwards the window takes its input again.
TEST_F(Progress, WhileTheOverlayShowsOnlyItsOwnButtonTakesTheKeysAndTheMouse)
{
    test::ShowActive(Window());
    QWindow* lWindow = Window().windowHandle();
    auto* lEdit = new QLineEdit(Window().centralWidget());
    lEdit->setGeometry(20, 20, 200, 30);
    auto* lBeneath = new QPushButton("Log in", Window().centralWidget());
    lBeneath->setGeometry(20, 60, 200, 30);
    // Children added to a window that is already visible stay hidden until shown, and raising them
    // keeps other widgets from covering them. The casts give the list a single element type.
    for (QWidget* lWidget : {static_cast<QWidget*>(lEdit), static_cast<QWidget*>(lBeneath)}) {
        lWidget->show();
        lWidget->raise();
    }
    int lPressedBeneath = 0;
    QObject::connect(lBeneath, &QPushButton::clicked, [&] { ++lPressedBeneath; });
    int lEscapes = 0;
    // A shortcut of the window takes another path than a key typed into the focused widget, so it
    // is tried separately.
    auto* lEscape = new QAction(&Window());
    lEscape->setShortcut(Qt::Key_Escape);
    Window().addAction(lEscape);
    QObject::connect(lEscape, &QAction::triggered, [&] { ++lEscapes; });
    int lSkipped = 0;
    Overlay().SetCancelClickEvent([&] { ++lSkipped; });
    QPushButton& lSkip = tProgressFrame::Instance().CancelButton();
    const auto lCentre = [&](QWidget& aWidget) { return aWidget.mapTo(&Window(), aWidget.rect().center()); };

    // One round of input, used both while the overlay is merely shown and during a wait. It
    // expects lSkipped to be 0 at the start and leaves it at 2.
    const auto lTry = [&](const char* aHow) {
        lEdit->setFocus();
        QTest::keyClick(lWindow, Qt::Key_Space);
        QTest::keyClick(lWindow, Qt::Key_Return);
        QTest::keyClick(lWindow, Qt::Key_Escape);
        EXPECT_EQ(lEdit->text(), "a") << aHow;
        EXPECT_EQ(lEscapes, 0) << aHow;
        QTest::mouseClick(lWindow, Qt::LeftButton, {}, lCentre(*lBeneath));
        EXPECT_EQ(lPressedBeneath, 0) << aHow;
        EXPECT_EQ(QApplication::focusWidget(), lEdit) << aHow << ": a click beneath takes no focus";

        // Tab goes round the overlay's own controls, never beneath it.
        QTest::keyClick(lWindow, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &lSkip) << aHow;
        // The overlay's button is its only stop for the focus, so a second Tab has to come back to
        // the same button.
        QTest::keyClick(lWindow, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &lSkip) << aHow;
        QTest::keyClick(lWindow, Qt::Key_Space);
        EXPECT_EQ(lSkipped, 1) << aHow << ": Space presses the button that has the focus";
        QTest::mouseClick(lWindow, Qt::LeftButton, {}, lCentre(lSkip));
        EXPECT_EQ(lSkipped, 2) << aHow;
    };

    lEdit->setFocus();
    QTest::keyClick(lWindow, Qt::Key_A);
    ASSERT_EQ(lEdit->text(), "a");

    Overlay().ShowProgress();
    lTry("shown");
    Overlay().CloseProgress();
    EXPECT_EQ(QApplication::focusWidget(), lEdit) << "the focus goes back where it was";

    // Set back because the second round counts from 0 again. Only its second press, the mouse
    // click, ends the wait, so the Space press before it is still tested inside the wait.
    lSkipped = 0;
    Overlay().SetCancelClickEvent([&] {
        if (++lSkipped == 2)
            Overlay().SetModalResult(mrCancel);
    });
    // From the wait's own loop, as a person's input would come.
    WhenAsleep([&] { RunQueued(&Window(), [&] { lTry("waiting"); }); });
    EXPECT_EQ(Overlay().ShowModal(), mrCancel);
    EXPECT_EQ(QApplication::focusWidget(), lEdit);

    // Everything blocked before must work now: Space turns "a" into "a ", and Escape and the
    // button count one each. The counters run through the whole test, so a blocked event delivered
    // late would show here too.
    QTest::keyClick(lWindow, Qt::Key_Space);
    QTest::keyClick(lWindow, Qt::Key_Escape);
    QTest::mouseClick(lWindow, Qt::LeftButton, {}, lCentre(*lBeneath));
    EXPECT_EQ(lEdit->text(), "a ");
    EXPECT_EQ(lEscapes, 1);
    EXPECT_EQ(lPressedBeneath, 1);
}

/// Counts the input that reaches the widgets it watches.
class tInputProbe : public QObject {
public:
    int Reached = 0;
    // Name of the first receiver and the number of the event type, for the failure message.
    QString First;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        const QEvent::Type lType = aEvent->type();
        // FocusIn counts as well, because a widget beneath that gains the focus would be the next
        // to receive keys.
        const bool lInput = lType == QEvent::KeyPress || lType == QEvent::KeyRelease || lType == QEvent::Shortcut
                            || lType == QEvent::MouseButtonPress || lType == QEvent::MouseButtonRelease
                            || lType == QEvent::MouseButtonDblClick || lType == QEvent::Wheel
                            || lType == QEvent::ContextMenu || lType == QEvent::FocusIn;
        // The increment happens for input events only, and the value before it is 0 just once, so
        // First keeps the earliest event.
        if (lInput && Reached++ == 0)
            First = aWatched->objectName() + ' ' + QString::number(lType);
        // Returning false passes the event on, so the probe watches without changing what happens.
        return false;
    }
};

// Whatever a person does to the window while the overlay shows, nothing beneath it hears of it: random keys with and
// without modifiers, clicks, double clicks and wheel turns anywhere in the window.
TEST_F(Progress, NoRandomKeyOrClickReachesAWidgetBeneathTheOverlay)
{
    test::ShowActive(Window());
    QWindow* lWindow = Window().windowHandle();
    auto* lEdit = new QLineEdit(Window().centralWidget());
    lEdit->setGeometry(20, 20, 200, 30);
    lEdit->show();
    lEdit->raise();
    lEdit->setFocus();
    // Random keys may well press the overlay's own button. An empty handler makes that harmless to
    // the run.
    Overlay().SetCancelClickEvent([] {});
    Overlay().ShowProgress();
    // Installed after the overlay is up, so focus changes caused by showing it are not counted.
    tInputProbe lProbe;
    QWidget& lBox = *tProgressFrame::Instance().CancelButton().parentWidget();
    // The overlay's box and everything inside it may receive input and are left out. isAncestorOf
    // does not count a widget as its own ancestor, hence the separate comparison.
    for (QWidget* lWidget : Window().findChildren<QWidget*>())
        if (lWidget != &lBox && !lBox.isAncestorOf(lWidget))
            lWidget->installEventFilter(&lProbe);
    Window().installEventFilter(&lProbe);
    // Qt delivers a shortcut event to the action that owns the shortcut, not to a widget, so the
    // actions are watched too.
    for (QAction* lAction : Window().findChildren<QAction*>())
        lAction->installEventFilter(&lProbe);

    // The fixed seed repeats the same sequence on each run, so a failure at a given step can be
    // reproduced.
    std::mt19937 lRandom(44);
    // Gives a number from 0 to aCount - 1, so lAny(4) picks one of the four kinds of input below.
    const auto lAny = [&](int aCount) { return static_cast<int>(lRandom() % static_cast<unsigned>(aCount)); };
    const Qt::Key cKeys[] = {Qt::Key_Space,  Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,     Qt::Key_Backtab,
                             Qt::Key_A,      Qt::Key_Left,   Qt::Key_F1,     Qt::Key_Comma,   Qt::Key_Q,
                             Qt::Key_Delete, Qt::Key_Alt,    Qt::Key_Up,     Qt::Key_PageDown};
    const Qt::KeyboardModifiers cModifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                Qt::AltModifier};
    for (int lStep = 0; lStep < 400; ++lStep) {
        const QPoint lPoint(lAny(Window().width()), lAny(Window().height()));
        // Clicks that would land on the box are skipped, since the overlay may answer those. Keys
        // and wheel turns are sent wherever the point lies.
        const bool lOnBox = lBox.rect().contains(lBox.mapFrom(&Window(), lPoint));
        switch (lAny(4)) {
        case 0: QTest::keyClick(lWindow, cKeys[lAny(std::size(cKeys))], cModifiers[lAny(4)]); break;
        case 1:
            if (!lOnBox)
                QTest::mouseClick(lWindow, lAny(2) ? Qt::LeftButton : Qt::RightButton, {}, lPoint);
            break;
        case 2:
            if (!lOnBox)
                QTest::mouseDClick(lWindow, Qt::LeftButton, {}, lPoint);
            break;
        default: {
            // Built by hand, with 120 or -120 standing for one notch of the wheel in either
            // direction.
            QWheelEvent lWheel(lPoint, Window().mapToGlobal(lPoint), {}, {0, lAny(2) ? 120 : -120}, Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(lWindow, &lWheel);
        }
        }
        // Stops at the first leak, so the step and event named in the message are the ones that
        // caused it.
        ASSERT_EQ(lProbe.Reached, 0) << "step " << lStep << ": " << lProbe.First.toStdString();
    }
    Overlay().CloseProgress();
    EXPECT_EQ(lEdit->text(), "");
}

// A question that the work under way asks opens in a window of its own while the wait goes on, and takes its own keys;
// the window that was open before still takes none.
TEST_F(Progress, AWindowOpenedDuringTheWaitTakesItsOwnInput)
{
    test::ShowActive(Window());
    auto* lBeneath = new QLineEdit(Window().centralWidget());
    lBeneath->show();
    QString lTyped;
    WhenAsleep([&] {
        // Queued instead of run in place, so the dialog opens from the wait's event loop and not
        // from inside the dispatcher's signal.
        RunQueued(&Window(), [&] {
            QDialog lQuestion(&Window());
            auto* lAnswer = new QLineEdit(&lQuestion);
            test::ShowActive(lQuestion);
            lAnswer->setFocus();
            for (const char lKey : {'y', 'e', 's'})
                QTest::keyClick(lQuestion.windowHandle(), lKey);
            // Aimed directly at the line edit beneath, so its text stays empty only if the overlay
            // still blocks the older window while the dialog is open.
            QTest::keyClicks(lBeneath, "no");
            // Copied out because the dialog and its line edit are destroyed when this lambda ends.
            lTyped = lAnswer->text();
            Overlay().SetModalResult(mrOk);
        });
    });
    EXPECT_EQ(Overlay().ShowModal(), mrOk);
    EXPECT_EQ(lTyped, "yes");
    EXPECT_EQ(lBeneath->text(), "");
}

TEST_F(Progress, ClosesWhateverTheCountAndMayShowNothing)
{
    Overlay().ShowProgress();
    Overlay().ShowProgress();
    EXPECT_TRUE(tProgressFrame::Instance().MainRectangle().isVisible());
    // Showings are not counted: one close ends both.
    Overlay().CloseProgress();
    EXPECT_FALSE(tProgressFrame::Instance().MainRectangle().isVisible());
    EXPECT_FALSE(Overlay().PFVisible());

    Overlay().SetShowPFEnabled(false);
    Overlay().ShowProgress();
    // PFVisible reports that a showing is under way, even when nothing is drawn.
    EXPECT_TRUE(Overlay().PFVisible());
    EXPECT_FALSE(tProgressFrame::Instance().MainRectangle().isVisible());
    Overlay().SetModalResult(mrOk);
    // The showing begun above is still open, so ShowModal honours the result already set in it.
    EXPECT_EQ(Overlay().ShowModal(), mrOk) << "a result set during the showing ends the wait at once";
    Overlay().SetShowPFEnabled(true);
}

TEST_F(Progress, ANewShowingWaitsForANewResult)
{
    // Set while nothing is shown, so it belongs to no showing. ShowModal has to drop it and wait
    // for the mrCancel that the step supplies.
    Overlay().SetModalResult(mrOk);
    WhenAsleep([] { Overlay().SetModalResult(mrCancel); });
    EXPECT_EQ(Overlay().ShowModal(), mrCancel);
}

TEST_F(Progress, ClosingTheWindowDuringAWaitEndsItAndThenCloses)
{
    tModalResult lResult = mrNone;
    bool lReturned = false;
    // The request to close is refused for now but ends the wait with mrCancel. The window may go
    // only after ShowModal has returned.
    WhenAsleep([&] { EXPECT_FALSE(Window().close()) << "not while the wait is on the stack"; });
    // The wait is started from the queue, so test::Settle runs it and afterwards also carries out
    // the postponed close.
    RunQueued(&Window(), [&] {
        lResult = Overlay().ShowModal();
        lReturned = true;
        // Checked directly after the wait returns, which proves that the close comes later and not
        // from within ShowModal.
        EXPECT_TRUE(Window().isVisible());
    });
    test::Settle();
    EXPECT_TRUE(lReturned);
    EXPECT_EQ(lResult, mrCancel);
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(Progress, ShowsTitleTextAndBarOverTheWindow)
{
    iProgressGUI& lOverlay = ProgressGUINoReset();
    lOverlay.SetIndeterminate(false);
    // A position of 4 out of 10 gives a bar that is partly filled in the picture.
    lOverlay.SetMax(10);
    lOverlay.SetPosition(4);
    lOverlay.SetText("Uploading your results");
    lOverlay.ShowProgress();
    test::SavePicture(Window(), "screens/progress-bar");
    Overlay().CloseProgress();

    // Clears the earlier text and turns the bar to its indeterminate form, so the second picture
    // carries nothing over from the first.
    Overlay().ResetTexts();
    Overlay().SetIndeterminate(true);
    Overlay().ShowProgress();
    test::SavePicture(Window(), "screens/progress-waiting");
    Overlay().CloseProgress();
}

} // namespace
} // namespace velkora
