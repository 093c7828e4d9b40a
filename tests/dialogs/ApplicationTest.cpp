#include "dialogs/Application.h"
#include "foundation/core/Check.h"

#include <QScreen>
#include <QWidget>

namespace velkora {
namespace {

struct tFailingHandler : QObject {
    void customEvent(QEvent*) override { Fail("_ERR_tFailingHandler.customEvent: out of tune"); }
};

/// A process has one application object, so this runs in a process of its own, in place of the tests' one.
[[noreturn]] void RunLoopWithAFailingHandler()
{
    QCoreApplication::instance()->~QCoreApplication();
    char lName[] = "velkora";
    char* lArguments[] = {lName};
    int lArgumentCount = 1;
    const tApplication lApplication(lArgumentCount, lArguments);

    tFailingHandler lHandler;
    QApplication::postEvent(&lHandler, new QEvent(QEvent::User));
    QMetaObject::invokeMethod(
        &lHandler, [] { QApplication::exit(42); }, Qt::QueuedConnection);
    std::_Exit(QApplication::exec());
}

TEST(Application, EventLoopSurvivesAnExceptionFromAHandler)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunLoopWithAFailingHandler(), testing::ExitedWithCode(42), "");
}

/// Exits with 0 when a window as large as its screen shows with its whole frame on it.
[[noreturn]] void ShowAWindowAsLargeAsTheScreen()
{
    QCoreApplication::instance()->~QCoreApplication();
    char lName[] = "velkora";
    char* lArguments[] = {lName};
    int lArgumentCount = 1;
    const tApplication lApplication(lArgumentCount, lArguments);

    QWidget lWindow;
    const QRect lScreen = lWindow.screen()->availableGeometry();
    lWindow.setMinimumSize(lScreen.size());
    lWindow.resize(lScreen.size());
    lWindow.show();
    QMetaObject::invokeMethod(
        &lWindow, [&] { QApplication::exit(lScreen.contains(lWindow.frameGeometry()) ? 0 : 1); }, Qt::QueuedConnection);
    std::_Exit(QApplication::exec());
}

TEST(Application, KeepsEveryWindowsFrameOnItsScreen)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ShowAWindowAsLargeAsTheScreen(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace velkora
