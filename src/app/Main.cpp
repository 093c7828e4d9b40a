#include "dialogs/Application.h"
#include "foundation/StartUp.h"

#include <QMainWindow>

int main(int aArgumentCount, char* aArguments[])
{
    const velkora::tApplication lApplication(aArgumentCount, aArguments);
    const velkora::tFoundation lFoundation;

    QMainWindow lWindow;
    lWindow.setWindowTitle("Velkora");
    lWindow.setMinimumSize(972, 643);
    lWindow.show();

    return QApplication::exec();
}
