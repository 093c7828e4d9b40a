#include "library/musicxml/MeasureCursor.h"

#include "foundation/core/Numbers.h"
#include "library/musicxml/Nodes.h"

namespace velkora::musicxml {
namespace {

/// A score counts its bars in 16 bits.
constexpr int cLastBar = 65534;
/// Far more than any real bar, and little enough for a position in the last bar to fit an `int`.
constexpr int cMaxTicks = 1 << 24;

/// The blanks, sign and digits that a number starts with. Empty when it starts with none of those digits.
std::string_view CountedPart(std::string_view aNumber)
{
    const std::size_t lDigits = aNumber.find_first_not_of(" +-");
    const std::size_t lEnd = std::min(aNumber.find_first_not_of("0123456789", lDigits), aNumber.size());
    return lDigits < lEnd ? aNumber.substr(0, lEnd) : std::string_view();
}

} // namespace

int tMeasureCursor::BarOfNumber(std::string_view aNumber)
{
    if (aNumber.find_first_not_of(' ') == std::string_view::npos)
        return cNoBar;
    const std::string_view lCounted = CountedPart(aNumber);
    if (lCounted.empty()) {
        ++fUncountedBars;
        fLastUncountedBar = fBar + 1;
        return fLastUncountedBar;
    }

    // Read whole first, for the sake of hexadecimal numbers.
    std::optional<int> lNumber = ToInteger(aNumber);
    if (!lNumber)
        lNumber = ToInteger(lCounted);
    if (!lNumber)
        return cNoBar;
    fHasPickupMeasure = fHasPickupMeasure || *lNumber == 0;
    const std::int64_t lBar = std::int64_t{*lNumber} - (fHasPickupMeasure ? 0 : 1) + fUncountedBars;
    return lBar < 0 ? cNoBar : static_cast<int>(std::max<std::int64_t>(lBar, fLastUncountedBar + 1));
}

bool tMeasureCursor::EnterMeasure(std::string_view aNumber)
{
    const int lBar = BarOfNumber(aNumber);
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
