/*
 * Follows the reading position through the measures of a part and records how far each bar is
 * filled. `EnterMeasure` decides whether a measure begins a bar or continues the last one; moves
 * then stay pending until a note or rest advances from where they lead. Between calls the position
 * is kept as whole ticks plus a remainder in fractions of 1/`fDivisions` tick, so that rounding
 * does not add up. What is recorded in `fMeasured` later gives the bar lengths, and from these the
 * spans and starts of the bars.
 */
#include "library/musicxml/MeasureCursor.h"

#include "foundation/core/Numbers.h"
#include "library/musicxml/Nodes.h"

namespace velkora::musicxml {
namespace {

constexpr int cLastBar = tMeasureCursor::cMostBars - 1;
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

std::optional<std::int64_t> MeasureCount(std::string_view aNumber)
{
    const std::string_view lCounted = CountedPart(aNumber);
    if (lCounted.empty())
        return std::nullopt;
    // Read whole first, for the sake of hexadecimal numbers.
    const std::optional<int> lNumber = ToInteger(aNumber);
    return lNumber ? lNumber : ToInteger(lCounted);
}

// A place halfway between two 32nds goes to the earlier one: 105 gives 0, and 106 gives 210. Zero
// and negative places stay as they are.
int NearestDrawnPlace(int aTicks)
{
    constexpr int c32nd = 210;
    return aTicks <= 0 ? aTicks : (aTicks + c32nd / 2 - 1) / c32nd * c32nd;
}

// A bar with any length keeps at least one 32nd: 50 ticks, which would round to 0, give 210.
int DrawnBarLength(int aTicks)
{
    constexpr int c32nd = 210;
    return aTicks <= 0 ? aTicks : std::max(NearestDrawnPlace(aTicks), c32nd);
}

// A measure continues the bar if it has the same number or count, as "14" and "14a" do, and fits
// in what is left. With 5040 of 6720 ticks filled, a measure of 1680 continues the bar and one of
// 3360 does not.
bool tMeasureCursor::Continues(std::string_view aNumber, int aLength, int aBarLength) const
{
    const auto lMeasured = fMeasured.find(fBar);
    // Tested apart from the length, since a measure of no length would otherwise join a full bar.
    const bool lHasRoom = lMeasured != fMeasured.end() && lMeasured->second.FilledByOwnLengths < aBarLength
                          && aLength <= aBarLength - lMeasured->second.FilledByOwnLengths;
    const std::optional<std::int64_t> lCount = MeasureCount(aNumber);
    return lHasRoom && (aNumber == fNumber || (lCount && lCount == fCount));
}

tMeasureEntry tMeasureCursor::EnterMeasure(std::string_view aNumber, int aLength, int aBarLength)
{
    const std::optional<std::int64_t> lCount = MeasureCount(aNumber);
    const bool lIsEmpty = aNumber.find_first_not_of(' ') == std::string_view::npos;
    // Worked out before `fNumber` and `fCount` are overwritten, because it compares the new
    // measure with the one before.
    const tMeasureEntry lEntry{.IsNewBar = lIsEmpty || fBar == cNoBar || !Continues(aNumber, aLength, aBarLength),
                               .IsOutOfOrder = lCount && fCount && *lCount < *fCount,
                               .IsRepeated = lCount && fCount && *lCount == *fCount};
    fNumber = aNumber;
    fCount = lCount;
    // Named before the early return, so that a continuation counts as an occurrence of its number
    // too.
    fMeasure = NameMeasure(aNumber);
    if (!lEntry.IsNewBar)
        return {};

    BeginBar(!lIsEmpty && fBar < cLastBar ? fBar + 1 : cNoBar);
    return lEntry;
}

tMeasureName tMeasureCursor::NameMeasure(std::string_view aNumber)
{
    auto lSeen = fOccurrences.find(aNumber);
    if (lSeen == fOccurrences.end())
        lSeen = fOccurrences.emplace(std::string(aNumber), 0).first;
    return {QString::fromStdString(std::string(aNumber)), ++lSeen->second};
}

// `fMeasured` is kept, so what is read after this adds to the same bars.
void tMeasureCursor::StartAgain()
{
    fBar = cNoBar;
    fNumber.clear();
    fCount.reset();
    fPosition = 0;
    fPendingDivisions = 0;
    fPastBarLine = 0;
    fTickRemainder = 0;
    fMeasure = {};
    fOccurrences.clear();
}

void tMeasureCursor::BeginFreeBar()
{
    if (fBar != cNoBar)
        BeginBar(fBar < cLastBar ? fBar + 1 : cNoBar);
}

// `Reach(0)` gives the bar an entry even if nothing follows in it; the bar lengths are made from
// these entries.
void tMeasureCursor::BeginBar(int aBar)
{
    fBar = aBar;
    fPosition = 0;
    fPendingDivisions = 0;
    fPastBarLine = 0;
    fTickRemainder = 0;
    Reach(0);
}

int tMeasureCursor::DivisionsToTicks(std::int64_t aDuration) const
{
    return static_cast<int>(Clamp(aDuration * cTicksPerQuarter / fDivisions, -cMaxTicks, cMaxTicks));
}

// The result counts in 1/`fDivisions` ticks and is negative where the move leads to before the bar
// line.
std::int64_t tMeasureCursor::UnboundedAfterMove(std::int64_t aDivisions) const
{
    // A move cannot reach further than the ticks can count; within that, what it leaves over counts as a note's does.
    const std::int64_t lMost = std::int64_t{cMaxTicks} * fDivisions;
    const std::int64_t lMove = Clamp(aDivisions, -lMost, lMost) * cTicksPerQuarter;
    return std::int64_t{fPosition} * fDivisions + fTickRemainder + fPastBarLine + lMove;
}

std::int64_t tMeasureCursor::ExactAfterMove(std::int64_t aDivisions) const
{
    return Clamp(UnboundedAfterMove(aDivisions), std::int64_t{0}, std::int64_t{cMaxTicks} * fDivisions);
}

// A move to before the bar line stops there, and `fPastBarLine` takes up the excess. From one
// quarter into the bar, back three and forward two ends two quarters in; without the correction it
// would end on the bar line.
void tMeasureCursor::Move(int aDivisions)
{
    fPendingDivisions += aDivisions;
    if (const std::int64_t lAfter = UnboundedAfterMove(fPendingDivisions); lAfter < 0)
        fPastBarLine -= lAfter;
}

int tMeasureCursor::PositionAfterMove(std::int64_t aDivisions) const
{
    return static_cast<int>(ExactAfterMove(aDivisions) / fDivisions);
}

int tMeasureCursor::Position() const
{
    return PositionAfterMove(fPendingDivisions);
}

double tMeasureCursor::ExactPosition() const
{
    return static_cast<double>(ExactAfterMove(fPendingDivisions)) / fDivisions;
}

// Moves by whole ticks and keeps the fraction of the starting place, so a later advance by
// divisions still counts from the exact position.
void tMeasureCursor::Advance(int aTicks)
{
    const std::int64_t lStart = ExactAfterMove(fPendingDivisions);
    fTickRemainder = lStart % fDivisions;
    fPosition = Clamp(static_cast<int>(lStart / fDivisions) + aTicks, 0, cMaxTicks);
    fPendingDivisions = 0;
    fPastBarLine = 0;
    Reach(fPosition);
}

// With 11 divisions and 1680 ticks to a quarter, a note of one division takes 152 ticks and leaves
// 8/11. Carrying that on, eleven such notes end at 1680, not at 1672. A negative duration counts
// as 0.
void tMeasureCursor::AdvanceDivisions(int aDuration)
{
    const std::int64_t lStart = ExactAfterMove(fPendingDivisions);
    const std::int64_t lEnd = lStart + std::int64_t{std::max(aDuration, 0)} * cTicksPerQuarter;
    fTickRemainder = lEnd % fDivisions;
    fPosition = static_cast<int>(Clamp<std::int64_t>(lEnd / fDivisions, 0, cMaxTicks));
    fPendingDivisions = 0;
    fPastBarLine = 0;
    Reach(fPosition);
}

// Keeps two measures apart, which is why it does not use `Reach`. A rest drawn with 6720 ticks
// whose own length is 3360 fills the bar in `Filled`, yet leaves room in `FilledByOwnLengths` for
// a measure that continues it. Without a length of its own it claims the whole bar.
void tMeasureCursor::AdvanceWholeBarRest(int aTicks, std::optional<int> aOwnTicks, int aBarLength)
{
    tMeasuredBar& lMeasured = fMeasured[fBar];
    const int lStart = Position();
    fPosition = lStart + aTicks;
    fPendingDivisions = 0;
    fPastBarLine = 0;
    lMeasured.Filled = std::max(lMeasured.Filled, fPosition);
    lMeasured.FilledByOwnLengths = std::max(lMeasured.FilledByOwnLengths, lStart + aOwnTicks.value_or(aBarLength));
    lMeasured.HasRestWithoutLength = lMeasured.HasRestWithoutLength || !aOwnTicks;
}

void tMeasureCursor::Cover(int aBar, int aPosition)
{
    tMeasuredBar& lMeasured = fMeasured[aBar];
    lMeasured.Filled = std::max(lMeasured.Filled, Clamp(aPosition, 0, cMaxTicks));
    lMeasured.FilledByOwnLengths = std::max(lMeasured.FilledByOwnLengths, Clamp(aPosition, 0, cMaxTicks));
}

// Counts the time as filled without moving there: the pending move stays as it was.
void tMeasureCursor::Claim(int aDivisions, int aBarLength)
{
    Reach(std::min(PositionAfterMove(fPendingDivisions + aDivisions), aBarLength));
}

// Only ever raises the two values, so going back to write another voice does not shorten the bar.
void tMeasureCursor::Reach(int aPosition)
{
    tMeasuredBar& lMeasured = fMeasured[fBar];
    lMeasured.Filled = std::max(lMeasured.Filled, aPosition);
    lMeasured.FilledByOwnLengths = std::max(lMeasured.FilledByOwnLengths, aPosition);
}

// A length known beforehand goes before what this part filled, and is rounded to 32nds except in
// the first bar. Without one, the bar must have an entry in `fMeasured`, or `at` throws.
int tMeasureCursor::BarLengthInFile(int aBar, int aBarLength) const
{
    const auto lKnown = fKnownLengths.find(aBar);
    // A short first bar is a pickup, which ends where a whole one would.
    const int lLength = lKnown == fKnownLengths.end() ? fMeasured.at(aBar).Filled
                        : aBar == 0                   ? lKnown->second
                                                      : DrawnBarLength(lKnown->second);
    return std::min(lLength + (aBar == 0 ? fPickupTicks : 0), aBarLength);
}

// Short bars that together fit in a bar of the metre stay short; one before a bar that no longer
// fits is lengthened to the end of the metre's bar. With bars of 6720, lengths of 3360, 3360 and
// 6720 stay, while 1680 and 6720 become 6720 and 6720.
std::map<int, int> tMeasureCursor::ClosedUpLengths(int aBarLength) const
{
    std::map<int, int> lLengths;
    // How far the bars before reach into a bar of the metre.
    int lInMetre = 0;
    for (const auto& [lBar, lMeasured] : fMeasured) {
        const int lLength = BarLengthInFile(lBar, aBarLength);
        if (lInMetre > 0 && lLength > aBarLength - lInMetre) {
            // There is a bar before this one, as `lInMetre` is above 0 only after a length was
            // stored.
            std::prev(lLengths.end())->second += aBarLength - lInMetre;
            lInMetre = 0;
        }
        lLengths[lBar] = lLength;
        lInMetre = aBarLength > 0 ? (lInMetre + lLength) % aBarLength : 0;
    }
    return lLengths;
}

// Here bars stand at multiples of the full length, and a short one leaves a gap: with 6720, bar 1
// of 3360 covers 6720 to 10080.
std::vector<tTickSpan> tMeasureCursor::CoveredSpans(int aBarLength) const
{
    std::vector<tTickSpan> lSpans;
    for (const auto& [lBar, lLength] : ClosedUpLengths(aBarLength))
        lSpans.push_back({lBar * aBarLength, lBar * aBarLength + lLength});
    return lSpans;
}

std::map<int, int> tMeasureCursor::ClosedUpBarStarts(int aBarLength) const
{
    std::map<int, int> lStarts;
    int lStart = 0;
    for (const auto& [lBar, lLength] : ClosedUpLengths(aBarLength)) {
        lStarts[lBar] = lStart;
        lStart += lLength;
    }
    // The end of the last bar, under a key that is past the last possible bar.
    lStarts[cLastBar + 1] = lStart;
    return lStarts;
}

} // namespace velkora::musicxml
