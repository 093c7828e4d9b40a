/*
 * Turns a manager ID into a new input manager that the caller owns, since each case hands back a
 * std::unique_ptr to the base class. Nothing is registered here.
 */
#include "instruments/managers/ManagerFactory.h"

#include "instruments/managers/MngrClap.h"
#include "instruments/managers/MngrPitch.h"
#include "instruments/managers/MngrRhythmCorrection.h"
#include "instruments/managers/editing/MngrTimedChordProg.h"
#include "instruments/managers/editing/MngrTimedCursor.h"
#include "instruments/managers/editing/MngrUntimedCursor.h"

namespace velkora {

std::unique_ptr<tMngrBase> CreateManager(tManagerID aID)
{
    using enum tManagerID;
    switch (aID) {
    case mIdRhythmCorrection: return std::make_unique<tMngrRhythmCorrection>();
    case mIdTimedCursor: return std::make_unique<tMngrTimedCursor>();
    case mIdChordProg: return std::make_unique<tMngrTimedChordProg>();
    case mIdUntimedCursor: return std::make_unique<tMngrUntimedCursor>();
    case mIdClap: return std::make_unique<tMngrClap>();
    case mIdBasic: return std::make_unique<tMngrBase>();
    case mIdPitch: return std::make_unique<tMngrPitch>();
    // Without a default label, the compiler can warn when a new ID has no case.
    case mIdNotSet: return nullptr;
    }
    // Reached only by a value outside the named IDs, such as one cast from a number.
    return nullptr;
}

} // namespace velkora
