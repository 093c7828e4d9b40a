#include "library/musicxml/Placing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>

namespace velkora::musicxml {
namespace {

constexpr int c32nd = 210;
constexpr tTupletRatio cDrawnRatios[] = {{3, 2}, {5, 4}, {7, 4}};
/// Closer than this, a place in the file is the one that the staff draws.
constexpr double cSameTick = 0.5;

/// A tuplet that the staff draws.
struct tKind {
    tNoteType Type = tNoteType::ntNormal;
    tTupletRatio Ratio;
    /// Its place's ticks as a 32nd: the finest of its places.
    int Finest = 0;

    int Size() const { return Ratio.Actual; }
    /// The shortest time in which its places and the 32nds meet again.
    int Group() const { return Size() * Finest; }
};

tTupletRatio Reduced(tTupletRatio aRatio)
{
    const int lCommon = std::gcd(aRatio.Actual, aRatio.Normal);
    return lCommon > 0 ? tTupletRatio{aRatio.Actual / lCommon, aRatio.Normal / lCommon} : aRatio;
}

std::optional<tKind> KindOf(tTupletRatio aRatio)
{
    constexpr struct {
        tTupletRatio Ratio;
        tNoteType Type;
    } cKinds[] = {{{3, 2}, tNoteType::ntTriplet}, {{5, 4}, tNoteType::ntQuintuplet}, {{7, 4}, tNoteType::ntSeptuplet}};
    if (aRatio.Actual <= 0 || aRatio.Normal <= 0)
        return std::nullopt;
    const tTupletRatio lRatio = Reduced(aRatio);
    for (const auto& lKind : cKinds)
        if (lKind.Ratio.Actual == lRatio.Actual && lKind.Ratio.Normal == lRatio.Normal)
            return tKind{lKind.Type, lRatio, GetLengthTicks(lKind.Type, tNoteValue::nv32nd)};
    return std::nullopt;
}

/// A tuplet inside one of that kind, as 9:4 is a triplet in a triplet: its notes take that kind's places. What is
/// left of the ratio is a tuplet of its own, so that 9:8 is none.
bool IsNestedIn(tTupletRatio aRatio, const tKind& aKind)
{
    const tTupletRatio lRatio = Reduced(aRatio);
    return aRatio.Actual > 0 && aRatio.Normal > 0 && lRatio.Actual % aKind.Ratio.Actual == 0
           && lRatio.Normal % aKind.Ratio.Normal == 0
           && lRatio.Actual / aKind.Ratio.Actual > lRatio.Normal / aKind.Ratio.Normal;
}

/// How many places of a nested tuplet stand next to one another around that one: those of the notes of its ratio and
/// value, and where they end the run, those of a silence after it that lasts whole places, and of the notes of the same
/// kind that the next run starts with, which go on with them.
std::size_t NestedGroupSize(std::span<const tFilePlace> aNotes, std::size_t aIndex,
                            const std::optional<tFilePlace>& aAfter)
{
    const auto lIsAlike = [&](const tFilePlace& aOther) {
        return aOther.Ratio.Actual == aNotes[aIndex].Ratio.Actual && aOther.Ratio.Normal == aNotes[aIndex].Ratio.Normal
               && std::abs(aOther.TupletTicks - aNotes[aIndex].TupletTicks) < cSameTick;
    };
    std::size_t lFirst = aIndex;
    while (lFirst > 0 && lIsAlike(aNotes[lFirst - 1]))
        --lFirst;
    std::size_t lEnd = aIndex + 1;
    while (lEnd < aNotes.size() && lIsAlike(aNotes[lEnd]))
        ++lEnd;
    std::size_t lSize = lEnd - lFirst;
    const double lTicks = aNotes[aIndex].TupletTicks;
    if (lEnd == aNotes.size() && aAfter && lTicks > 0) {
        const double lSilence = aAfter->Place - (aNotes.back().Place + aNotes.back().Ticks);
        const double lPlaces = lSilence / lTicks;
        if (lPlaces > -cSameTick && std::abs(lPlaces - std::round(lPlaces)) * lTicks < cSameTick)
            lSize += static_cast<std::size_t>(std::lround(lPlaces)) + (lIsAlike(*aAfter) ? aAfter->Alike : 0);
    }
    return lSize;
}

/// The drawn tuplet that a note of a nested one stands in. Its notes fill places of that one whole, as three in 15:8
/// fill a place of a quintuplet and five a place of a triplet: of the tuplets that they fill, that of the nearest note
/// of the run, else the first; else that of the nearest note of a drawn tuplet that it fits in, else the first kind
/// that it fits in. `aAfter` is the first note after a silence that ends the run, which goes on in the same tuplet.
std::optional<tKind> NestedKind(std::span<const tFilePlace> aNotes, std::size_t aIndex,
                                const std::optional<tFilePlace>& aAfter)
{
    const tFilePlace& lNote = aNotes[aIndex];
    if (lNote.Ratio.Actual <= 1 || IsDrawnTuplet(lNote.Ratio, lNote.TupletTicks))
        return std::nullopt;
    // Its voice knew the notes of its tuplet that the run may no longer hold.
    if (const std::optional<tKind> lDrawnIn = KindOf(lNote.DrawnIn); lDrawnIn && IsNestedIn(lNote.Ratio, *lDrawnIn))
        return lDrawnIn;
    const std::size_t lGroupSize = NestedGroupSize(aNotes, aIndex, aAfter);
    const auto lFills = [&](const tKind& aKind) {
        const int lInner = Reduced(lNote.Ratio).Actual / aKind.Ratio.Actual;
        return lInner > 0 && lGroupSize % static_cast<std::size_t>(lInner) == 0;
    };
    const auto lHolds = [&](const tFilePlace& aOther, bool aMustFill) -> std::optional<tKind> {
        const std::optional<tKind> lKind =
            IsDrawnTuplet(aOther.Ratio, aOther.TupletTicks) ? KindOf(aOther.Ratio) : std::nullopt;
        return lKind && IsNestedIn(lNote.Ratio, *lKind) && (!aMustFill || lFills(*lKind)) ? lKind : std::nullopt;
    };
    for (const bool lMustFill : {true, false}) {
        // A tuplet holds few notes: those near enough tell.
        for (std::size_t lDistance = 1; lDistance <= std::min<std::size_t>(aNotes.size(), 32); ++lDistance) {
            if (aIndex >= lDistance && aNotes[aIndex - lDistance].Ratio.Actual > 1)
                if (const auto lKind = lHolds(aNotes[aIndex - lDistance], lMustFill))
                    return lKind;
            if (aIndex + lDistance < aNotes.size() && aNotes[aIndex + lDistance].Ratio.Actual > 1)
                if (const auto lKind = lHolds(aNotes[aIndex + lDistance], lMustFill))
                    return lKind;
            if (aIndex + lDistance == aNotes.size() && aAfter)
                if (const auto lKind = lHolds(*aAfter, lMustFill))
                    return lKind;
        }
        for (const tTupletRatio lRatio : cDrawnRatios)
            if (const tKind lKind = *KindOf(lRatio); IsNestedIn(lNote.Ratio, lKind) && (!lMustFill || lFills(lKind)))
                return lKind;
    }
    return std::nullopt;
}

/// A note of a tuplet of that kind, or of one inside its places.
bool IsOfKind(const tFilePlace& aNote, const tKind& aKind)
{
    const std::optional<tKind> lKind =
        IsDrawnTuplet(aNote.Ratio, aNote.TupletTicks) ? KindOf(aNote.Ratio) : std::nullopt;
    return (lKind && lKind->Type == aKind.Type) || IsNestedIn(aNote.Ratio, aKind);
}

bool IsOnPlainGrid(double aPlace)
{
    return std::abs(aPlace - std::round(aPlace / c32nd) * c32nd) < cSameTick;
}

/// Halfway between two, the earlier: a note half a 32nd before its bar line stays in its bar.
int RoundTo(double aPlace, int aOrigin, int aStep)
{
    return aOrigin + static_cast<int>(std::ceil((aPlace - aOrigin) / aStep - 0.5)) * aStep;
}

int CeilTo(int aPlace, int aOrigin, int aStep)
{
    const int lSteps = (aPlace - aOrigin + aStep - 1) / aStep;
    return aOrigin + std::max(lSteps, 0) * aStep;
}

/// Where a note of a tuplet with none of its own stands, on the 32nds or, with `Kind`, on the places of a drawn tuplet
/// in a stretch from `Start`.
struct tBorrowed {
    std::optional<tKind> Kind;
    int Start = 0;
    int Place = 0;
};

/// Notes of tuplets that the staff cannot draw stand on the 32nds, each within half a 32nd of its place. Where two of
/// them would take one 32nd, as seven 32nds in 7:6 do, some of them stand on the places of a drawn tuplet instead, in
/// whole groups of it: each note on the nearest place after the one before, within half a 32nd of its own and on it
/// where that is a 32nd. Of the ways that hold them so, the one that moves none of them as far. Where none does, the
/// 32nds leave one out.
std::vector<std::optional<tBorrowed>> BorrowedPlaces(std::span<const tFilePlace> aNotes, int aBarLine)
{
    std::vector<std::optional<tBorrowed>> lBorrowed(aNotes.size());
    const auto lIsAlike = [](const tFilePlace& aOne, const tFilePlace& aOther) {
        return aOne.Ratio.Actual == aOther.Ratio.Actual && aOne.Ratio.Normal == aOther.Ratio.Normal
               && std::abs(aOne.TupletTicks - aOther.TupletTicks) < cSameTick;
    };
    const auto lSharesA32nd = [](const tFilePlace& aOne, const tFilePlace& aNext) {
        return RoundTo(aOne.Place, 0, c32nd) == RoundTo(aNext.Place, 0, c32nd);
    };
    // The finest places that a drawn tuplet has, a septuplet's 32nds: notes closer together find none apart.
    constexpr double cFinest = c32nd * 4.0 / 7;
    // A stretch holds few notes: the groups are looked at so many at a time, which keeps the search short however
    // many notes the bar holds.
    constexpr std::size_t cMostAtOnce = 32;
    const auto lHasNoPlaces = [](const tFilePlace& aNote) {
        return aNote.Ratio.Actual > 1 && aNote.TupletTicks >= cFinest - cSameTick
               && !IsInDrawnTuplet(aNote.Ratio, aNote.TupletTicks);
    };
    // Whether a way was found for those notes.
    const auto lSearch = [&](std::size_t aFirst, std::size_t aEnd) {
        const std::span<const tFilePlace> lGroup = aNotes.subspan(aFirst, aEnd - aFirst);
        if (!std::ranges::all_of(lGroup, lHasNoPlaces)
            || std::ranges::adjacent_find(lGroup, lSharesA32nd) == lGroup.end())
            return false;
        const double lGroupEnd = lGroup.back().Place + lGroup.back().Ticks;
        // Those from `aFrom` to `aTo` on the kind's places from the 32nd `aStart`, the others on the 32nds.
        const auto lTry = [&](const tKind& aKind, int aStart, std::size_t aFrom,
                              std::size_t aTo) -> std::optional<std::pair<double, std::vector<tBorrowed>>> {
            std::vector<tBorrowed> lPlaces;
            double lFarthest = 0;
            int lStretchEnd = aStart;
            for (std::size_t lIndex = 0; lIndex < lGroup.size(); ++lIndex) {
                const double lFile = lGroup[lIndex].Place;
                const bool lIsIn = lIndex >= aFrom && lIndex < aTo;
                const int lStep = lIsIn ? aKind.Finest : c32nd;
                int lPlace = RoundTo(lFile, lIsIn ? aStart : 0, lStep);
                const int lFree = lPlaces.empty() ? 0 : lPlaces.back().Place + 1;
                const int lFloor = lIndex < aFrom ? lFree : std::max(lFree, lIsIn ? aStart : lStretchEnd);
                lPlace = CeilTo(std::max(lPlace, lFloor), lIsIn ? aStart : 0, lStep);
                if ((IsOnPlainGrid(lFile) && std::abs(lPlace - lFile) >= cSameTick)
                    || (lIndex < aFrom && lPlace >= aStart))
                    return std::nullopt;
                lFarthest = std::max(lFarthest, std::abs(lPlace - lFile));
                if (lIsIn) {
                    lPlaces.push_back({aKind, aStart, lPlace});
                    lStretchEnd = CeilTo(lPlace + aKind.Finest, aStart, aKind.Group());
                } else {
                    lPlaces.push_back({std::nullopt, 0, lPlace});
                }
            }
            if (lStretchEnd > aBarLine
                || lStretchEnd
                       > std::max(static_cast<double>(lPlaces.back().Place), lGroupEnd) + c32nd / 2.0 + cSameTick
                || lFarthest >= c32nd / 2.0 + cSameTick)
                return std::nullopt;
            return std::pair(lFarthest, std::move(lPlaces));
        };
        std::optional<std::pair<double, std::vector<tBorrowed>>> lBest;
        for (const tTupletRatio lRatio : cDrawnRatios)
            for (std::size_t lFrom = 0; lFrom < lGroup.size(); ++lFrom)
                for (const int lStart : {RoundTo(lGroup[lFrom].Place, 0, c32nd),
                                         static_cast<int>(std::floor(lGroup[lFrom].Place / c32nd)) * c32nd})
                    for (std::size_t lTo = lFrom + 2; lTo <= lGroup.size(); ++lTo)
                        if (auto lWay = lTry(*KindOf(lRatio), lStart, lFrom, lTo);
                            lWay && (!lBest || lWay->first < lBest->first - cSameTick))
                            lBest = std::move(lWay);
        if (lBest)
            std::ranges::copy(lBest->second, lBorrowed.begin() + static_cast<std::ptrdiff_t>(aFirst));
        return lBest.has_value();
    };
    const auto lRunEnd = [&](std::size_t aFirst) {
        std::size_t lEnd = aFirst + 1;
        while (lEnd < aNotes.size() && lEnd - aFirst < cMostAtOnce && lIsAlike(aNotes[aFirst], aNotes[lEnd]))
            ++lEnd;
        return lEnd;
    };
    // Where the stretch of the next such tuplet may start: on the 32nd before its first note, which the last note
    // of the one before may take.
    const auto lMayMeet = [&](const tFilePlace& aOne, const tFilePlace& aNext) {
        return lSharesA32nd(aOne, aNext)
               || RoundTo(aOne.Place, 0, c32nd) == static_cast<int>(std::floor(aNext.Place / c32nd)) * c32nd;
    };
    // Notes of one ratio and value look for a way together; where the last of them would share a 32nd with the first
    // of another such tuplet after them, as the last in 7:6 with the first in 4:3, or the 32nd where that one's
    // stretch may start, with those too, or else alone.
    for (std::size_t lFirst = 0, lEnd = 0; lFirst < aNotes.size(); lFirst = lEnd) {
        lEnd = lRunEnd(lFirst);
        std::size_t lJoinedEnd = lEnd;
        while (lJoinedEnd < aNotes.size() && lHasNoPlaces(aNotes[lJoinedEnd - 1]) && lHasNoPlaces(aNotes[lJoinedEnd])
               && lMayMeet(aNotes[lJoinedEnd - 1], aNotes[lJoinedEnd])) {
            const std::size_t lNextEnd = lRunEnd(lJoinedEnd);
            if (lNextEnd - lFirst > cMostAtOnce)
                break;
            lJoinedEnd = lNextEnd;
        }
        if (lJoinedEnd > lEnd && lSearch(lFirst, lJoinedEnd))
            lEnd = lJoinedEnd;
        else
            lSearch(lFirst, lEnd);
    }
    return lBorrowed;
}

/// The last 32nd from which a tuplet of the note's own draws it exactly at its place, or at its place less `aShift`;
/// none for a note of any other tuplet or of none, and where no such tuplet reaches its place.
std::optional<int> OwnTupletFrom(const tFilePlace& aNote, double aShift = 0)
{
    if (!IsDrawnTuplet(aNote.Ratio, aNote.TupletTicks))
        return std::nullopt;
    const tKind lKind = *KindOf(aNote.Ratio);
    for (const double lPlace : {aNote.Place, aNote.Place - aShift})
        for (int lStart = static_cast<int>(std::floor((lPlace + cSameTick) / c32nd)) * c32nd;
             lStart > lPlace - lKind.Group(); lStart -= c32nd)
            if (std::abs(RoundTo(lPlace, lStart, lKind.Finest) - lPlace) < cSameTick)
                return lStart;
    return std::nullopt;
}

/// Whether the note has a place of its own that a stretch of another tuplet would take it off: a plain note on the
/// 32nds, or a note of a drawn tuplet that a tuplet of its own draws exactly at its place.
bool KeepsItsPlace(const tFilePlace& aNote)
{
    return aNote.Ratio.Actual <= 1 ? IsOnPlainGrid(aNote.Place) : OwnTupletFrom(aNote).has_value();
}

/// A stretch of the bar that a tuplet holds, in whole groups of its kind.
struct tStretch {
    tKind Kind;
    int Start = 0;
    /// Its end, once it is closed.
    int End = 0;
    int LastPlace = 0;
    /// How long its first note is written.
    double Written = 0;
    /// Of the notes in it.
    std::vector<int> Places;
    /// Where each of its groups starts, and the one value that draws all the group's time, as many times as the
    /// tuplet has places.
    std::vector<std::pair<int, int>> Groups;

    bool Holds(int aPlace) const { return aPlace >= Start && aPlace < End; }
    int OnGrid(double aPlace) const { return RoundTo(aPlace, Start, Kind.Finest); }
};

/// The values of a kind, from the shortest: those of a tuplet, or plain and dotted ones.
std::vector<tNoteValueAndType> ValuesOf(tNoteType aType)
{
    std::vector<tNoteValueAndType> lValues;
    for (int lValue = Ordinal(tNoteValue::nv32nd); lValue <= Ordinal(tNoteValue::nvWhole); ++lValue) {
        lValues.push_back({static_cast<tNoteValue>(lValue), aType});
        if (aType == tNoteType::ntNormal)
            lValues.push_back({static_cast<tNoteValue>(lValue), tNoteType::ntDotted});
    }
    std::ranges::sort(lValues, {}, [](tNoteValueAndType aValue) { return GetLengthTicks(aValue.Type, aValue.Value); });
    return lValues;
}

class tPlacer {
public:
    explicit tPlacer(tRunBounds aBounds)
        : fEarliest(aBounds.Earliest)
        , fEarliestGroup(aBounds.EarliestGroup)
        , fBarLine(aBounds.BarLine)
        , fNextRun(aBounds.NextRun)
        , fShared(std::move(aBounds.Shared))
    {
        if (aBounds.GoesOnFrom)
            if (const std::optional<tKind> lKind = KindOf(aBounds.GoesOnFrom->Ratio)) {
                const tTupletStretch& lFrom = *aBounds.GoesOnFrom;
                const int lLastPlace = lFrom.Places.empty() ? lFrom.Start - lKind->Finest : lFrom.Places.back();
                fClosed.push_back({*lKind, lFrom.Start, lFrom.End, lLastPlace, lFrom.Written, lFrom.Places});
                fGoesOnFromBefore = true;
                fStartFromBefore = lFrom.Start;
            }
    }

    /// `aNested` is the tuplet that a note of a nested one stands in: it opens that one where it is not open.
    /// `aBorrowed` are the places that a note of a tuplet with none of its own stands on.
    std::optional<int> Place(const tFilePlace& aNote, std::optional<tKind> aNested,
                             const std::optional<tBorrowed>& aBorrowed);
    /// The notes of the run after the one placed next, and the tuplet that each of those of a nested one stands in.
    void SetAfter(std::span<const tFilePlace> aAfter, std::span<const std::optional<tKind>> aNested)
    {
        fAfter = aAfter;
        fAfterNested = aNested;
    }
    /// Whether the place that a note found no room at is the last note's.
    bool TriedLastPlace() const { return fLast && fTried == *fLast; }
    int End(double aEnd);
    /// The end of the tuplet that holds the place, else the place.
    int FreeFrom(int aPlace) const;
    /// Divides each tuplet into as few groups as its places allow, each of the longest value that all the places in
    /// it are a multiple of. A tuplet that runs share is drawn in the groups that all their places give, where known.
    void ChooseUnits(std::span<const int> aPlaces);
    /// The groups of the tuplets that the run shares with the one before it or after it.
    std::vector<tTupletGroups> Shared() const;
    std::vector<tDrawnValue> Values(int aFrom, int aTo) const;
    /// The tuplet that the next run goes on in.
    std::optional<tTupletStretch> GoesOn() const;
    /// Where in it the next run starts.
    int GoesOnAt() const { return fGoesOnAt; }

private:
    std::optional<int> Accept(int aPlace);
    int PlainPlace(double aPlace) const;
    /// The same, where that is within half a 32nd of the place or the note before it takes none of the stretch's
    /// places nearer: else that note's, which only one of the two keeps.
    int PlainPlaceOrTaken(double aPlace) const;
    /// The nearest place to it after the stretch's notes: on its own places before its end, or on the 32nds.
    int PlaceAfter(const tStretch& aStretch, double aPlace) const;
    std::optional<tStretch> Open(const tFilePlace& aNote, const tKind& aKind) const;
    std::optional<tStretch> OpenNested(const tFilePlace& aNote, const tKind& aKind, int aFloor) const;
    /// A note between the 32nds that the 32nds would draw off its place, where the tuplet that the next note opens
    /// could start before it and holds it on one of its places: it starts in that tuplet, so that neither takes the
    /// other's place.
    std::optional<tStretch> OpenedByNext(const tFilePlace& aNote);
    /// The later note of the run, if any, that is not of a stretch of that kind from `aStart`, opened by the note, and
    /// stands off its places before it can end: its places would take that note off its own. `aShift` is how far the
    /// file puts the run's notes after their exact places, where a program rounded the place where the run starts.
    /// `aGoingOn` is for a note that would go on in an open stretch: only its own place counts, as later notes of the
    /// stretch may still stand off it, and so does the first note of the next run.
    const tFilePlace* RunsOver(const tFilePlace& aNote, const tKind& aKind, int aStart, double aShift,
                               bool aGoingOn = false) const;
    /// `aNext` is the next note's place, or the run's end where `aIsEnd`.
    void Close(double aNext, bool aAtOnce, bool aIsEnd = false);
    /// The last group boundary of the stretch that the bar holds whole.
    int LastEnd(const tStretch& aStretch) const;
    int ClosedEnd() const { return fClosed.empty() ? std::numeric_limits<int>::min() : fClosed.back().End; }
    int NextPlace(int aAfter) const;

    int fEarliest;
    int fEarliestGroup;
    int fBarLine;
    std::optional<tFilePlace> fNextRun;
    std::optional<int> fLast;
    /// The place that the last note was given, kept or not.
    int fTried = 0;
    std::optional<tStretch> fOpen;
    std::vector<tStretch> fClosed;
    /// The first of the closed stretches is the one that the run before this one left going on, and no note has
    /// gone on in it yet.
    bool fGoesOnFromBefore = false;
    std::optional<int> fStartFromBefore;
    /// That of the closed stretches that goes on in the next run.
    std::optional<std::size_t> fGoesOn;
    int fGoesOnAt = 0;
    std::vector<tTupletGroups> fShared;
    std::span<const tFilePlace> fAfter;
    std::span<const std::optional<tKind>> fAfterNested;
    /// The note that closes the open stretch is a plain rest.
    bool fClosesAtRest = false;
    /// The note being placed, none at the run's end.
    std::optional<tFilePlace> fPlacing;

    bool SpansRuns(std::size_t aIndex) const { return fGoesOn == aIndex || fStartFromBefore == fClosed[aIndex].Start; }
};

std::optional<int> tPlacer::Accept(int aPlace)
{
    fTried = aPlace;
    if (aPlace < fEarliest || aPlace >= fBarLine || (fLast && aPlace <= *fLast))
        return std::nullopt;
    fLast = aPlace;
    if (fOpen) {
        fOpen->LastPlace = aPlace;
        fOpen->Places.push_back(aPlace);
    }
    return aPlace;
}

int tPlacer::LastEnd(const tStretch& aStretch) const
{
    const int lGroup = aStretch.Kind.Group();
    return aStretch.Start + (fBarLine - aStretch.Start) / lGroup * lGroup;
}

/// On the 32nds after the stretches before it, or on the last stretch's own places where it comes before that one's
/// end, whichever is nearer.
int tPlacer::PlainPlace(double aPlace) const
{
    // Not before the run may start, though that moves a note further than the 32nds would.
    const int lPlace = fClosed.empty() ? RoundTo(aPlace, 0, c32nd) : PlaceAfter(fClosed.back(), aPlace);
    return lPlace < fEarliest ? CeilTo(fEarliest, 0, c32nd) : lPlace;
}

int tPlacer::PlaceAfter(const tStretch& aStretch, double aPlace) const
{
    int lPlace = std::max(RoundTo(aPlace, 0, c32nd), aStretch.End);
    if (aPlace < aStretch.End) {
        const int lOnGrid = std::min(aStretch.OnGrid(aPlace), aStretch.End - aStretch.Kind.Finest);
        const bool lIsFree = !fLast || lOnGrid > *fLast;
        if (lIsFree && std::abs(lOnGrid - aPlace) <= std::abs(lPlace - aPlace))
            lPlace = lOnGrid;
    }
    return lPlace;
}

int UnitOf(const tStretch& aStretch, std::span<const int> aPlaces)
{
    const std::vector<tNoteValueAndType> lValues = ValuesOf(aStretch.Kind.Type);
    for (auto lValue = lValues.rbegin(); lValue != lValues.rend(); ++lValue) {
        const int lTicks = GetLengthTicks(lValue->Type, lValue->Value);
        const auto lIsOnUnit = [&](int aPlace) {
            return !aStretch.Holds(aPlace) || (aPlace - aStretch.Start) % lTicks == 0;
        };
        const bool lFits = (aStretch.End - aStretch.Start) % (lTicks * aStretch.Kind.Size()) == 0
                           && std::ranges::all_of(aPlaces, lIsOnUnit)
                           && std::ranges::all_of(aStretch.Places, lIsOnUnit);
        if (lFits)
            return lTicks;
    }
    return aStretch.Kind.Finest;
}

/// A tuplet's groups start on a 32nd: where its first note stands, or as many of its places before it as make one. A
/// note of a tuplet nested in it may also stand after notes of its own value in the same place.
std::optional<tStretch> tPlacer::Open(const tFilePlace& aNote, const tKind& aKind) const
{
    const int lFloor =
        std::max({fLast ? fEarliest : fEarliestGroup, ClosedEnd(), fLast.value_or(std::numeric_limits<int>::min())});
    if (aNote.TupletTicks >= 1 && !IsDrawnTuplet(aNote.Ratio, aNote.TupletTicks))
        return OpenNested(aNote, aKind, lFloor);
    std::vector<double> lSteps;
    double lLongest = aKind.Finest;
    while (lLongest * 2 <= aNote.TupletTicks + cSameTick)
        lLongest *= 2;
    for (double lStep = lLongest; lStep >= aKind.Finest; lStep /= 2)
        lSteps.push_back(lStep);
    for (const double lStep : lSteps)
        for (double lBefore = 0; lBefore < aKind.Size() * aNote.TupletTicks - cSameTick; lBefore += lStep) {
            const double lStart = aNote.Place - lBefore;
            const int lRounded = RoundTo(lStart, 0, c32nd);
            if (lRounded < lFloor)
                break;
            if (!IsOnPlainGrid(lStart) || lRounded + aKind.Group() > fBarLine)
                continue;
            // All its starts give it the same group boundaries. One on the 32nds whose groups would take a later note
            // of another tuplet off the places where its own draws it keeps its place there, opening none.
            if (const tFilePlace* lOver = RunsOver(aNote, aKind, lRounded, lStart - lRounded);
                lOver && IsOnPlainGrid(aNote.Place) && OwnTupletFrom(*lOver))
                return std::nullopt;
            return tStretch{aKind, lRounded, 0, lRounded - aKind.Finest, aNote.TupletTicks, {}};
        }
    return std::nullopt;
}

const tFilePlace* tPlacer::RunsOver(const tFilePlace& aNote, const tKind& aKind, int aStart, double aShift,
                                    bool aGoingOn) const
{
    const auto lIsOnItsPlaces = [&](double aPlace) {
        return std::abs(RoundTo(aPlace, aStart, aKind.Finest) - aPlace) < cSameTick;
    };
    // A note of a drawn tuplet is of it on its places; one that no tuplet of its own draws where the file puts it, as
    // where a program rounded the run's start, on its places as far off as the run.
    const auto lIsOfIt = [&](const tFilePlace& aLater, const std::optional<tKind>& aNested) {
        // One of a nested tuplet is of the tuplet that its own notes stand in, as 15:8 stands in a triplet or in a
        // quintuplet.
        if (!IsDrawnTuplet(aLater.Ratio, aLater.TupletTicks))
            return aNested && aNested->Type == aKind.Type;
        if (!IsOfKind(aLater, aKind))
            return false;
        return OwnTupletFrom(aLater) ? lIsOnItsPlaces(aLater.Place) : lIsOnItsPlaces(aLater.Place - aShift);
    };
    // Where a note needs the bar free of the stretch: a note of a drawn tuplet from the last 32nd from which its own
    // places reach it, any other from the 32nd nearest to it.
    const auto lFreeFrom = [&](const tFilePlace& aLater) {
        return OwnTupletFrom(aLater, aShift).value_or(RoundTo(aLater.Place, 0, c32nd));
    };
    int lLast = RoundTo(aNote.Place, aStart, aKind.Finest);
    // The last place before a later note of a nested tuplet that may leave the stretch: its groups end there, and the
    // note stands on the 32nds within half a 32nd of its own place, as it goes on in the stretch only where that keeps
    // a later note on the 32nds at its place.
    std::optional<int> lLastBeforeLeaving;
    for (std::size_t lIndex = 0; lIndex < fAfter.size(); ++lIndex) {
        const tFilePlace& lLater = fAfter[lIndex];
        if (lIsOfIt(lLater, lIndex < fAfterNested.size() ? fAfterNested[lIndex] : std::nullopt)) {
            const int lEnd = CeilTo(lLast + aKind.Finest, aStart, aKind.Group());
            if (!lLastBeforeLeaving && !IsDrawnTuplet(lLater.Ratio, lLater.TupletTicks)
                && std::abs(std::max(RoundTo(lLater.Place, 0, c32nd), lEnd) - lLater.Place) < c32nd / 2.0 + cSameTick)
                lLastBeforeLeaving = lLast;
            if (!aGoingOn)
                lLast = std::max(lLast, RoundTo(lLater.Place, aStart, aKind.Finest));
            continue;
        }
        // A rest keeps no place of its own, and a note on the stretch's places keeps its own in it.
        if (lLater.IsRest || lIsOnItsPlaces(lLater.Place))
            continue;
        if (lLastBeforeLeaving && KeepsItsPlace(lLater)
            && CeilTo(*lLastBeforeLeaving + aKind.Finest, aStart, aKind.Group()) <= lFreeFrom(lLater))
            return nullptr;
        return CeilTo(lLast + aKind.Finest, aStart, aKind.Group()) > lFreeFrom(lLater) ? &lLater : nullptr;
    }
    if (aGoingOn && fNextRun && !IsOfKind(*fNextRun, aKind) && !fNextRun->IsRest && !lIsOnItsPlaces(fNextRun->Place))
        return CeilTo(lLast + aKind.Finest, aStart, aKind.Group()) > lFreeFrom(*fNextRun) ? &*fNextRun : nullptr;
    return nullptr;
}

/// The notes of a nested tuplet fill that kind's places in groups, as three sixteenths in 15:8 fill a quintuplet
/// eighth: the group that the note stands in starts on one of the kind's places, some of the note's own steps before
/// it, and the stretch on the 32nd at or before that place. A program rounds the place where a run starts to its
/// divisions, down or to the nearest: the file may then put the run's notes less than a division before their places,
/// or half a division after them, and the group starts where the exact places come nearest to the file's.
/// Where notes before it took the 32nd that such a stretch would start on, it may start on a later boundary of the
/// same groups, at or before the place where the note stands: a note of a tuplet that the run no longer holds whole, as
/// where another voice's notes took its first ones. A note that its voice drew in a tuplet of that kind stands on the
/// same places again.
std::optional<tStretch> tPlacer::OpenNested(const tFilePlace& aNote, const tKind& aKind, int aFloor) const
{
    const int lInner = std::max(Reduced(aNote.Ratio).Actual / aKind.Ratio.Actual, 1);
    const std::optional<tKind> lDrawnIn = KindOf(aNote.DrawnIn);
    const bool lKeepsItsPlaces = lDrawnIn && lDrawnIn->Type == aKind.Type;
    std::optional<tStretch> lBest;
    double lBestOff = 0;
    const auto lFind = [&](bool aMayStartLater) {
        for (int lStep = 0; lStep < lInner; ++lStep)
            for (int lPlace = 0; lPlace < aKind.Size(); ++lPlace) {
                const double lStart = aNote.Place - lStep * aNote.TupletTicks - lPlace * aKind.Finest;
                int lRounded = RoundTo(lStart, 0, c32nd);
                // How far the file puts the note after its exact place.
                const double lOff = lStart - lRounded;
                const bool lIsNear =
                    std::abs(lOff) < cSameTick || (lOff > -aNote.Division && lOff <= aNote.Division / 2 + cSameTick);
                const double lFromDrawn = (aNote.DrawnAt - lRounded) / aKind.Finest;
                if (lKeepsItsPlaces && std::abs(lFromDrawn - std::round(lFromDrawn)) * aKind.Finest >= cSameTick)
                    continue;
                if (aMayStartLater && lRounded < aFloor) {
                    lRounded = CeilTo(aFloor, lRounded, aKind.Group());
                    const int lDrawn = RoundTo(aNote.Place, lRounded, aKind.Finest);
                    if (lDrawn < lRounded || (fLast && lDrawn <= *fLast))
                        continue;
                }
                if (!lIsNear || lRounded < aFloor || lRounded + aKind.Group() > fBarLine
                    || RunsOver(aNote, aKind, lRounded, lOff) != nullptr)
                    continue;
                if (!lBest || std::abs(lOff) < lBestOff - cSameTick) {
                    lBest = tStretch{aKind, lRounded, 0, lRounded - aKind.Finest, aNote.TupletTicks, {}};
                    lBestOff = std::abs(lOff);
                }
            }
    };
    lFind(false);
    if (!lBest)
        lFind(true);
    return lBest;
}

/// The stretch ends on a boundary of its groups after its last note: the one that lets the next note stand nearest to
/// its place, and of those the one that the longest value draws.
void tPlacer::Close(double aNext, bool aAtOnce, bool aIsEnd)
{
    tStretch lClosed = *fOpen;
    fOpen.reset();
    const int lGroup = lClosed.Kind.Group();
    const int lLastEnd = LastEnd(lClosed);
    const double lReach = std::max(lClosed.Kind.Size() * lClosed.Written, static_cast<double>(lGroup));
    // How many notes it takes off places where the staff draws them, how far the next note is off, whether it fits,
    // the unit, whether it ends a written group.
    std::optional<std::tuple<int, double, int, bool, int, bool>> lBest;
    const int lWrittenGroup = static_cast<int>(std::round(lClosed.Written)) * lClosed.Kind.Size();
    int lBestEnd = lLastEnd;
    int lFirstEnd = CeilTo(lClosed.LastPlace + lClosed.Kind.Finest, lClosed.Start, lGroup);
    // Past the place where the next run starts the tuplet would take that run's notes off the 32nds. Where it cannot
    // end before that place, or the place is one of the tuplet's own rather than a 32nd, the next run goes on in it
    // from its own place there, which its groups then hold.
    const auto lIsOnGrid = [&](double aPlace) { return std::abs(lClosed.OnGrid(aPlace) - aPlace) < cSameTick; };
    // A note of a tuplet nested in it stands some of its own steps after one of its places.
    const auto lIsNestedPlace = [&](const tFilePlace& aNote) {
        const int lInner = std::max(Reduced(aNote.Ratio).Actual / lClosed.Kind.Ratio.Actual, 1);
        for (int lStep = 0; lStep < lInner; ++lStep)
            if (lIsOnGrid(aNote.Place - lStep * aNote.TupletTicks))
                return true;
        return false;
    };
    const auto lIsOwnPlace = [&](const tFilePlace& aNote) {
        return !IsOnPlainGrid(aNote.Place)
               && (lIsOnGrid(aNote.Place) || (IsNestedIn(aNote.Ratio, lClosed.Kind) && lIsNestedPlace(aNote)));
    };
    const bool lGoesOn = aIsEnd && fNextRun && lClosed.OnGrid(fNextRun->Place) < lLastEnd
                         && (RoundTo(fNextRun->Place, 0, c32nd) < lFirstEnd || lIsOwnPlace(*fNextRun));
    if (lGoesOn) {
        fGoesOnAt = std::max(lClosed.OnGrid(fNextRun->Place), lClosed.LastPlace + lClosed.Kind.Finest);
        lClosed.Places.push_back(fGoesOnAt);
        lFirstEnd = CeilTo(lClosed.Places.back() + lClosed.Kind.Finest, lClosed.Start, lGroup);
    }
    // A later note of the tuplet's kind on its places, whose own tuplet would have to start before the place that the
    // next note takes, stands off its place where the stretch ends before it.
    const auto lCutsOff = [&](int aEnd) {
        tStretch lEnded = lClosed;
        lEnded.End = aEnd;
        const int lNext = aAtOnce ? std::max(RoundTo(aNext, 0, c32nd), aEnd) : PlaceAfter(lEnded, aNext);
        return static_cast<int>(std::ranges::count_if(fAfter, [&](const tFilePlace& aLater) {
            const std::optional<int> lOwnFrom = OwnTupletFrom(aLater);
            return !aLater.IsRest && lOwnFrom && IsOfKind(aLater, lClosed.Kind) && aLater.Place > aEnd - cSameTick
                   && lIsOnGrid(aLater.Place) && *lOwnFrom < lNext;
        }));
    };
    // A plain rest after it keeps no place of its own: the stretch ends with its first group that it can, so that
    // the notes after the rest keep theirs, unless that takes a later note of it off its place.
    if (fClosesAtRest && !aIsEnd && lFirstEnd <= lLastEnd && lFirstEnd > lClosed.Start && lCutsOff(lFirstEnd) == 0) {
        lClosed.End = lFirstEnd;
        fClosed.push_back(lClosed);
        return;
    }
    // Nor past the 32nd from which the next run's first note's own tuplet draws it at its place.
    const auto lNextRunFrom = [&] {
        const int lRounded = RoundTo(fNextRun->Place, 0, c32nd);
        const std::optional<int> lOwnFrom = OwnTupletFrom(*fNextRun);
        return lOwnFrom && !IsOfKind(*fNextRun, lClosed.Kind) ? std::min(lRounded, *lOwnFrom) : lRounded;
    };
    const int lFarthest = aIsEnd && fNextRun && !lGoesOn ? std::max(lNextRunFrom(), lFirstEnd) : lLastEnd;
    // A tuplet that goes on reaches from the next run's first note.
    const double lReachFrom = lGoesOn ? std::max(aNext, static_cast<double>(lClosed.Places.back())) : aNext;
    for (int lEnd = lFirstEnd; lEnd <= std::min(lLastEnd, lFarthest) && lEnd <= lReachFrom + lReach; lEnd += lGroup) {
        lClosed.End = lEnd;
        const int lNext = aAtOnce ? std::max(RoundTo(aNext, 0, c32nd), lEnd) : PlaceAfter(lClosed, aNext);
        std::vector<int> lPlaces = lClosed.Places;
        lPlaces.push_back(lNext);
        // ... then the one where a note still finds room before the bar line, then the one that a longer value
        // draws, then, where the run ends, the one that ends a group of the first note's value.
        const bool lEndsWrittenGroup =
            aIsEnd && lWrittenGroup > 0 && lWrittenGroup % lGroup == 0 && (lEnd - lClosed.Start) % lWrittenGroup == 0;
        // Of two as near, the one that takes fewer of the notes after the next one off the 32nds, ...
        const auto lIsMoved = [&](const tFilePlace& aLater) {
            return !aLater.IsRest && aLater.Place < lEnd - cSameTick && IsOnPlainGrid(aLater.Place)
                   && std::abs(lClosed.OnGrid(aLater.Place) - aLater.Place) >= cSameTick;
        };
        // The run's notes follow one another: those inside the stretch come first.
        int lMoved = fAfter.empty() && fNextRun && !aIsEnd && lIsMoved(*fNextRun) ? 1 : 0;
        for (const tFilePlace& lLater : fAfter) {
            if (lLater.Place >= lEnd - cSameTick)
                break;
            lMoved += lIsMoved(lLater) ? 1 : 0;
        }
        // Before all, the one that takes fewest notes off places where the staff draws them: the next one, those after
        // it on the 32nds, and those of another tuplet whose own groups cannot start before its end. Any other note
        // may stand half a 32nd off.
        const auto lIsTakenOff = [&](const tFilePlace& aLater) {
            const std::optional<int> lOwnFrom = OwnTupletFrom(aLater);
            return !aLater.IsRest && lOwnFrom && !lIsOnGrid(aLater.Place) && lEnd > *lOwnFrom;
        };
        const double lNextOff = std::abs(lNext - aNext);
        const bool lIsNextExact = fPlacing && (IsOnPlainGrid(fPlacing->Place) || OwnTupletFrom(*fPlacing).has_value());
        const bool lIsNextTakenOff = fPlacing && lNextOff >= (lIsNextExact ? cSameTick : c32nd / 2.0 + cSameTick);
        const int lTakenOff = static_cast<int>(std::ranges::count_if(fAfter, lIsTakenOff)) + lCutsOff(lEnd) + lMoved
                              + (lIsNextTakenOff ? 1 : 0);
        const std::tuple lScore(lTakenOff, lNextOff, -lMoved, lNext < fBarLine, UnitOf(lClosed, lPlaces),
                                lEndsWrittenGroup);
        const bool lIsAsNear = lBest && std::abs(std::get<1>(lScore) - std::get<1>(*lBest)) < cSameTick;
        const auto lRest = [](const auto& aScore) {
            return std::tuple(std::get<2>(aScore), std::get<3>(aScore), std::get<4>(aScore), std::get<5>(aScore));
        };
        const bool lIsBetter = !lBest || std::get<0>(lScore) < std::get<0>(*lBest)
                               || (std::get<0>(lScore) == std::get<0>(*lBest)
                                   && ((!lIsAsNear && std::get<1>(lScore) < std::get<1>(*lBest))
                                       || (lIsAsNear && lRest(lScore) > lRest(*lBest))));
        if (lIsBetter) {
            lBest = lScore;
            lBestEnd = lEnd;
        }
    }
    lClosed.End = lBestEnd;
    if (lClosed.End <= lClosed.Start)
        return;
    fClosed.push_back(lClosed);
    if (lGoesOn)
        fGoesOn = fClosed.size() - 1;
}

std::optional<int> tPlacer::Place(const tFilePlace& aNote, std::optional<tKind> aNested,
                                  const std::optional<tBorrowed>& aBorrowed)
{
    fPlacing = aNote;
    if (aBorrowed && !aBorrowed->Kind) {
        if (fOpen)
            Close(aBorrowed->Place, true);
        return Accept(aBorrowed->Place);
    }
    if (aBorrowed) {
        const tKind& lKind = *aBorrowed->Kind;
        if (fOpen && fOpen->Kind.Type == lKind.Type && fOpen->Start == aBorrowed->Start)
            return Accept(aBorrowed->Place);
        if (fOpen)
            Close(aNote.Place, true);
        const int lFloor = std::max({fEarliest, ClosedEnd(), fLast ? *fLast + 1 : std::numeric_limits<int>::min()});
        if (aBorrowed->Start >= lFloor && aBorrowed->Start + lKind.Group() <= fBarLine) {
            fOpen = tStretch{lKind, aBorrowed->Start, 0, aBorrowed->Start - lKind.Finest, aNote.TupletTicks, {}};
            return Accept(aBorrowed->Place);
        }
        return Accept(PlainPlace(aNote.Place));
    }
    const std::optional<tKind> lKind =
        IsDrawnTuplet(aNote.Ratio, aNote.TupletTicks) ? KindOf(aNote.Ratio) : std::nullopt;
    // The first note of the tuplet that the run before this one left going on takes it up again.
    if (fGoesOnFromBefore && fClosed.size() == 1 && !fOpen) {
        const tStretch& lBefore = fClosed.front();
        if (IsOfKind(aNote, lBefore.Kind) && lBefore.Holds(lBefore.OnGrid(aNote.Place))) {
            fOpen = lBefore;
            fClosed.clear();
            fGoesOnFromBefore = false;
        }
    }
    // A tuplet of another value that starts where a group of the tuplet before it ends is one of its own.
    const auto lStartsAnother = [&] {
        const double lGroup = fOpen->Kind.Size() * fOpen->Written;
        const double lInGroup = std::fmod(aNote.Place - fOpen->Start + cSameTick, lGroup);
        return std::abs(aNote.TupletTicks - fOpen->Written) > cSameTick && lInGroup < 2 * cSameTick;
    };
    if (fOpen && lKind && lKind->Type == fOpen->Kind.Type && lStartsAnother()) {
        // Only where a stretch of its own can start after that one's end: else it goes on in that one, on whose
        // places it stands, rather than on the places of one that is closed.
        const tPlacer lGoingOn = *this;
        Close(aNote.Place, true);
        if (!Open(aNote, *lKind))
            *this = lGoingOn;
    }
    // A note of a tuplet nested in the open one goes on in it where its neighbours put it in that kind, and also where
    // the open one's places hold it exactly and a stretch of the kind that its neighbours put it in would not: that
    // kind would take it off its place.
    const auto lOnlyOpenHoldsIt = [&] {
        const int lPlace = fOpen->OnGrid(aNote.Place);
        if (std::abs(lPlace - aNote.Place) >= cSameTick || lPlace >= LastEnd(*fOpen))
            return false;
        tPlacer lClosing = *this;
        lClosing.Close(aNote.Place, true);
        const std::optional<tStretch> lOwn = lClosing.Open(aNote, *aNested);
        return !lOwn || std::abs(lOwn->OnGrid(aNote.Place) - aNote.Place) >= cSameTick;
    };
    const bool lIsNestedInOpen = fOpen && IsNestedIn(aNote.Ratio, fOpen->Kind)
                                 && (!aNested || aNested->Type == fOpen->Kind.Type || lOnlyOpenHoldsIt());
    if (fOpen && ((lKind && lKind->Type == fOpen->Kind.Type) || lIsNestedInOpen)) {
        const int lPlace = fOpen->OnGrid(aNote.Place);
        // A note of a nested tuplet, which has no places of its own, goes on in it only where its groups can still end
        // before a later note that keeps its place, on the 32nds or in a tuplet of its own, which they would take off
        // it: else the stretch ends before the note, which stands on the 32nds where they hold it within half a 32nd.
        const tFilePlace* lOver = !lKind && fLast ? RunsOver(aNote, fOpen->Kind, fOpen->Start, 0, true) : nullptr;
        if (lOver && KeepsItsPlace(*lOver)) {
            const int lFirstEnd = CeilTo(fOpen->LastPlace + fOpen->Kind.Finest, fOpen->Start, fOpen->Kind.Group());
            if (std::abs(std::max(RoundTo(aNote.Place, 0, c32nd), lFirstEnd) - aNote.Place) < c32nd / 2.0 + cSameTick) {
                Close(aNote.Place, true);
                return Accept(PlainPlace(aNote.Place));
            }
        }
        // One that stands between the stretch's places, where a group of the stretch ends before it, is of another
        // tuplet of the kind: as two voices' tuplets merged into one. The stretch ends there, and the note keeps its
        // place in a stretch of its own.
        if (lKind && fLast && std::abs(lPlace - aNote.Place) > cSameTick) {
            const int lFirstEnd = CeilTo(fOpen->LastPlace + fOpen->Kind.Finest, fOpen->Start, fOpen->Kind.Group());
            if (const std::optional<tStretch> lOwn = Open(aNote, *lKind); lOwn && lOwn->Start >= lFirstEnd) {
                fClosed.push_back(*fOpen);
                fClosed.back().End = lFirstEnd;
                fOpen = lOwn;
                return Accept(fOpen->OnGrid(aNote.Place));
            }
        }
        if (lPlace < LastEnd(*fOpen))
            return Accept(lPlace);
        Close(aNote.Place, true);
        return Accept(PlainPlace(aNote.Place));
    }
    // A note that starts and ends on the 32nds, lasting no whole number of its tuplet's places, opens none: that
    // tuplet's places would take the next note off the 32nd where the file puts it.
    const auto lIsPlain = [&](const tKind& aKind) {
        const double lPlaces = aNote.Ticks / aKind.Finest;
        return IsOnPlainGrid(aNote.Place) && IsOnPlainGrid(aNote.Place + aNote.Ticks)
               && std::abs(lPlaces - std::round(lPlaces)) * aKind.Finest >= cSameTick;
    };
    const std::optional<tKind> lOpening = lKind && !lIsPlain(*lKind) ? lKind : aNested;
    if (fOpen) {
        fClosesAtRest = aNote.IsRest && !lOpening;
        Close(aNote.Place, lOpening.has_value());
        fClosesAtRest = false;
    }
    std::optional<tStretch> lStretch = lOpening ? Open(aNote, *lOpening) : std::nullopt;
    // A note of a nested tuplet that finds no stretch of its kind here stands in another kind that it nests in, unless
    // its voice drew it in that kind: there it stands on the 32nds.
    if (!lStretch && aNested && !KindOf(aNote.DrawnIn))
        for (const tTupletRatio lRatio : cDrawnRatios)
            if (const tKind lOther = *KindOf(lRatio);
                !lStretch && lOther.Type != aNested->Type && IsNestedIn(aNote.Ratio, lOther))
                lStretch = Open(aNote, lOther);
    if (!lStretch && !lOpening)
        lStretch = OpenedByNext(aNote);
    if (lStretch) {
        fOpen = lStretch;
        return Accept(fOpen->OnGrid(aNote.Place));
    }
    return Accept(PlainPlaceOrTaken(aNote.Place));
}

int tPlacer::PlainPlaceOrTaken(double aPlace) const
{
    const int lPlace = PlainPlace(aPlace);
    if (!fLast || fClosed.empty() || std::abs(lPlace - aPlace) < c32nd / 2.0 + cSameTick)
        return lPlace;
    const tStretch& lStretch = fClosed.back();
    const bool lIsNearestTaken = aPlace < lStretch.End && lStretch.OnGrid(aPlace) == *fLast;
    return lIsNearestTaken && std::abs(*fLast - aPlace) < std::abs(lPlace - aPlace) ? *fLast : lPlace;
}

std::optional<tStretch> tPlacer::OpenedByNext(const tFilePlace& aNote)
{
    if (fOpen || fAfter.empty() || std::abs(PlainPlace(aNote.Place) - aNote.Place) < cSameTick)
        return std::nullopt;
    const tFilePlace& lNext = fAfter.front();
    const std::optional<tKind> lNested = fAfterNested.empty() ? std::nullopt : fAfterNested.front();
    const std::optional<tKind> lKind = IsDrawnTuplet(lNext.Ratio, lNext.TupletTicks) ? KindOf(lNext.Ratio) : lNested;
    if (!lKind)
        return std::nullopt;
    // The stretch as the next note opens it, which sees only the notes after it.
    const std::span<const tFilePlace> lAfter = fAfter;
    const std::span<const std::optional<tKind>> lAfterNested = fAfterNested;
    SetAfter(lAfter.subspan(1), lAfterNested.empty() ? lAfterNested : lAfterNested.subspan(1));
    std::optional<tStretch> lStretch = Open(lNext, *lKind);
    SetAfter(lAfter, lAfterNested);
    if (!lStretch || lStretch->Start > aNote.Place + cSameTick
        || std::abs(lStretch->OnGrid(aNote.Place) - aNote.Place) >= cSameTick)
        return std::nullopt;
    return lStretch;
}

int tPlacer::FreeFrom(int aPlace) const
{
    for (const tStretch& lStretch : fClosed)
        if (lStretch.Holds(aPlace))
            return lStretch.End;
    return aPlace;
}

std::optional<tTupletStretch> tPlacer::GoesOn() const
{
    if (!fGoesOn)
        return std::nullopt;
    const tStretch& lStretch = fClosed[*fGoesOn];
    return tTupletStretch{lStretch.Kind.Ratio, lStretch.Start, lStretch.End, lStretch.Written, lStretch.Places};
}

int tPlacer::NextPlace(int aAfter) const
{
    for (const tStretch& lStretch : fClosed)
        if (lStretch.Holds(aAfter))
            return aAfter + lStretch.Kind.Finest;
    return (aAfter / c32nd + 1) * c32nd;
}

int tPlacer::End(double aEnd)
{
    fPlacing.reset();
    if (fOpen)
        Close(aEnd, false, true);
    const int lEnd = std::min(PlainPlace(aEnd), fBarLine);
    return fLast ? std::clamp(lEnd, std::min(NextPlace(*fLast), fBarLine), fBarLine) : std::max(lEnd, fEarliest);
}

/// The fewest groups that the stretch holds: a group of a value lasts as long as the tuplet has places, and every place
/// in it is a multiple of that value from its start. Groups of the finest value always hold the places.
std::vector<std::pair<int, int>> GroupsOf(const tStretch& aStretch, std::span<const int> aPlaces)
{
    const int lFinest = aStretch.Kind.Group();
    const int lCount = (aStretch.End - aStretch.Start) / lFinest;
    const auto lHolds = [&](int aFrom, int aUnit) {
        const auto lIsOnUnit = [&](int aPlace) {
            return aPlace < aFrom || aPlace >= aFrom + aStretch.Kind.Size() * aUnit || (aPlace - aFrom) % aUnit == 0;
        };
        return std::ranges::all_of(aPlaces, lIsOnUnit) && std::ranges::all_of(aStretch.Places, lIsOnUnit);
    };
    // Up to each boundary of the finest groups: how few groups fill the stretch, and the unit of the last.
    std::vector<int> lFewest(lCount + 1, std::numeric_limits<int>::max());
    std::vector<int> lUnit(lCount + 1, 0);
    lFewest[0] = 0;
    const std::vector<tNoteValueAndType> lValues = ValuesOf(aStretch.Kind.Type);
    for (int lFrom = 0; lFrom < lCount; ++lFrom) {
        if (lFewest[lFrom] == std::numeric_limits<int>::max())
            continue;
        for (auto lValue = lValues.rbegin(); lValue != lValues.rend(); ++lValue) {
            const int lTicks = GetLengthTicks(lValue->Type, lValue->Value);
            const int lSpan = aStretch.Kind.Size() * lTicks;
            const int lTo = lFrom + lSpan / lFinest;
            if (lSpan % lFinest == 0 && lTo <= lCount && lFewest[lFrom] + 1 < lFewest[lTo]
                && lHolds(aStretch.Start + lFrom * lFinest, lTicks)) {
                lFewest[lTo] = lFewest[lFrom] + 1;
                lUnit[lTo] = lTicks;
            }
        }
    }
    std::vector<std::pair<int, int>> lGroups;
    if (lCount <= 0 || lFewest[lCount] == std::numeric_limits<int>::max()) {
        lGroups.emplace_back(aStretch.Start, aStretch.Kind.Finest);
        return lGroups;
    }
    for (int lTo = lCount; lTo > 0; lTo -= aStretch.Kind.Size() * lUnit[lTo] / lFinest)
        lGroups.emplace_back(aStretch.Start + lTo * lFinest - aStretch.Kind.Size() * lUnit[lTo], lUnit[lTo]);
    std::ranges::reverse(lGroups);
    return lGroups;
}

void tPlacer::ChooseUnits(std::span<const int> aPlaces)
{
    for (std::size_t lIndex = 0; lIndex < fClosed.size(); ++lIndex) {
        tStretch& lStretch = fClosed[lIndex];
        const auto lShared = std::ranges::find(fShared, lStretch.Start, &tTupletGroups::Start);
        lStretch.Groups = SpansRuns(lIndex) && lShared != fShared.end() ? lShared->Groups : GroupsOf(lStretch, aPlaces);
    }
}

std::vector<tTupletGroups> tPlacer::Shared() const
{
    std::vector<tTupletGroups> lShared;
    for (std::size_t lIndex = 0; lIndex < fClosed.size(); ++lIndex)
        if (SpansRuns(lIndex))
            lShared.push_back({fClosed[lIndex].Start, fClosed[lIndex].Groups});
    return lShared;
}

/// In a tuplet, its one value, as many times as it takes; else the longest plain or dotted values that fit.
std::vector<tDrawnValue> tPlacer::Values(int aFrom, int aTo) const
{
    std::vector<tDrawnValue> lValues;
    for (int lAt = aFrom; lAt < aTo;) {
        const auto lStretch =
            std::ranges::find_if(fClosed, [&](const tStretch& aStretch) { return aStretch.Holds(lAt); });
        if (lStretch != fClosed.end()) {
            // The group that holds it: the last that starts before it, else one of the finest value.
            std::pair<int, int> lGroup(lStretch->Start, lStretch->Kind.Finest);
            for (const auto& lEach : lStretch->Groups)
                if (lEach.first <= lAt)
                    lGroup = lEach;
            const int lUnit = lGroup.second;
            const std::vector<tNoteValueAndType> lKinds = ValuesOf(lStretch->Kind.Type);
            const auto lValue = std::ranges::find_if(
                lKinds, [&](tNoteValueAndType aValue) { return GetLengthTicks(aValue.Type, aValue.Value) == lUnit; });
            lValues.push_back({lAt, *lValue, (lAt - lGroup.first) / lUnit % lStretch->Kind.Size() + 1});
            lAt += lUnit;
            continue;
        }
        int lLimit = aTo;
        for (const tStretch& lLater : fClosed)
            if (lLater.Start > lAt)
                lLimit = std::min(lLimit, lLater.Start);
        std::optional<tNoteValueAndType> lLongest;
        for (const tNoteValueAndType lValue : ValuesOf(tNoteType::ntNormal))
            if (GetLengthTicks(lValue.Type, lValue.Value) <= lLimit - lAt)
                lLongest = lValue;
        // Only before a bar line that is not on the 32nds.
        const tNoteValueAndType lValue = lLongest.value_or(NearestPlainValue(lLimit - lAt));
        lValues.push_back({lAt, lValue});
        lAt += lLongest ? GetLengthTicks(lValue.Type, lValue.Value) : lLimit - lAt;
    }
    return lValues;
}

} // namespace

bool IsDrawnTuplet(tTupletRatio aRatio, double aTupletTicks)
{
    const std::optional<tKind> lKind = KindOf(aRatio);
    if (!lKind || aTupletTicks < lKind->Finest - cSameTick)
        return false;
    const double lPlaces = aTupletTicks / lKind->Finest;
    return std::abs(lPlaces - std::round(lPlaces)) * lKind->Finest < cSameTick;
}

bool IsInDrawnTuplet(tTupletRatio aRatio, double aTupletTicks)
{
    return IsDrawnTuplet(aRatio, aTupletTicks) || std::ranges::any_of(cDrawnRatios, [&](tTupletRatio aDrawn) {
               return IsNestedIn(aRatio, *KindOf(aDrawn));
           });
}

namespace {

tPlacedRun PlaceNotes(std::span<const tFilePlace> aNotes, double aEnd, tRunBounds aBounds)
{
    tPlacer lPlacer(aBounds);
    tPlacedRun lRun;
    const std::vector<std::optional<tBorrowed>> lBorrowed = BorrowedPlaces(aNotes, aBounds.BarLine);
    std::vector<std::optional<tKind>> lNested;
    for (std::size_t lIndex = 0; lIndex < aNotes.size(); ++lIndex)
        lNested.push_back(NestedKind(aNotes, lIndex, aBounds.NextRun));
    std::optional<std::size_t> lLastKept;
    for (std::size_t lIndex = 0; lIndex < aNotes.size(); ++lIndex) {
        const tFilePlace& lNote = aNotes[lIndex];
        lPlacer.SetAfter(aNotes.subspan(lIndex + 1), std::span(lNested).subspan(lIndex + 1));
        const std::optional<int> lPlace = lPlacer.Place(lNote, lNested[lIndex], lBorrowed[lIndex]);
        lRun.Notes.push_back({lPlace.has_value(), lPlace.value_or(0), {}});
        if (lPlace) {
            lLastKept = lIndex;
            continue;
        }
        if (!lLastKept || !lPlacer.TriedLastPlace())
            continue;
        const tFilePlace& lKept = aNotes[*lLastKept];
        const bool lTakesPlace = lKept.IsRest != lNote.IsRest ? lKept.IsRest : lNote.Ticks > lKept.Ticks;
        if (lTakesPlace) {
            lRun.Notes.back() = {true, lRun.Notes[*lLastKept].Place, {}};
            lRun.Notes[*lLastKept].IsKept = false;
            lLastKept = lIndex;
        }
    }
    // Past the bar line only the bar line counts.
    lRun.End = lPlacer.End(std::min(aEnd, static_cast<double>(aBounds.BarLine + c32nd)));
    lRun.GoesOn = lPlacer.GoesOn();
    // Where its silence starts, the tuplet's groups must have a place too.
    if (lRun.GoesOn && !lRun.GoesOn->Places.empty() && lRun.End < lRun.GoesOn->Places.back()
        && !std::ranges::binary_search(lRun.GoesOn->Places, lRun.End))
        lRun.GoesOn->Places.insert(std::ranges::upper_bound(lRun.GoesOn->Places, lRun.End), lRun.End);
    // The silence before the next run stands in the tuplet that it goes on in, drawn in its values.
    const int lSilenceEnd = lRun.GoesOn ? std::max(lPlacer.GoesOnAt(), lRun.End) : lRun.End;
    lRun.FreeFrom = lRun.GoesOn ? lSilenceEnd : lPlacer.FreeFrom(lRun.End);
    std::vector<int> lPlaces;
    for (const tDrawnNote& lNote : lRun.Notes)
        if (lNote.IsKept)
            lPlaces.push_back(lNote.Place);
    lPlaces.push_back(lRun.End);
    lPlaces.push_back(lSilenceEnd);
    lPlacer.ChooseUnits(lPlaces);
    lRun.Shared = lPlacer.Shared();
    lRun.Silence = lPlacer.Values(lRun.End, lSilenceEnd);
    int lNext = lRun.End;
    for (auto lNote = lRun.Notes.rbegin(); lNote != lRun.Notes.rend(); ++lNote)
        if (lNote->IsKept) {
            lNote->Values = lPlacer.Values(lNote->Place, lNext);
            lNext = lNote->Place;
        }
    return lRun;
}

/// How well a placing keeps the run's notes that sound: how many it keeps, how many of those at their places, and how
/// near the others.
std::tuple<int, int, double> Keeping(std::span<const tFilePlace> aNotes, const tPlacedRun& aRun)
{
    int lKept = 0;
    int lInPlace = 0;
    double lOff = 0;
    for (std::size_t lIndex = 0; lIndex < aNotes.size(); ++lIndex)
        if (!aNotes[lIndex].IsRest && aRun.Notes[lIndex].IsKept) {
            const double lDistance = std::abs(aRun.Notes[lIndex].Place - aNotes[lIndex].Place);
            ++lKept;
            lInPlace += lDistance < cSameTick ? 1 : 0;
            lOff += lDistance;
        }
    return {lKept, lInPlace, -lOff};
}

/// A rest keeps no place of its own. Rests of a tuplet that no note of theirs sounds in, whose groups would take the
/// notes after them off their places, are plain rests on the 32nds: the run's notes, or those of the next run of the
/// bar, which such a tuplet would reach into although it holds none of them.
tPlacedRun PlaceKeepingNotes(std::span<const tFilePlace> aNotes, double aEnd, const tRunBounds& aBounds)
{
    tPlacedRun lBest = PlaceNotes(aNotes, aEnd, aBounds);
    std::tuple<int, int, double> lBestKeeping = Keeping(aNotes, lBest);
    std::vector<tFilePlace> lNotes(aNotes.begin(), aNotes.end());
    // Not those of a nested tuplet, whose neighbours tell which tuplet it stands in.
    const auto lIsTupletRest = [](const tFilePlace& aNote) {
        return aNote.IsRest && IsDrawnTuplet(aNote.Ratio, aNote.TupletTicks);
    };
    // Each try places the run again: a few, where a note after the rests stands off its place.
    constexpr int cMostTries = 4;
    int lTries = 0;
    const auto lIsOffAfter = [&](std::size_t aFrom) {
        for (std::size_t lIndex = aFrom; lIndex < aNotes.size(); ++lIndex)
            if (!aNotes[lIndex].IsRest && lBest.Notes[lIndex].IsKept
                && std::abs(lBest.Notes[lIndex].Place - aNotes[lIndex].Place) >= cSameTick)
                return true;
        return false;
    };
    for (std::size_t lFrom = 0; lFrom < lNotes.size() && lTries < cMostTries;) {
        if (!lIsTupletRest(lNotes[lFrom])) {
            ++lFrom;
            continue;
        }
        std::size_t lEnd = lFrom;
        while (lEnd < lNotes.size() && lIsTupletRest(lNotes[lEnd]))
            ++lEnd;
        const bool lIsBeforeNote = std::any_of(lNotes.begin() + static_cast<std::ptrdiff_t>(lEnd), lNotes.end(),
                                               [](const tFilePlace& aNote) { return !aNote.IsRest; });
        const std::optional<tKind> lKind = KindOf(lNotes[lFrom].Ratio);
        const bool lSharesItsTuplet = lEnd < lNotes.size() && lKind && IsOfKind(lNotes[lEnd], *lKind);
        const auto lReachesNextRun = [&](const tPlacedRun& aRun) {
            return aRun.GoesOn || aRun.FreeFrom > std::lround(aBounds.NextRun->Place);
        };
        const bool lIsBeforeNextRun =
            lEnd == lNotes.size() && aBounds.NextRun && aBounds.NextRun->Ratio.Actual <= 1 && lReachesNextRun(lBest);
        if (((lIsBeforeNote && lIsOffAfter(lEnd)) || lIsBeforeNextRun) && !lSharesItsTuplet) {
            ++lTries;
            std::vector<tFilePlace> lPlain = lNotes;
            for (std::size_t lIndex = lFrom; lIndex < lEnd; ++lIndex) {
                lPlain[lIndex].Ratio = {};
                lPlain[lIndex].TupletTicks = 0;
                lPlain[lIndex].Alike = 1;
            }
            tPlacedRun lPlaced = PlaceNotes(lPlain, aEnd, aBounds);
            const std::tuple lKeeping = Keeping(aNotes, lPlaced);
            const bool lIsBetter =
                lIsBeforeNote ? lKeeping > lBestKeeping : lKeeping >= lBestKeeping && !lReachesNextRun(lPlaced);
            if (lIsBetter) {
                lBest = std::move(lPlaced);
                lBestKeeping = lKeeping;
                lNotes = std::move(lPlain);
            }
        }
        lFrom = lEnd;
    }
    return lBest;
}

} // namespace

std::vector<tTupletGroups> SharedGroups(std::span<const tPlacedRun> aRuns)
{
    std::vector<tTupletGroups> lGroups;
    for (const tPlacedRun& lRun : aRuns)
        for (const tTupletGroups& lShared : lRun.Shared) {
            const auto lKnown = std::ranges::find(lGroups, lShared.Start, &tTupletGroups::Start);
            if (lKnown != lGroups.end())
                *lKnown = lShared;
            else
                lGroups.push_back(lShared);
        }
    return lGroups;
}

tPlacedRun PlaceRun(std::span<const tFilePlace> aNotes, double aEnd, tRunBounds aBounds)
{
    // A note that takes no time stands where the next one starts: before a note that takes time it takes no place of
    // a tuplet nor any room of the bar, and that note keeps the place. After the last one it stands in the silence
    // that follows the run.
    std::size_t lTrailingFrom = aNotes.size();
    while (lTrailingFrom > 0 && aNotes[lTrailingFrom - 1].Ticks <= 0)
        --lTrailingFrom;
    std::vector<std::size_t> lPlacedIndices;
    std::vector<tFilePlace> lPlacedNotes;
    for (std::size_t lIndex = 0; lIndex < aNotes.size(); ++lIndex)
        if (aNotes[lIndex].Ticks > 0 || lIndex >= lTrailingFrom) {
            lPlacedIndices.push_back(lIndex);
            lPlacedNotes.push_back(aNotes[lIndex]);
        }
    tPlacedRun lRun = PlaceKeepingNotes(lPlacedNotes, aEnd, aBounds);
    std::vector<tDrawnNote> lNotes(aNotes.size());
    for (std::size_t lIndex = 0; lIndex < lPlacedIndices.size(); ++lIndex)
        lNotes[lPlacedIndices[lIndex]] = std::move(lRun.Notes[lIndex]);
    lRun.Notes = std::move(lNotes);
    return lRun;
}

} // namespace velkora::musicxml
