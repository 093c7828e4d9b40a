/*
 * Gives the program its name, version and icon, makes its own presenter the current one while it
 * lives, and runs event delivery through Guarded.
 */
#include "dialogs/Application.h"

#include "foundation/core/Guarded.h"
#include "foundation/settings/VersionInfo.h"

#include <QIcon>

namespace velkora {

tApplication::tApplication(int& aArgumentCount, char** aArguments)
    : QApplication(aArgumentCount, aArguments)
{
    setApplicationName("Velkora");
    setApplicationVersion(tVersionInfo::OfThisProgram().AsString());
    // Lets the desktop match the windows to the installed entry and its icon.
    setDesktopFileName("velkora");
    setWindowIcon(QIcon::fromTheme("velkora"));
    SetPresenter(&fPresenter);
}

tApplication::~tApplication()
{
    // Detaches the presenter while it still exists, as members are destroyed after this body.
    SetPresenter(nullptr);
}

bool tApplication::notify(QObject* aReceiver, QEvent* aEvent)
{
    // Stays false if the handler throws.
    bool lHandled = false;
    Guarded("tApplication.notify", [&] { lHandled = QApplication::notify(aReceiver, aEvent); });
    return lHandled;
}

} // namespace velkora
