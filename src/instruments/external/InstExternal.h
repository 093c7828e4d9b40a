#pragma once

#include "foundation/time/Timer.h"
#include "instruments/base/InstBase.h"

namespace velkora {

/// A device, dressed as an instrument so that managers treat it like one. It is never shown.
class tInstExternal : public tInstBase {
public:
    bool IsDevice() const final { return true; }

    /// The milliseconds after which a tone that is still held is entered.
    int InsertTime() const { return fInsertTime; }
    void SetInsertTime(int aValue) { fInsertTime = aValue; }

protected:
    tInstExternal(tInstrumentType aInstrumentType, QWidget* aParent);

    void RestartInsertTimer();
    void StopInsertTimer() { fAutoInsertTimer.Stop(); }
    virtual void TimeLimitReached() = 0;

private:
    int fInsertTime = 2000;
    tTimer fAutoInsertTimer;
};

} // namespace velkora
