/*
 * Writes and reads the tagged sections at the end of a version-8 score. A section is a tag with a
 * size, the one-byte id of a voice and a payload, which is either a generic item or the packed
 * marks or evaluations of the notes. The writer needs the voice ids to be set, and the reader
 * needs the voices to be in the score, since it looks them up by id. The size lets the reader pass
 * over a tag it does not know and go on with the next.
 */
#include "score/stream/ScoreSections.h"

#include "foundation/core/Check.h"
#include "music/records/AddValueTag.h"
#include "score/chords/VoiceHarmony.h"
#include "score/lists/VoiceListStaff.h"
#include "score/stream/NotesAddOnData.h"

namespace velkora {
namespace {

using enum tAddValueTagResult;
using enum tNotesAddonType;
using enum tVoiceGenericItemType;

// Item tags count up from here by the ordinal of the type, so an ordinal of 2 gives 258. Ordinals
// of stored types must stay below 5 to keep clear of 261, and changing their order would change
// the meaning of stored files.
constexpr int cFirstItemTag = 256;
constexpr int cNoteMarkingTag = 261;
constexpr int cNoteEvaluationTag = 262;

constexpr int TagOf(tVoiceGenericItemType aType)
{
    return cFirstItemTag + Ordinal(aType);
}

/// A harmony voice stands in for its chord voice, whose marks do not belong to the single tones.
tNotesAddonTypeSet AddOnsOf(const tVoiceStaff& aVoice)
{
    return IsHarmonyVoice(aVoice) ? tNotesAddonTypeSet() : tNotesAddOnData::GetVoiceAddOns(aVoice);
}

template <class tWritePayload>
void WriteSection(tAddValueTagStreamer& aTags, tStream& aStream, int aTagId, const tVoiceStaff& aVoice,
                  tWritePayload aWritePayload)
{
    // The id is cut to one byte below, where 257 would turn into 1 and name another voice.
    Check(aVoice.VoiceId() <= UINT8_MAX, "tVoiceListStaff.WriteStream: too many voices VoiceId:%d", aVoice.VoiceId());
    aTags.BeginWriteLongTag(aTagId);
    OSStreamWriteAs<std::uint8_t>(aStream, aVoice.VoiceId());
    aWritePayload();
    // Closing the tag comes after the payload, whose length is known only then.
    Check(aTags.EndWriteLongTag(), "tVoiceListStaff.WriteStream: section too large Tag:%d", aTagId);
}

bool ReadAddOn(const tVoiceStaff& aVoice, tNotesAddonType aType, tStream& aPayload, bool& aHasUnknownData)
{
    std::uint16_t lSize = 0;
    QByteArray lData;
    if (!OSStreamRead(aPayload, lSize) || !OSStreamReadBytes(aPayload, lSize, lData))
        return false;
    // Data that does not fit the voice is reported but does not fail the read, so the score
    // survives without it.
    aHasUnknownData |= !tNotesAddOnData::SetData(aVoice, aType, lData);
    return true;
}

bool ReadSection(tVoiceListStaff& aScore, int aTagId, tStream& aPayload, bool& aHasUnknownData)
{
    std::uint8_t lVoiceId = 0;
    if (!OSStreamRead(aPayload, lVoiceId))
        return false;
    const tVoiceStaffPtr lVoice = aScore.GetVoiceFromVoiceId(lVoiceId);
    if (!lVoice) {
        aHasUnknownData = true;
        // The rest of the payload can stay unread, because it lies in a stream of its own.
        return true;
    }
    // IsKnownSection lets through just two tags from 261 up, so whatever is not the marking tag
    // here is the evaluation tag.
    if (aTagId >= cNoteMarkingTag)
        return ReadAddOn(*lVoice, aTagId == cNoteMarkingTag ? naoMarking : naoEvaluation, aPayload, aHasUnknownData);
    const auto lType = static_cast<tVoiceGenericItemType>(aTagId - cFirstItemTag);
    // The stream has no option for showing claps in its header; a clap section turns it on.
    if (lType == vgtClapList)
        aScore.SheetParams().SetOption(tSheetParamsOption::soShowClaps, true);
    return aScore.GenericItemList().AddRelatedItemType(*lVoice, lType)->ReadStream(aPayload, aHasUnknownData);
}

bool IsKnownSection(tAddValueTag aTag)
{
    return !aTag.IsSelfContained()
           && IsAnyOf(aTag.TagId(), TagOf(vgtClapList), TagOf(vgtPitchList), TagOf(vgtDynamicsList), cNoteMarkingTag,
                      cNoteEvaluationTag);
}

} // namespace

bool HasSections(const tVoiceListStaff& aScore, const tStaffVoiceArray& aVoices)
{
    // Must agree with what WriteSections puts out, as the header's options rest on this answer.
    return aScore.GenericItemList().CountIncludeInWrite() > 0
           || std::ranges::any_of(aVoices, [](const tVoiceStaffPtr& aVoice) { return !AddOnsOf(*aVoice).IsEmpty(); });
}

void WriteSections(const tVoiceListStaff& aScore, const tStaffVoiceArray& aVoices, tStream& aStream)
{
    tAddValueTagStreamer lTags;
    lTags.BeginWriteTags(aStream);
    for (const auto& lItem : aScore.GenericItemList())
        if (lItem->DoIncludeInWrite())
            WriteSection(lTags, aStream, TagOf(lItem->ItemType()), *lItem->RelatedVoice(),
                         [&] { lItem->WriteStream(aStream); });
    for (const auto& lVoice : aVoices) {
        for (const tNotesAddonType lType : AddOnsOf(*lVoice)) {
            WriteSection(lTags, aStream, lType == naoMarking ? cNoteMarkingTag : cNoteEvaluationTag, *lVoice, [&] {
                // Five evaluations need 20 bits, so 3 bytes; with the size in front and the voice
                // id, the payload is 1 + 2 + 3 = 6 bytes.
                const QByteArray lData = tNotesAddOnData::GetData(*lVoice, lType);
                OSStreamWriteAs<std::uint16_t>(aStream, lData.size());
                OSStreamWriteBytes(aStream, lData);
            });
        }
    }
    lTags.EndWriteTags();
}

bool ReadSections(tVoiceListStaff& aScore, tStream& aStream, bool& aHasUnknownData)
{
    return tAddValueTagStreamer::ReadAll(aStream, [&](tAddValueTag aTag, std::uint32_t aSize) {
        if (!IsKnownSection(aTag)) {
            // Skipping leaves the payload to the streamer, so nothing of it may be read before
            // this point.
            aHasUnknownData = true;
            return atrSkip;
        }
        // In a stream of its own, a section can neither run into the next nor leave bytes in front of it.
        QByteArray lBytes;
        if (!OSStreamReadBytes(aStream, aSize, lBytes))
            return atrAbort;
        tMemoryStream lPayload(lBytes);
        if (!ReadSection(aScore, aTag.TagId(), lPayload, aHasUnknownData))
            return atrAbort;
        // Bytes left over mean that the section holds more than was understood; they are reported,
        // and the section still counts as read.
        aHasUnknownData |= OSStreamRemaining(lPayload) > 0;
        return atrHandled;
    });
}

} // namespace velkora
