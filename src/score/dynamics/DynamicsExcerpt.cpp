// Copying the dynamics of a range of bars.

#include "foundation/core/Check.h"
#include "score/dynamics/VoiceDynamicsList.h"

#include <algorithm>

namespace velkora {
namespace {

/// Where a point lies against the excerpt.
enum class tDynamicsAssignRangeCondition {
    // The order follows time. Locate tests in this order, and the table in cCases is built on it.
    darcBelow,  ///< before its first bar
    darcSABS,   ///< a stop on the bar line that opens its first bar
    darcInBarS, ///< in its first bar, before its start
    darcInside,
    darcInBarE, ///< in its last bar, after its end
    darcSABE,   ///< a stop on the bar line that closes its last bar
    darcAbove
};
using enum tDynamicsAssignRangeCondition;

/// What becomes of one end of a range.
enum class tDynamicsAssignRangeAction {
    // Used for both ends together: a row that leaves out the start leaves out the stop as well.
    daraI,   ///< the range is left out
    daraO,   ///< it stays where it is
    daraLSB, ///< it moves to the start of the first bar
    daraLSP, ///< to the start of the excerpt
    daraLEP, ///< to the end of the excerpt
    daraLEB  ///< to the end of the last bar
};
using enum tDynamicsAssignRangeAction;

struct tActions {
    tDynamicsAssignRangeAction Start;
    tDynamicsAssignRangeAction Stop;
};

// One decision: where the two ends of a range lie, and what becomes of them in either mode.
// WholeBars serves amGrayed, Exact the other modes.
struct tDynamicsAssignRangeCase {
    tDynamicsAssignRangeCondition Start;
    tDynamicsAssignRangeCondition Stop;
    tActions WholeBars;
    bool GrayedInWholeBars;
    tActions Exact;
};

// Rows pair a start with stops that are not earlier. A start is located without the bar line test,
// so darcSABS and darcSABE occur as stops alone. Take an excerpt from bar 4, position 480, to bar
// 6, position 960, and a range that sticks out on both sides. WholeBars makes it run from bar 4,
// position 0, to the line that closes bar 6, grayed. Exact makes it run from 480 in bar 4 to 960
// in bar 6.
constexpr tDynamicsAssignRangeCase cCases[] = {
    {darcBelow, darcBelow, {daraI, daraI}, false, {daraI, daraI}},
    {darcBelow, darcSABS, {daraI, daraI}, false, {daraI, daraI}},
    {darcBelow, darcInBarS, {daraLSB, daraO}, true, {daraI, daraI}},
    {darcBelow, darcInside, {daraLSB, daraO}, true, {daraLSP, daraO}},
    {darcBelow, darcInBarE, {daraLSB, daraO}, true, {daraLSP, daraLEP}},
    {darcBelow, darcSABE, {daraLSB, daraO}, true, {daraLSP, daraLEP}},
    {darcBelow, darcAbove, {daraLSB, daraLEB}, true, {daraLSP, daraLEP}},
    {darcInBarS, darcInBarS, {daraO, daraO}, true, {daraI, daraI}},
    {darcInBarS, darcInside, {daraO, daraO}, true, {daraLSP, daraO}},
    {darcInBarS, darcInBarE, {daraO, daraO}, true, {daraLSP, daraLEP}},
    {darcInBarS, darcSABE, {daraO, daraLEB}, true, {daraLSP, daraLEP}},
    {darcInBarS, darcAbove, {daraO, daraLEB}, true, {daraLSP, daraLEP}},
    {darcInside, darcInside, {daraO, daraO}, false, {daraO, daraO}},
    {darcInside, darcInBarE, {daraO, daraO}, true, {daraO, daraLEP}},
    {darcInside, darcSABE, {daraO, daraLEB}, true, {daraO, daraLEP}},
    {darcInside, darcAbove, {daraO, daraLEB}, true, {daraO, daraLEP}},
    {darcInBarE, darcInBarE, {daraO, daraO}, true, {daraI, daraI}},
    {darcInBarE, darcSABE, {daraO, daraLEB}, true, {daraI, daraI}},
    {darcInBarE, darcAbove, {daraO, daraLEB}, true, {daraI, daraI}},
    {darcAbove, darcAbove, {daraI, daraI}, false, {daraI, daraI}},
};

/// Cuts dynamics to an excerpt: to its exact range, or to its whole bars with what sticks out grayed.
class tExcerpt {
public:
    // The positions kept here use the source's bar numbers; Place converts to the excerpt's. The
    // closing line is held as position 0 of the next bar. An end given as the full length of its
    // own bar means that same line, which fEndsOnBarLine records.
    tExcerpt(const tNotePosition& aStart, const tNotePosition& aEnd, int aBarLength, tAssignMode aMode)
        : fFirstBarLine(aStart.BarNum(), 0)
        , fStart(aStart)
        , fEnd(aEnd)
        , fLastBarLine(aEnd.BarNum() + 1, 0)
        , fEndsOnBarLine(aEnd.PositionInBar() == aBarLength)
        , fExact(aMode != tAssignMode::amGrayed)
    {
    }

    /// None when the item is left out.
    std::unique_ptr<tVoiceDynamics> Cut(const tVoiceDynamics& aItem) const
    {
        if (const auto* lRange = dynamic_cast<const tVoiceDynamicsRange*>(&aItem))
            return CutRange(*lRange);
        // Ranges have been dealt with above, so this concerns single points. Those of type
        // dtOtherMarking get no copy in either mode.
        return aItem.DynamicsType() == tDynamicsType::dtOtherMarking ? nullptr : CutMarking(aItem);
    }

private:
    // Each test relies on the ones before it having failed. With a start on the bar line,
    // darcInBarS cannot occur, because fStart and fFirstBarLine are then equal.
    tDynamicsAssignRangeCondition Locate(const tNotePosition& aPosition, bool aStopsAtBar) const
    {
        if (aPosition.Compare(fFirstBarLine) < 0)
            return darcBelow;
        // A stop at this line ends the bar before the excerpt, although its position already
        // counts as the first bar. Without this test it would be taken for a point inside.
        if (aStopsAtBar && aPosition.IsEqual(fFirstBarLine))
            return darcSABS;
        if (aPosition.Compare(fStart) < 0)
            return darcInBarS;
        if (aPosition.Compare(fEnd) <= 0)
            return darcInside;
        if (aPosition.Compare(fLastBarLine) < 0)
            return darcInBarE;
        return aStopsAtBar && aPosition.IsEqual(fLastBarLine) ? darcSABE : darcAbove;
    }

    std::unique_ptr<tVoiceDynamics> CutMarking(const tVoiceDynamics& aItem) const
    {
        const auto lWhere = Locate(aItem.Point.Position, false);
        // Exact mode keeps a marking from start to end, both included. Whole bars also keep one
        // elsewhere in the first or last bar, grayed.
        if (lWhere == darcBelow || lWhere == darcAbove || (fExact && lWhere != darcInside))
            return nullptr;
        auto lCopy = aItem.Clone();
        // An item that is already gray in the source stays gray.
        lCopy->Grayed |= lWhere != darcInside;
        Place(lCopy->Point, daraO);
        return lCopy;
    }

    const tDynamicsAssignRangeCase* FindCase(const tVoiceDynamicsRange& aRange) const
    {
        const auto lStart = Locate(aRange.Point.Position, false);
        const auto lStop = Locate(aRange.PointStop.Position, aRange.StopAtBar);
        const auto* lCase = std::ranges::find_if(cCases, [&](const tDynamicsAssignRangeCase& aCase) {
            return aCase.Start == lStart && aCase.Stop == lStop;
        });
        // A range whose stop lies before its start matches no row. It is reported and then left
        // out.
        if (!Check(lCase != std::end(cCases),
                   "_WARNINTERNAL_tVoiceDynamicsList.AssignRangeDynamicsCase: not set result:%s",
                   aRange.Point.Position.PrintStr() + aRange.PointStop.Position.PrintStr()))
            return nullptr;
        return lCase;
    }

    std::unique_ptr<tVoiceDynamics> CutRange(const tVoiceDynamicsRange& aRange) const
    {
        const tDynamicsAssignRangeCase* lCase = FindCase(aRange);
        if (!lCase)
            return nullptr;
        const tActions lActions = fExact ? lCase->Exact : lCase->WholeBars;
        if (lActions.Start == daraI)
            return nullptr;

        // The copy keeps the class of its source, which is what the cast to a range below relies
        // on.
        auto lCopy = aRange.Clone();
        lCopy->Grayed |= !fExact && lCase->GrayedInWholeBars;
        Place(lCopy->Point, lActions.Start);
        // When the excerpt ends on a bar line, its end is that line. With a bar length of 1920, an
        // end at 1920 in bar 6 becomes position 0 of bar 7, handled as a stop at the bar.
        PlaceStop(static_cast<tVoiceDynamicsRange&>(*lCopy),
                  lActions.Stop == daraLEP && fEndsOnBarLine ? daraLEB : lActions.Stop);
        return lCopy;
    }

    void PlaceStop(tVoiceDynamicsRange& aRange, tDynamicsAssignRangeAction aAction) const
    {
        Place(aRange.PointStop, aAction);
        // Read after Place, so it is already the excerpt's number. For bars 4 to 6 the closing
        // line is bar 3, and UpdateStopAtBar gets 3 and 2: the bar after the line and the bar it
        // closes.
        const int lBarNum = aRange.PointStop.Position.BarNum();
        if (aAction == daraLEB)
            aRange.UpdateStopAtBar(lBarNum, lBarNum - 1);
        else if (aAction == daraLEP)
            aRange.StopAtBar = false;
    }

    void Place(tDynamicsPoint& aPoint, tDynamicsAssignRangeAction aAction) const
    {
        // The targets use source bar numbers, so the point moves first and is renumbered after.
        // Bar 6 of an excerpt that starts in bar 4 becomes bar 2.
        aPoint.Position = Target(aPoint.Position, aAction);
        aPoint.Position.SetBarNum(aPoint.Position.BarNum() - fFirstBarLine.BarNum());
        // A marking belongs to the place where it stood. If exact cutting moves the end of a
        // range, the marking there is dropped; whole bars keep it.
        if (fExact && aAction != daraO)
            aPoint.Mark = tDynamicsMarking::dmNone;
    }

    tNotePosition Target(const tNotePosition& aOwn, tDynamicsAssignRangeAction aAction) const
    {
        switch (aAction) {
        case daraLSB: return fFirstBarLine;
        case daraLSP: return fStart;
        case daraLEP: return fEnd;
        case daraLEB: return fLastBarLine;
        // Reached for daraO, as CutRange returns early on daraI.
        default: return aOwn;
        }
    }

    tNotePosition fFirstBarLine;
    tNotePosition fStart;
    tNotePosition fEnd;
    tNotePosition fLastBarLine;
    bool fEndsOnBarLine;
    bool fExact;
};

} // namespace

void tVoiceDynamicsList::AssignRange(const tVoiceDynamicsList& aSource, const tNotePosition& aStart,
                                     const tNotePosition& aEnd, int aBarLength, tAssignMode aAssignMode)
{
    if (tNotePosition::IsFullRange(aStart, aEnd)) {
        Assign(aSource);
        return;
    }
    // aSource must be another list than this one, since it is read after this list is emptied.
    Clear();
    const tExcerpt lExcerpt(aStart, aEnd, aBarLength, aAssignMode);
    for (const auto& lItem : aSource)
        if (auto lCopy = lExcerpt.Cut(*lItem))
            Add(std::move(lCopy));
    // Both work on the finished set of copies, so they follow the loop.
    UpdateLines();
    Sort();
}

} // namespace velkora
