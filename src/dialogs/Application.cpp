#include "dialogs/Application.h"

#include "foundation/core/Guarded.h"
#include "foundation/settings/VersionInfo.h"

namespace velkora {

tApplication::tApplication(int& aArgumentCount, char** aArguments)
    : QApplication(aArgumentCount, aArguments)
{
    setApplicationName("Velkora");
    setApplicationVersion(tVersionInfo::OfThisProgram().AsString());
    SetPresenter(&fPresenter);
}

tApplication::~tApplication()
{
    SetPresenter(nullptr);
}

bool tApplication::notify(QObject* aReceiver, QEvent* aEvent)
{
    bool lHandled = false;
    Guarded("tApplication.notify", [&] { lHandled = QApplication::notify(aReceiver, aEvent); });
    return lHandled;
}

} // namespace velkora
