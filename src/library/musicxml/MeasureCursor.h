#pragma once

#include "score/voice/VoiceImportMusicXml.h"

#include <map>
#include <string_view>

namespace velkora::musicxml {

/// Where in a part the next note belongs, and how much of each bar the part has accounted for so far.
/// Positions are ticks from the start of the bar.
class tMeasureCursor {
public:
    static constexpr int cNoBar = -1;

    /// Enters the measure of that number. Numbers count from 1, or from 0 once a pickup measure has had that number.
    /// Letters after the digits, as in "4a", mark the second half of a split bar: it goes on in the bar of "4". A
    /// number without digits, as in "X1", stands for a bar that the count leaves out: it is the next bar, and the
    /// numbers after it count on from it. False when it is the present bar, which then goes on. `Bar` is `cNoBar` after
    /// a number that gives none, such as an empty one.
    bool EnterMeasure(std::string_view aNumber);
    int Bar() const { return fBar; }

    /// Where the next note would start. A move to before the bar line stops there.
    int Position() const;
    /// A `backup` or `forward` takes effect with the next note, so that the two can cancel exactly.
    void Move(int aDivisions) { fPendingDivisions += aDivisions; }
    std::int64_t PendingMove() const { return fPendingDivisions; }
    /// Carries out the pending move, and steps over a note.
    void Advance(int aTicks);
    /// Counts the time that a `forward` of this length passes over as part of the bar, without moving.
    void Claim(int aDivisions, int aBarLength);

    /// To the quarter note; at least 1.
    int Divisions() const { return fDivisions; }
    void SetDivisions(int aDivisions) { fDivisions = aDivisions; }
    int DivisionsToTicks(std::int64_t aDuration) const;

    /// Rests of that length were put before the first bar's notes.
    void AddPickup(int aTicks) { fFilledTicks[0] += aTicks; }
    /// The time that notes or a `forward` have covered. What a short bar lacks is no part of it.
    std::vector<tTickSpan> CoveredSpans(int aBarLength) const;
    /// Where each bar starts once the short bars before it are closed up, and last where the part ends.
    std::map<int, int> ClosedUpBarStarts(int aBarLength) const;

private:
    int PositionAfterMove(std::int64_t aDivisions) const;
    void Reach(int aPosition);

    int BarOfNumber(std::string_view aNumber);

    int fBar = cNoBar;
    bool fHasPickupMeasure = false;
    /// How many bars the count left out, and the last of them.
    int fUncountedBars = 0;
    int fLastUncountedBar = cNoBar;
    int fPosition = 0;
    std::int64_t fPendingDivisions = 0;
    int fDivisions = 1;
    std::map<int, int> fFilledTicks;
};

} // namespace velkora::musicxml
