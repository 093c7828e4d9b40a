#pragma once

#include "dialogs/Forms.h"
#include "dialogs/QtPresenter.h"

#include <QApplication>

namespace velkora {

/// The application object of a program with windows. While it lives, the foundation's messages and questions appear
/// on the screen, every window keeps its frame on its screen, and an exception from an event handler is reported
/// instead of ending the program.
class tApplication : public QApplication {
public:
    tApplication(int& aArgumentCount, char** aArguments);
    ~tApplication() override;

    bool notify(QObject* aReceiver, QEvent* aEvent) override;

private:
    tQtPresenter fPresenter;
    tWindowsOnScreen fWindowsOnScreen;
};

} // namespace velkora
