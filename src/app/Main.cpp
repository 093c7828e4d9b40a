#include "controls/Startup.h"
#include "dialogs/Application.h"
#include "foundation/StartUp.h"
#include "instruments/artwork/InstArtwork.h"
#include "kernel/Startup.h"
#include "screens/Startup.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/main/MainForm.h"
#include "sound/platform/SoundPlatform.h"
#include "users/platform/CredentialStore.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace velkora {
namespace {

/// A signal to stop, as when the desktop logs out, closes the window as if the user had closed it, so that the
/// user's data is saved. A handler may only write to a pipe, which the event loop reads.
class tQuitOnSignal {
public:
    explicit tQuitOnSignal(QWidget& aWindow)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gPipe) != 0)
            return;
        fNotifier = std::make_unique<QSocketNotifier>(gPipe[1], QSocketNotifier::Read);
        QObject::connect(fNotifier.get(), &QSocketNotifier::activated, &aWindow, [&aWindow] {
            char lByte = 0;
            [[maybe_unused]] const auto lRead = ::read(gPipe[1], &lByte, 1);
            aWindow.close();
        });
        for (const int lSignal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(lSignal, [](int) {
                const char lByte = 1;
                [[maybe_unused]] const auto lWritten = ::write(gPipe[0], &lByte, 1);
            });
    }
    ~tQuitOnSignal()
    {
        for (const int lSignal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(lSignal, SIG_DFL);
    }
    Q_DISABLE_COPY_MOVE(tQuitOnSignal)

private:
    static inline int gPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> fNotifier;
};

int Run()
{
    ProjectfileBeforeCreate();
    gInstArtwork = std::make_unique<tInstArtwork>();
    int lResult = 0;
    {
        // The window logs the user out and stops the services when it closes, and logs a remembered cloud account
        // in when it first becomes active.
        tMainForm lWindow;
        // Made after the window and gone before it, while the kernel's exercises still exist.
        const std::unique_ptr<tExerciseContentsForm> lExerciseScreen = CreateExerciseScreen(lWindow);
        const tQuitOnSignal lQuitOnSignal(lWindow);
        ProjectFileAfterCreate();
        if (!TerminateRequested()) {
            lWindow.show();
            lResult = QApplication::exec();
        } else
            ProjectfileBeforeClose();
    }
    // Only now that the widgets are gone may the objects that they borrowed go.
    gInstArtwork.reset();
    ProjectfileAfterRun();
    return lResult;
}

} // namespace
} // namespace velkora

int main(int aArgumentCount, char* aArguments[])
{
    using namespace velkora;
    const tApplication lApplication(aArgumentCount, aArguments);
    QApplication::setApplicationDisplayName("Velkora");
    const tFoundation lFoundation;
    // The machine's sound cards and MIDI ports, for as long as anything may play or record.
    const tSoundPlatform lSoundPlatform;
    StartControls();
    StartScreens();
    gCredentialStore = MakeKeychainStore();
    const int lResult = Run();
    gCredentialStore.reset();
    StopScreens();
    StopControls();
    return lResult;
}
