#pragma once

#include "instruments/base/InstBase.h"
#include "support/controls/ControlsTest.h"
#include "support/music/Naming.h"

namespace velkora::test {

/// A test with the shared artwork, tone names, and a window to put instruments in.
class tStageTest : public tControlsTest {
protected:
    tStageTest();
    ~tStageTest() override;

    /// Shows an instrument in its artwork, below those that are there already. The window owns it.
    template <class tInstrument>
    tInstrument& Add(tMngrBase& aManager, int aHeight = 0)
    {
        auto* lInstrument = new tInstrument(&fWindow);
        Place(*lInstrument, aManager, aHeight);
        return *lInstrument;
    }

    /// Saves the widget at scale 1 and 2, and fails if a frame's marker colour shows.
    static void Portray(QWidget& aWidget, const QString& aName);

    tScopedTonesNaming fNaming;
    QWidget fWindow;

private:
    void Place(tInstBase& aInstrument, tMngrBase& aManager, int aHeight);

    int fNextTop = 0;
};

} // namespace velkora::test
