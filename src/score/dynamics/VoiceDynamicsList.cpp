/*
 * Owns the dynamics of a voice and answers questions about their neighbours. Lookups by note or
 * number search from the back, so the latest match wins. The computing steps work from front to
 * back: velocities and slopes first, then the marks found at the ends of ranges, and separately
 * the display rows. They stop scanning at the first item that lies too far on, so the items must
 * be in the order that Sort gives. Returned pointers stay owned by the list.
 */
#include "score/dynamics/VoiceDynamicsList.h"

#include "foundation/core/Check.h"

#include <algorithm>

namespace velkora {
namespace {

using enum tDynamicsMarking;
using enum tDynamicsType;

using tItems = std::vector<std::unique_ptr<tVoiceDynamics>>;

// Searches the positions below aIndex, which is itself left out, so Count() covers the whole list.
// A larger index is capped, and an empty list or an index of 0 gives null. The cast also accepts
// derived types, so tVoiceDynamics matches all items.
template <typename tItem, typename tPredicate>
tItem* FindLastBefore(const tItems& aItems, int aIndex, tPredicate aFits)
{
    for (int lIndex = std::min<int>(aIndex, std::ssize(aItems)) - 1; lIndex >= 0; --lIndex)
        if (auto* lItem = dynamic_cast<tItem*>(aItems[lIndex].get()); lItem && aFits(*lItem))
            return lItem;
    return nullptr;
}

auto StandsOn(int aNoteIndex)
{
    // Captured by value, because the predicate outlives the parameter.
    return [=](const tVoiceDynamics& aItem) { return aItem.Point.NoteIndex == aNoteIndex; };
}

auto HasNumber(int aNumber)
{
    // Matches ended ranges as well, and numbers can recur, so the search from the back picks the
    // newest range.
    return [=](const tVoiceDynamicsRange& aRange) { return aRange.NumberId == aNumber; };
}

auto IsOpenWithNumber(int aNumber)
{
    // A negative stop index means that UpdateStop has not been applied to the range.
    return
        [=](const tVoiceDynamicsRange& aRange) { return aRange.NumberId == aNumber && aRange.PointStop.NoteIndex < 0; };
}

/// No strict weak order: a marking ties with two ranges that do not tie with each other.
bool ComesBefore(const tVoiceDynamics& aLeft, const tVoiceDynamics& aRight)
{
    if (aLeft.Point.NoteIndex != aRight.Point.NoteIndex)
        return aLeft.Point.NoteIndex < aRight.Point.NoteIndex;
    // Of two ranges on the same note, the one that stops first goes first: 3 to 5 comes before 3
    // to 8. Any other pair on one note counts as a tie.
    const auto* lLeft = dynamic_cast<const tVoiceDynamicsRange*>(&aLeft);
    const auto* lRight = dynamic_cast<const tVoiceDynamicsRange*>(&aRight);
    return lLeft && lRight && lLeft->PointStop.NoteIndex < lRight->PointStop.NoteIndex;
}

/// The point whose loudness a range takes over from the item before it; none when it is unknown.
const tDynamicsPoint* LoudnessBefore(const tVoiceDynamicsRange& aRange, const tVoiceDynamics* aPrevious)
{
    // A range that starts inside the previous one gets no loudness from it, since the value there
    // lies somewhere on its slope. After a range from 2 to 6, one starting at 4 gets none, while
    // one starting at 6 takes over the stop.
    if (const auto* lRange = dynamic_cast<const tVoiceDynamicsRange*>(aPrevious))
        return aRange.Point.NoteIndex < lRange->PointStop.NoteIndex ? nullptr : &lRange->PointStop;
    return aPrevious ? &aPrevious->Point : nullptr;
}

/// A range that leads to no known loudness changes it by one degree.
void EndOneDegreeAway(tVoiceDynamicsRange& aRange)
{
    const tDynamicsMarking lStart = aRange.Point.Mark;
    // Relies on the enumerators from dmPPPPPP to dmFFFFFF being consecutive and ordered from soft
    // to loud.
    const auto lShifted = [&](int aDegrees) {
        return static_cast<tDynamicsMarking>(static_cast<int>(lStart) + aDegrees);
    };
    // The limits keep the shifted mark inside the scale. A crescendo that already starts at
    // dmFFFFFF, a mark off the scale or a "non" type ends as loud as it began, which makes the
    // slope 0.
    if (aRange.IsCrescendo() && lStart >= dmPPPPPP && lStart < dmFFFFFF)
        aRange.PointStop.UpdateMarkVelocity(lShifted(1));
    else if (aRange.IsDiminuendo() && lStart > dmPPPPPP && lStart <= dmFFFFFF)
        aRange.PointStop.UpdateMarkVelocity(lShifted(-1));
    else
        aRange.PointStop.UpdateMarkVelocity(lStart, aRange.Point.Velocity);
}

} // namespace

tVoiceDynamics& tVoiceDynamicsList::Item(int aIndex) const
{
    // The list being const does not make its items const; callers change them through this
    // reference.
    return *At(fItems, aIndex);
}

void tVoiceDynamicsList::Remove(const tVoiceDynamics& aItem)
{
    // Compares addresses, so an equal item elsewhere stays. The item is destroyed, and aItem must
    // not be used afterwards.
    RemoveIf([lItem = &aItem](const tVoiceDynamics& aOther) { return &aOther == lItem; });
}

void tVoiceDynamicsList::RemoveIf(const std::function<bool(const tVoiceDynamics&)>& aPredicate)
{
    // The remaining items keep their order, but their indexes move up.
    std::erase_if(fItems, [&](const auto& aItem) { return aPredicate(*aItem); });
}

void tVoiceDynamicsList::Clear()
{
    fItems.clear();
    fLines = 0;
}

// Tied items are not swapped and keep their relative order. An item stops moving at the first
// neighbour it does not precede, so a marking between two ranges on its note can keep them apart.
void tVoiceDynamicsList::Sort()
{
    // An insertion sort, because the library's sorts are undefined for this order.
    for (int lNext = 1; lNext < Count(); ++lNext)
        for (int lIndex = lNext; lIndex > 0 && ComesBefore(Item(lIndex), Item(lIndex - 1)); --lIndex)
            std::swap(fItems[lIndex], fItems[lIndex - 1]);
}

// Makes deep copies, including velocities already computed. The source must be another list,
// because this one is emptied first.
void tVoiceDynamicsList::Assign(const tVoiceDynamicsList& aSource)
{
    Clear();
    for (const auto& lItem : aSource)
        Add(lItem->Clone());
    fLines = aSource.fLines;
    Sort();
}

tVoiceDynamicsMarking* tVoiceDynamicsList::GetLastDynamicsMarking(int aNoteIndex) const
{
    auto* lMarking = FindLastBefore<tVoiceDynamicsMarking>(fItems, Count(), StandsOn(aNoteIndex));
    // The caller expects a marking here, so its absence is reported; GetLastDynamicsOtherMarking
    // treats it as normal and just gives null.
    Check(lMarking, "_WARNINTERNAL_tVoiceDynamicsList.GetLastDynamicsMarking: error Marking NoteIndex:%d not found",
          aNoteIndex);
    return lMarking;
}

tVoiceDynamicsOtherMarking* tVoiceDynamicsList::GetLastDynamicsOtherMarking(int aNoteIndex) const
{
    return FindLastBefore<tVoiceDynamicsOtherMarking>(fItems, Count(), StandsOn(aNoteIndex));
}

tVoiceDynamicsWords* tVoiceDynamicsList::GetLastDynamicsWords(int aNoteIndex) const
{
    return GetPrevDynamicsWords(Count(), aNoteIndex);
}

tVoiceDynamicsWords* tVoiceDynamicsList::GetPrevDynamicsWords(int aIndex, int aNoteIndex) const
{
    return FindLastBefore<tVoiceDynamicsWords>(fItems, aIndex, StandsOn(aNoteIndex));
}

tVoiceDynamicsWedge* tVoiceDynamicsList::GetLastDynamicsWedge(int aNumber) const
{
    auto* lWedge = FindLastBefore<tVoiceDynamicsWedge>(fItems, Count(), HasNumber(aNumber));
    Check(lWedge, "_WARNINTERNAL_tVoiceDynamicsList.GetLastDynamicsWedge: error Wedge Number:%d not found", aNumber);
    return lWedge;
}

tVoiceDynamicsLine* tVoiceDynamicsList::GetLastDynamicsLine(int aNumber) const
{
    auto* lLine = FindLastBefore<tVoiceDynamicsLine>(fItems, Count(), HasNumber(aNumber));
    Check(lLine, "_WARNINTERNAL_tVoiceDynamicsList.GetLastDynamicsLine: error Line Number:%d not found", aNumber);
    return lLine;
}

tVoiceDynamicsMarking* tVoiceDynamicsList::FindDynamicsMarking(int aNoteIndex, const tNotePosition& aPosition) const
{
    if (auto* lOnNote = FindLastBefore<tVoiceDynamicsMarking>(fItems, Count(), StandsOn(aNoteIndex)))
        return lOnNote;
    // Tried only when no marking stands on the note itself. An invalid position matches nothing.
    return FindLastBefore<tVoiceDynamicsMarking>(fItems, Count(), [&](const tVoiceDynamics& aItem) {
        return aPosition.IsValid() && aItem.Point.Position.IsEqual(aPosition);
    });
}

tVoiceDynamicsWedge* tVoiceDynamicsList::FindOpenDynamicsWedge(int aNumber) const
{
    return FindLastBefore<tVoiceDynamicsWedge>(fItems, Count(), IsOpenWithNumber(aNumber));
}

tVoiceDynamicsLine* tVoiceDynamicsList::FindOpenDynamicsLine(int aNumber) const
{
    return FindLastBefore<tVoiceDynamicsLine>(fItems, Count(), IsOpenWithNumber(aNumber));
}

tVoiceDynamics* tVoiceDynamicsList::GetPrevSoundVelocityItem(int aIndex, bool aMustHaveVelocity) const
{
    return FindLastBefore<tVoiceDynamics>(
        fItems, aIndex, [=](const tVoiceDynamics& aItem) { return aItem.HasSoundVelocity(aMustHaveVelocity); });
}

tVoiceDynamics* tVoiceDynamicsList::GetNextSoundVelocityItem(int aIndex, bool aMustHaveVelocity) const
{
    // The item at aIndex is left out, so -1 starts with the first item.
    for (int lIndex = aIndex + 1; lIndex < Count(); ++lIndex)
        if (Item(lIndex).HasSoundVelocity(aMustHaveVelocity))
            return &Item(lIndex);
    return nullptr;
}

void tVoiceDynamicsList::UpdateSoundDynamics(int aBarLength)
{
    // Front to back, so that a range finds the velocities of the items before it already computed.
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        if (auto* lMarking = dynamic_cast<tVoiceDynamicsMarking*>(&Item(lIndex)))
            lMarking->UpdateSoundDynamics();
        else if (auto* lRange = dynamic_cast<tVoiceDynamicsRange*>(&Item(lIndex)))
            UpdateSoundDynamicsRange(*lRange, lIndex, aBarLength);
    }
}

void tVoiceDynamicsList::UpdateSoundDynamicsRange(tVoiceDynamicsRange& aRange, int aIndex, int aBarLength) const
{
    // The start must be settled before the stop, which may be derived from it. Velocities already
    // set are kept.
    if (aRange.Point.Velocity == -1) {
        if (const tDynamicsPoint* lBefore = LoudnessBefore(aRange, GetPrevSoundVelocityItem(aIndex, true)))
            aRange.Point.UpdateMarkVelocity(lBefore->Mark, lBefore->Velocity);
        else
            aRange.Point.UpdateMarkVelocity(cDefaultDynamics);
    }
    if (aRange.PointStop.Velocity == -1) {
        const tVoiceDynamics* lNext = GetNextSoundVelocityItem(aIndex, true);
        // Only the nearest later item with a known velocity is considered, and it must stand
        // exactly on the stop note. For a range from 4 to 8, one at note 6 does not count, and the
        // range ends one degree away.
        if (lNext && lNext->Point.NoteIndex == aRange.PointStop.NoteIndex)
            aRange.PointStop.UpdateMarkVelocity(lNext->Point.Mark, lNext->Point.Velocity);
        else
            EndOneDegreeAway(aRange);
    }
    aRange.UpdateSoundDynamics(aBarLength);
}

// Replaces the marks at both ends by those of markings that really stand there and leaves the
// velocities alone. Run it after UpdateSoundDynamics, which writes inherited marks into the same
// points.
void tVoiceDynamicsList::UpdateDynamicsRangeMarkers()
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        auto* lRange = dynamic_cast<tVoiceDynamicsRange*>(&Item(lIndex));
        if (!lRange)
            continue;
        const auto lAtStop = MarkingsAtStop(lRange->PointStop, lIndex);
        lRange->Point.Mark = MarkAtRangeStart(lIndex);
        // With several markings on the stop note, the last in the list decides.
        lRange->PointStop.Mark = lAtStop.empty() ? dmNone : lAtStop.back()->Point.Mark;
    }
}

tDynamicsMarking tVoiceDynamicsList::MarkAtRangeStart(int aIndex) const
{
    const int lNoteIndex = Item(aIndex).Point.NoteIndex;
    tDynamicsMarking lMark = dmNone;
    // Walks back from the range and keeps overwriting, so the marking earliest in the list
    // remains. Markings listed after the range are not seen.
    for (int lIndex = aIndex - 1; lIndex >= 0 && Item(lIndex).Point.NoteIndex >= lNoteIndex; --lIndex)
        if (Item(lIndex).DynamicsType() == dtMarking && Item(lIndex).Point.NoteIndex == lNoteIndex)
            lMark = Item(lIndex).Point.Mark;
    return lMark;
}

std::vector<const tVoiceDynamicsMarking*> tVoiceDynamicsList::MarkingsAtStop(const tDynamicsPoint& aStop,
                                                                             int aIndex) const
{
    std::vector<const tVoiceDynamicsMarking*> lMarkings;
    // Begins after the range and ends at the first item past the stop note, which is right only
    // for a sorted list.
    for (int lIndex = aIndex + 1; lIndex < Count() && Item(lIndex).Point.NoteIndex <= aStop.NoteIndex; ++lIndex) {
        const auto* lMarking = dynamic_cast<const tVoiceDynamicsMarking*>(&Item(lIndex));
        if (lMarking && lMarking->Point.NoteIndex == aStop.NoteIndex)
            lMarkings.push_back(lMarking);
    }
    return lMarkings;
}

void tVoiceDynamicsList::UpdateDynamicsRangeStopMarkerIncluded(tDynamicsPoint& aPoint, int aIndex) const
{
    // Cleared first, so the flag does not survive a marking that has gone. One marking with the
    // same mark is enough to set it; a different mark is reported.
    aPoint.HasMarkeringIncluded = false;
    for (const tVoiceDynamicsMarking* lMarking : MarkingsAtStop(aPoint, aIndex))
        if (Check(lMarking->Point.Mark == aPoint.Mark,
                  "_WARNINTERNAL_tVoiceDynamicsList.UpdateDynamicsRangeStopMarkerIncluded: Error Marker %s <> %s",
                  MarkingName(lMarking->Point.Mark), MarkingName(aPoint.Mark)))
            aPoint.HasMarkeringIncluded = true;
}

void tVoiceDynamicsList::UpdateLines()
{
    fLines = IsEmpty() ? 0 : 1;
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        tVoiceDynamics& lItem = Item(lIndex);
        const auto* lRange = dynamic_cast<const tVoiceDynamicsRange*>(&lItem);
        const auto lOverlaps = [&](const tNotePosition& aOther) {
            // A range covers what starts before its stop position, but not an item exactly at the
            // stop. Other items clash only with those at the same position.
            return lRange ? lRange->PointStop.Position.Compare(aOther) > 0 : lItem.Point.Position.IsEqual(aOther);
        };
        for (int lNext = lIndex + 1; lNext < Count() && lOverlaps(Item(lNext).Point.Position); ++lNext) {
            tVoiceDynamics& lOther = Item(lNext);
            // Whatever starts under a range moves down. At a shared position the words give way to
            // a marking, whichever of them comes first in the list.
            if (lRange || (lOther.DynamicsType() == dtWords && lItem.DynamicsType() != dtOtherMarking))
                MoveToSecondLine(lOther);
            else if (lItem.DynamicsType() == dtWords)
                MoveToSecondLine(lItem);
        }
    }
}

void tVoiceDynamicsList::MoveToSecondLine(tVoiceDynamics& aItem)
{
    // There are only two rows, so items moved down can still share the second one.
    aItem.Number = 1;
    fLines = 2;
}

int tVoiceDynamicsList::GetLines() const
{
    // Items may have been added since Clear without a call to UpdateLines, so a list with items
    // reports at least one row, and an empty one reports none even if fLines is out of date.
    return IsEmpty() ? 0 : std::max(fLines, 1);
}

} // namespace velkora
