#include "dialogs/Forms.h"
#include "support/Time.h"

#include <QDialog>
#include <QScreen>
#include <QWidget>

#include <gmock/gmock.h>

#include <memory>
#include <random>

namespace velkora {
namespace {

QString Shown(const QRect& aRect)
{
    return QString("%1 x %2 at %3, %4").arg(aRect.width()).arg(aRect.height()).arg(aRect.x()).arg(aRect.y());
}

// Every window and dialog shows with its whole frame on its screen, wherever and however large its own code made it:
// moved in, and shrunk below its minimum where the screen is smaller. One that fits is left where it opens.
TEST(WindowsOnScreen, EveryWindowShowsWithItsWholeFrameOnItsScreen)
{
    const tWindowsOnScreen lRule;
    std::mt19937 lRandom(643);
    const auto lAny = [&](int aLow, int aHigh) { return std::uniform_int_distribution(aLow, aHigh)(lRandom); };
    for (int lRun = 0; lRun < 60; ++lRun) {
        const std::unique_ptr<QWidget> lWindow = lRun % 2 ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        const QRect lScreen = lWindow->screen()->availableGeometry();
        const QSize lMinimum(lAny(100, 1200), lAny(100, 900));
        lWindow->setMinimumSize(lMinimum);
        lWindow->resize(lMinimum.expandedTo({lAny(100, 1600), lAny(100, 1200)}));
        lWindow->move(lAny(-400, 1400), lAny(-400, 1000));
        const QRect lAsked(lWindow->pos(), lWindow->size());
        lWindow->show();
        test::Settle();
        const QRect lFramed = lWindow->frameGeometry();
        ASSERT_NE(lFramed, lWindow->geometry()) << "the display frames its windows";
        EXPECT_TRUE(lScreen.contains(lFramed)) << lRun << ": " << Shown(lFramed) << " on " << Shown(lScreen);
        if (lScreen.contains(QRect(lAsked.topLeft(), lFramed.size()))) {
            EXPECT_EQ(lWindow->pos(), lAsked.topLeft()) << lRun;
            EXPECT_EQ(lWindow->size(), lAsked.size()) << lRun;
        }
    }
}

// The rule is the window's as it shows and as the desktop frames it; where the user then drags it is the user's, also
// after the desktop minimised and restored it.
TEST(WindowsOnScreen, AWindowMovedAfterItShowedStaysWhereItWasPut)
{
    const tWindowsOnScreen lRule;
    QWidget lWindow;
    lWindow.resize(400, 300);
    lWindow.show();
    test::Settle();
    const QRect lScreen = lWindow.screen()->availableGeometry();
    const QPoint lPartlyOff = lScreen.bottomRight() - QPoint(100, 100);
    lWindow.move(lPartlyOff);
    test::Settle();
    EXPECT_EQ(lWindow.pos(), lPartlyOff);
    EXPECT_EQ(lWindow.size(), QSize(400, 300));

    // Minimised and restored by the desktop, it stays where the user had it.
    lWindow.setWindowState(Qt::WindowMinimized);
    test::Settle();
    lWindow.setWindowState(Qt::WindowNoState);
    test::Settle();
    EXPECT_EQ(lWindow.pos(), lPartlyOff);
    EXPECT_EQ(lWindow.size(), QSize(400, 300));

    // Nor does the desktop's taking its frame away while it fills the screen, and giving it back, bring it back.
    for (const Qt::WindowState lEnlarged : {Qt::WindowFullScreen, Qt::WindowMaximized}) {
        lWindow.setWindowState(lEnlarged);
        test::Settle();
        lWindow.setWindowState(Qt::WindowNoState);
        test::Settle();
        EXPECT_EQ(lWindow.pos(), lPartlyOff) << lEnlarged;
        EXPECT_EQ(lWindow.size(), QSize(400, 300)) << lEnlarged;
    }

    // Shown again, it is brought back.
    lWindow.hide();
    lWindow.show();
    test::Settle();
    EXPECT_TRUE(lScreen.contains(lWindow.frameGeometry())) << Shown(lWindow.frameGeometry());
}

// A window that shows filling the screen, with a normal size stored larger than the screen, comes back whole when it
// returns to that size.
TEST(WindowsOnScreen, AWindowStoredLargerThanTheScreenComesBackWholeFromFillingIt)
{
    const tWindowsOnScreen lRule;
    QWidget lWindow;
    const QRect lScreen = lWindow.screen()->availableGeometry();
    lWindow.setGeometry(QRect(lScreen.topLeft() - QPoint(50, 40), lScreen.size() + QSize(300, 200)));
    lWindow.showFullScreen();
    test::Settle();
    lWindow.showNormal();
    test::Settle();
    EXPECT_TRUE(lScreen.contains(lWindow.frameGeometry())) << Shown(lWindow.frameGeometry()).toStdString();
}

} // namespace
} // namespace velkora
