#include "instruments/external/InstExternal.h"

namespace velkora {

namespace {

/// Also an insert time of zero gives a tone this many milliseconds to be heard.
constexpr int cShortestInsertTime = 100;

} // namespace

tInstExternal::tInstExternal(tInstrumentType aInstrumentType, QWidget* aParent)
    : tInstBase(aInstrumentType, aParent)
{
    fAutoInsertTimer.OnTimer = [this] { TimeLimitReached(); };
    hide();
}

void tInstExternal::RestartInsertTimer()
{
    fAutoInsertTimer.StartOnce(std::max(fInsertTime, cShortestInsertTime));
}

} // namespace velkora
