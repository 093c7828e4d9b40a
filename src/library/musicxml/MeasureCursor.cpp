#include "library/musicxml/MeasureCursor.h"

#include "foundation/core/Numbers.h"

namespace velkora::musicxml {
namespace {

/// A score counts its bars in 16 bits.
constexpr int cLastBar = 65534;
/// Far more than any real bar, and little enough for a position in the last bar to fit an `int`.
constexpr int cMaxTicks = 1 << 24;

} // namespace

bool tMeasureCursor::EnterMeasure(std::optional<int> aNumber)
{
    fHasPickupMeasure = fHasPickupMeasure || aNumber == 0;
    const int lBar = aNumber ? *aNumber - (fHasPickupMeasure ? 0 : 1) : cNoBar;
    if (lBar == fBar)
        return false;

    fBar = InRange(lBar, 0, cLastBar) ? lBar : cNoBar;
    fPosition = 0;
    fPendingDivisions = 0;
    Reach(0);
    return true;
}

int tMeasureCursor::DivisionsToTicks(std::int64_t aDuration) const
{
    return static_cast<int>(Clamp(aDuration * cTicksPerQuarter / fDivisions, -cMaxTicks, cMaxTicks));
}

int tMeasureCursor::PositionAfterMove(std::int64_t aDivisions) const
{
    return Clamp(fPosition + DivisionsToTicks(aDivisions), 0, cMaxTicks);
}

int tMeasureCursor::Position() const
{
    return PositionAfterMove(fPendingDivisions);
}

void tMeasureCursor::Advance(int aTicks)
{
    fPosition = Position() + aTicks;
    fPendingDivisions = 0;
    Reach(fPosition);
}

void tMeasureCursor::Claim(int aDivisions, int aBarLength)
{
    Reach(std::min(PositionAfterMove(fPendingDivisions + aDivisions), aBarLength));
}

void tMeasureCursor::Reach(int aPosition)
{
    int& lFilled = fFilledTicks[fBar];
    lFilled = std::max(lFilled, aPosition);
}

std::vector<tTickSpan> tMeasureCursor::CoveredSpans(int aBarLength) const
{
    std::vector<tTickSpan> lSpans;
    for (const auto& [lBar, lFilled] : fFilledTicks)
        lSpans.push_back({lBar * aBarLength, lBar * aBarLength + std::min(lFilled, aBarLength)});
    return lSpans;
}

std::map<int, int> tMeasureCursor::ClosedUpBarStarts(int aBarLength) const
{
    std::map<int, int> lStarts;
    int lStart = 0;
    for (const auto& [lBar, lFilled] : fFilledTicks) {
        lStarts[lBar] = lStart;
        lStart += std::min(lFilled, aBarLength);
    }
    lStarts[cLastBar + 1] = lStart;
    return lStarts;
}

} // namespace velkora::musicxml
