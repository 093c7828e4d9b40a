#include <QApplication>
#include <QMainWindow>

int main(int aArgumentCount, char* aArguments[])
{
    QApplication lApplication(aArgumentCount, aArguments);

    QMainWindow lWindow;
    lWindow.setWindowTitle("Velkora");
    lWindow.setMinimumSize(972, 643);
    lWindow.show();

    return QApplication::exec();
}
