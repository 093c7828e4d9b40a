/*
 * Starts the screens before the main window is made and destroys the window before they stop; a
 * second DestroyWindow finds nothing to reset.
 */
#include "support/screens/ScreensTest.h"

#include "screens/Startup.h"
#include "screens/main/MainForm.h"
#include "support/Time.h"

namespace velkora::test {

tScreensTest::tScreensTest()
{
    StartScreens();
    fWindow = std::make_unique<tMainForm>();
    fWindow->resize(972, 643);
    ShowActive(*fWindow);
    Settle();
}

tScreensTest::~tScreensTest()
{
    DestroyWindow();
    StopScreens();
}

void tScreensTest::DestroyWindow()
{
    fWindow.reset();
    Settle();
}

} // namespace velkora::test
