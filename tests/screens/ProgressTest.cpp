#include "foundation/time/Deferred.h"
#include "screens/main/MainForm.h"
#include "screens/progress/ProgressFrame.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/screens/ScreensTest.h"

#include <QAbstractEventDispatcher>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace velkora {
namespace {

class Progress : public test::tScreensTest {
protected:
    Progress()
    {
        Overlay().SetCancelClickEvent([this] { Overlay().SetModalResult(mrCancel); });
    }

    static iProgressGUI& Overlay() { return ProgressGUI(); }

    /// Runs the step once the waiting thread is about to sleep; a wait that spins never gets there and is ended.
    void WhenAsleep(std::function<void()> aStep)
    {
        auto* lDispatcher = QAbstractEventDispatcher::instance();
        fAsleep = QObject::connect(lDispatcher, &QAbstractEventDispatcher::aboutToBlock, &Window(),
                                   [this, aStep = std::move(aStep)] {
                                       const auto lStep = aStep;
                                       QObject::disconnect(fAsleep);
                                       QObject::disconnect(fAwake);
                                       lStep();
                                   });
        fAwake = QObject::connect(lDispatcher, &QAbstractEventDispatcher::awake, &Window(), [this] {
            if (++fWakes > 100000) {
                QObject::disconnect(fAwake);
                Overlay().SetModalResult(mrNo);
            }
        });
    }

private:
    QMetaObject::Connection fAsleep;
    QMetaObject::Connection fAwake;
    int fWakes = 0;
};

TEST_F(Progress, WaitsAsleepUntilAHandlerAnswersAndLetsNoOtherInputThrough)
{
    QAction* lFile = Window().menuBar()->addMenu("File")->menuAction();
    auto* lEdit = new QLineEdit(&Window().ExerciseLayer());
    const auto lType = [lEdit] {
        QKeyEvent lPress(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(lEdit, &lPress);
    };
    lType();
    ASSERT_EQ(lEdit->text(), "a");

    bool lMenuWasEnabled = true;
    WhenAsleep([&] {
        lMenuWasEnabled = lFile->isEnabled();
        lType();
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

TEST_F(Progress, ClosesWhateverTheCountAndMayShowNothing)
{
    Overlay().ShowProgress();
    Overlay().ShowProgress();
    EXPECT_TRUE(tProgressFrame::Instance().MainRectangle().isVisible());
    Overlay().CloseProgress();
    EXPECT_FALSE(tProgressFrame::Instance().MainRectangle().isVisible());
    EXPECT_FALSE(Overlay().PFVisible());

    Overlay().SetShowPFEnabled(false);
    Overlay().ShowProgress();
    EXPECT_TRUE(Overlay().PFVisible());
    EXPECT_FALSE(tProgressFrame::Instance().MainRectangle().isVisible());
    Overlay().SetModalResult(mrOk);
    EXPECT_EQ(Overlay().ShowModal(), mrOk) << "a result set during the showing ends the wait at once";
    Overlay().SetShowPFEnabled(true);
}

TEST_F(Progress, ANewShowingWaitsForANewResult)
{
    Overlay().SetModalResult(mrOk);
    WhenAsleep([] { Overlay().SetModalResult(mrCancel); });
    EXPECT_EQ(Overlay().ShowModal(), mrCancel);
}

TEST_F(Progress, ClosingTheWindowDuringAWaitEndsItAndThenCloses)
{
    tModalResult lResult = mrNone;
    bool lReturned = false;
    WhenAsleep([&] { EXPECT_FALSE(Window().close()) << "not while the wait is on the stack"; });
    RunQueued(&Window(), [&] {
        lResult = Overlay().ShowModal();
        lReturned = true;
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
    lOverlay.SetMax(10);
    lOverlay.SetPosition(4);
    lOverlay.SetText("Uploading your results");
    lOverlay.ShowProgress();
    test::SavePicture(Window(), "screens/progress-bar");
    Overlay().CloseProgress();

    Overlay().ResetTexts();
    Overlay().SetIndeterminate(true);
    Overlay().ShowProgress();
    test::SavePicture(Window(), "screens/progress-waiting");
    Overlay().CloseProgress();
}

} // namespace
} // namespace velkora
