/*
 * Gives items their weak link to a voice, decides which of them are stored, and keeps the recorded
 * tempo, which on reading also times the voice's notes.
 */
#include "score/items/GenericItem.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

tVoiceGenericItem::tVoiceGenericItem(tVoiceStaff& aRelatedVoice)
    : fRelatedVoice(std::static_pointer_cast<tVoiceStaff>(aRelatedVoice.shared_from_this()))
{
}

bool tVoiceGenericItem::IsInSet(tVoiceGenericItemTypeSet aItemTypeSet) const
{
    return aItemTypeSet.IsEmpty() || aItemTypeSet.Contains(ItemType());
}

bool tVoiceGenericItem::DoIncludeInWrite(tVoiceGenericItemTypeSet aItemTypeSet) const
{
    const tVoiceStaffPtr lVoice = RelatedVoice();
    return IsInSet(aItemTypeSet) && HasContent() && lVoice && lVoice->VoiceId() > 0;
}

tVoiceStaffPtr tVoiceGenericItem::CheckedVoice(const char* aCaller) const
{
    tVoiceStaffPtr lVoice = RelatedVoice();
    Check(lVoice, "_WARNINTERNAL_%s: RelatedVoice not assigned", aCaller);
    return lVoice;
}

bool tVoiceItemRealtimeList::ReadRecordedTempo(tStream& aStream)
{
    int lTempo = 0;
    const tVoiceStaffPtr lVoice = CheckedVoice("tVoiceItemRealtimeList.ReadStream");
    if (!lVoice || !OSStreamReadAs<std::int16_t>(aStream, lTempo) || lTempo < 1)
        return false;
    fRecordedTempo = lTempo;
    // Must run before answers are linked to notes, because AdvanceToPlayedTime compares against
    // these played positions.
    lVoice->UpdatedPlayedPosition(lTempo);
    return true;
}

void tVoiceItemRealtimeList::WriteRecordedTempo(tStream& aStream) const
{
    Check(InRange(fRecordedTempo, 1, INT16_MAX), "tVoiceItemRealtimeList.WriteStream: RecordedTempo:%d",
          fRecordedTempo);
    OSStreamWriteAs<std::int16_t>(aStream, fRecordedTempo);
}

int AdvanceToPlayedTime(const tVoiceStaff& aVoice, int aNoteIndex, int aTime)
{
    // Only moves forward, and a note that starts exactly at the time is not reached: with notes at
    // 0, 500 and 1000 and a start at index 0, time 500 gives 0 and 501 gives 1.
    while (aVoice.HasIndex(aNoteIndex + 1) && aVoice[aNoteIndex + 1].PlayedPositionTime() < aTime)
        ++aNoteIndex;
    return aNoteIndex;
}

} // namespace velkora
