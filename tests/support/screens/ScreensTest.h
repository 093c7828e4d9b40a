#pragma once

#include "support/controls/ControlsTest.h"

#include <memory>

namespace velkora {
class tMainForm;
}

namespace velkora::test {

/// Starts the controls and the screens' hooks, with a main window of 972 by 643 shown on the offscreen display.
class tScreensTest : public tControlsTest {
protected:
    tScreensTest();
    ~tScreensTest() override;

    tMainForm& Window() const { return *fWindow; }
    /// Closes the window now, for a test whose frames must outlive it.
    void DestroyWindow();

private:
    std::unique_ptr<tMainForm> fWindow;
};

} // namespace velkora::test
