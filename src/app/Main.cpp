#include "controls/Startup.h"
#include "dialogs/Application.h"
#include "foundation/StartUp.h"
#include "foundation/platform/StopSignals.h"
#include "instruments/artwork/InstArtwork.h"
#include "kernel/Startup.h"
#include "screens/Startup.h"
#include "screens/exercise/ExerciseContentsForm.h"
#include "screens/main/MainForm.h"
#include "sound/platform/SoundPlatform.h"
#include "users/platform/CredentialStore.h"

namespace velkora {
namespace {

int Run()
{
    ProjectfileBeforeCreate();
    gInstArtwork = std::make_unique<tInstArtwork>();
    int lResult = 0;
    {
        // The window logs the user out and stops the services when it closes, and logs a remembered cloud account
        // in once it shows.
        tMainForm lWindow;
        // Made after the window and gone before it, while the kernel's exercises still exist.
        const std::unique_ptr<tExerciseContentsForm> lExerciseScreen = CreateExerciseScreen(lWindow);
        // A request to stop, as when the desktop logs out, closes the window as the user would, so that the
        // user's data is saved.
        const tStopSignals lStopSignals([&lWindow] { lWindow.CloseOnRequest(); });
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
