/*
 * Converts between tempo steps and beats per minute through one table.
 */
#include "users/settings/TempoSteps.h"

#include "foundation/core/Enums.h"

namespace velkora {
namespace {

using enum tTempoEnum;

constexpr tEnumArray<teTooFast, int> cTempoOfStep{{40, 70, 120, 210, 500}};

} // namespace

int EnumToTempo(tTempoEnum aStep)
{
    return cTempoOfStep[aStep];
}

tTempoEnum TempoToEnum(int aTempo)
{
    // Works only while the table ascends: 100 gives `teMedium` (120), 130 gives `teFast` (210).
    for (const tTempoEnum lStep : EnumRange(teSuperSlow, teTooFast))
        if (cTempoOfStep[lStep] >= aTempo)
            return lStep;
    return teTooFast;
}

} // namespace velkora
