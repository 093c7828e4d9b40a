#include "score/items/DynamicsListItem.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "music/sheet/Stave.h"
#include "score/dynamics/NoteVelocities.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {
namespace {

using enum tImportMusicXmlProcessType;

tVoiceDynamicsRange* AsRange(const std::unique_ptr<tVoiceDynamics>& aItem)
{
    return dynamic_cast<tVoiceDynamicsRange*>(aItem.get());
}

void PlaceStop(tVoiceDynamicsRange& aRange, const tVoiceStaff& aVoice)
{
    tDynamicsPoint& lStop = aRange.PointStop;
    if (lStop.NoteIndex == aVoice.Count()
        || aVoice.GetNoteEndAbsolutePosition(lStop.NoteIndex) == aVoice.VoiceEndAbsolutePosition()) {
        lStop.NoteIndex = aVoice.Count();
        lStop.Position = {aVoice.BarCount(), 0};
        aRange.UpdateStopAtBar(aVoice.BarCount(), aVoice.BarCount() - 1);
        return;
    }
    lStop.Position = aVoice[lStop.NoteIndex].Position();
    const int lBarNum = lStop.Position.BarNum();
    // A stream holds only the flag, and not the bar.
    if (aRange.StopBarNum == -1)
        aRange.StopBarNum = aRange.StopAtBar ? lBarNum - 1 : lBarNum;
    aRange.UpdateStopAtBar(lBarNum, aRange.StopBarNum);
}

/// A note may be drawn up to half a 32nd from its time in the file, where the staff has its nearest place.
constexpr int cDrawnNear = 105;

int FindNoteAt(const tVoiceStaff& aVoice, const tNotePosition& aPosition, int aFrom)
{
    for (int lIndex = aFrom; lIndex < aVoice.Count(); ++lIndex)
        if (aVoice[lIndex].Position().IsEqual(aPosition))
            return lIndex;
    return -1;
}

/// The note drawn nearest to the time, within half a 32nd of it; of two as near, the first from `aFrom` on, else the
/// last before it. -1 where none is drawn that near.
int FindNoteDrawnNear(const tVoiceStaff& aVoice, int aTime, int aFrom)
{
    int lFound = -1;
    int lDistance = cDrawnNear + 1;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const int lOff = std::abs(aVoice.GetNoteAbsolutePosition(lIndex) - aTime);
        if (lOff < lDistance || (lOff == lDistance && lFound < aFrom)) {
            lFound = lIndex;
            lDistance = lOff;
        }
    }
    return lFound;
}

/// The note at the position, else the one drawn near it, else the one that sounds there: notes that the merging of
/// voices took away or moved leave their items to the note that stands in their place.
int FindNoteFor(const tVoiceStaff& aVoice, const tNotePosition& aPosition, int aFrom)
{
    if (const int lAt = FindNoteAt(aVoice, aPosition, aFrom); lAt >= 0)
        return lAt;
    if (const int lAt = FindNoteAt(aVoice, aPosition, 0); lAt >= 0)
        return lAt;
    const int lTime = aPosition.AbsolutePosition(aVoice.BarLength());
    if (const int lNear = FindNoteDrawnNear(aVoice, lTime, aFrom); lNear >= 0)
        return lNear;
    int lSounding = -1;
    for (int lIndex = 0; lIndex < aVoice.Count() && aVoice.GetNoteAbsolutePosition(lIndex) <= lTime; ++lIndex)
        lSounding = lIndex;
    return lSounding;
}

int FindStopNote(const tVoiceStaff& aVoice, const tNotePosition& aPosition, int aFrom)
{
    if (aPosition.AbsolutePosition(aVoice.BarLength()) == aVoice.VoiceEndAbsolutePosition())
        return aVoice.Count();
    if (aPosition.PositionInBar() == aVoice.BarLength())
        return aVoice.LastNoteIndexInBar(aPosition.BarNum(), aFrom);
    return FindNoteFor(aVoice, aPosition, aFrom);
}

/// An importer attaches an item to the note that follows it in the file, and gives it the time at which it stands.
/// It belongs to the note drawn at that time, which may stand a little before or after it, or be another where the
/// placing left the file's note out. Where none is drawn there, as at the end of one staff before a step back to the
/// other, it belongs to the first note after it that starts at that time or later, or to the end of the voice.
void AttachAtTime(tDynamicsPoint& aPoint, const tVoiceStaff& aVoice)
{
    if (!aPoint.Position.IsValid())
        return;
    const int lTime = aVoice.GetAbsolutePosition(aPoint.Position.BarNum(), aPoint.Position.PositionInBar());
    if (lTime < aVoice.VoiceEndAbsolutePosition())
        if (const int lNear = FindNoteDrawnNear(aVoice, lTime, aPoint.NoteIndex); lNear >= 0) {
            aPoint.NoteIndex = lNear;
            return;
        }
    if (!aVoice.HasIndex(aPoint.NoteIndex) || aVoice.GetNoteAbsolutePosition(aPoint.NoteIndex) >= lTime)
        return;
    int lIndex = aPoint.NoteIndex + 1;
    while (lIndex < aVoice.Count() && aVoice.GetNoteAbsolutePosition(lIndex) < lTime)
        ++lIndex;
    aPoint.NoteIndex = lIndex;
}

} // namespace

void tVoiceItemDynamicsList::ImportMusicXmlUpdate(tImportMusicXmlProcessType aType, int aValue)
{
    const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemDynamicsList.ImportMusicXmlUpdate");
    if (!lVoice)
        return;
    switch (aType) {
    case impParsed: NormalizePoints(*lVoice); break;
    case impPickupRests:
        ShiftFirstBar(aValue);
        UpdateNoteIndex(*lVoice);
        break;
    case impSorted:
        // The notes of one staff after another's are in the order of time now: the items follow their notes there.
        UpdateNoteIndex(*lVoice);
        ApplyVelocities(fVoiceDynamicsList, *lVoice);
        break;
    }
}

/// Gives every point the position of its note, and drops the items that have none.
void tVoiceItemDynamicsList::NormalizePoints(const tVoiceStaff& aVoice)
{
    for (const auto& lItem : fVoiceDynamicsList) {
        AttachAtTime(lItem->Point, aVoice);
        if (tVoiceDynamicsRange* lRange = AsRange(lItem))
            AttachAtTime(lRange->PointStop, aVoice);
        lItem->Point.NoteIndex = std::min(lItem->Point.NoteIndex, aVoice.Count() - 1);
    }
    fVoiceDynamicsList.RemoveIf([&](const tVoiceDynamics& aItem) {
        const auto* lRange = dynamic_cast<const tVoiceDynamicsRange*>(&aItem);
        return aItem.Point.NoteIndex < 0 || (lRange && !InRange(lRange->PointStop.NoteIndex, 0, aVoice.Count()));
    });
    for (const auto& lItem : fVoiceDynamicsList) {
        lItem->Point.Position = aVoice[lItem->Point.NoteIndex].Position();
        if (tVoiceDynamicsRange* lRange = AsRange(lItem))
            PlaceStop(*lRange, aVoice);
    }
    fVoiceDynamicsList.UpdateLines();
}

void tVoiceItemDynamicsList::ShiftFirstBar(int aTicks)
{
    const auto lShift = [=](tNotePosition& aPosition) {
        if (aPosition.BarNum() == 0)
            aPosition.SetPositionInBar(aPosition.PositionInBar() + aTicks);
    };
    for (const auto& lItem : fVoiceDynamicsList) {
        lShift(lItem->Point.Position);
        if (tVoiceDynamicsRange* lRange = AsRange(lItem))
            lShift(lRange->PointStop.Position);
    }
}

/// Finds the notes again from the positions.
void tVoiceItemDynamicsList::UpdateNoteIndex(const tVoiceStaff& aVoice)
{
    int lFrom = 0;
    for (int lIndex = 0; lIndex < fVoiceDynamicsList.Count(); ++lIndex) {
        tVoiceDynamics& lItem = fVoiceDynamicsList.Item(lIndex);
        // The items of a later staff may stand before those of the staff above.
        const int lStart = FindNoteFor(aVoice, lItem.Point.Position, lFrom);
        if (!Check(lStart >= 0,
                   "_WARNINTERNAL_tVoiceItemDynamicsList.UpdateNoteIndex: Error Note not found Dynamics item:%d %s",
                   lIndex, lItem.Point.Position.PrintStr()))
            continue;
        lItem.Point.NoteIndex = lFrom = lStart;
        lItem.Point.Position = aVoice[lStart].Position();

        auto* lRange = dynamic_cast<tVoiceDynamicsRange*>(&lItem);
        if (!lRange)
            continue;
        const int lStop = FindStopNote(aVoice, lRange->PointStop.Position, lStart);
        if (Check(lStop >= 0,
                  "_WARNINTERNAL_tVoiceItemDynamicsList.UpdateNoteIndex: Error Stop Note not found Dynamics item:%d %s",
                  lIndex, lRange->PointStop.Position.PrintStr()))
            lRange->PointStop.NoteIndex = lStop;
    }
}

void tVoiceItemDynamicsList::AssignRange(const tVoiceGenericItem& aSource, const tNotePosition& aPositionStart,
                                         const tNotePosition& aPositionEnd, tAssignMode aAssignMode)
{
    const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemDynamicsList.AssignRange");
    const auto* lSource = dynamic_cast<const tVoiceItemDynamicsList*>(&aSource);
    Check(lSource,
          "_WARNINTERNAL_tVoiceItemDynamicsList.AssignRange: SourceVoiceGenericItem not tVoiceItemDynamicsList");
    if (!lVoice || !lSource || !ShowDynamics())
        return;
    fVoiceDynamicsList.AssignRange(lSource->fVoiceDynamicsList, aPositionStart, aPositionEnd, lVoice->BarLength(),
                                   aAssignMode);
    UpdateNoteIndex(*lVoice);
}

bool tVoiceItemDynamicsList::ReadStream(tStream& aStream, bool& aHasUnknownData)
{
    const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemDynamicsList.ReadStream");
    if (!lVoice || !fVoiceDynamicsList.ReadStream(aStream, aHasUnknownData))
        return false;
    NormalizePoints(*lVoice);
    ApplyMissingVelocities(fVoiceDynamicsList, *lVoice);
    if (lVoice->HasStave())
        lVoice->GetStave()->SetDynamicsLines(DynamicsLines());
    return true;
}

void tVoiceItemDynamicsList::WriteStream(tStream& aStream) const
{
    fVoiceDynamicsList.WriteStream(aStream);
}

} // namespace velkora
