/*
 * Stores a score library as one chunk of a larger stream. The content is a format byte and then
 * the list of scores, either plain or compressed. Saving builds the list in memory before wrapping
 * it; loading takes the chunk header, then the format byte, and reads the list directly or from an
 * inflated copy.
 */
#include "library/scores/StreamScoreLib.h"

#include "foundation/core/Check.h"
#include "foundation/streams/Compression.h"

namespace velkora {
namespace {

/// The byte before the list of scores.
enum class tFormat : std::uint8_t { Plain = 0x0F, Compressed = 0xF0 };

} // namespace

std::unique_ptr<tStreamScoreLib> tStreamScoreLib::LoadCreateFromStream(tStream& aStream, tLessonVersion aLessonVersion)
{
    auto lLibrary = std::make_unique<tStreamScoreLib>();
    std::uint32_t lChunkID = 0;
    std::uint32_t lChunkSize = 0;
    // The chunk id is read but not compared, unlike in the LoadFromStream that reads a header.
    if (!OSStreamReadIDAndSize(aStream, lChunkID, lChunkSize))
        Fail("_WARNINTERNAL_tStreamScoreLib.LoadCreateFromStream: ReadIDAndSize failed lChunkID:%d lChunkSize:%d",
             lChunkID, lChunkSize);
    else if (!lLibrary->LoadFromStream(aStream, lChunkSize))
        Fail("_WARNINTERNAL_tStreamScoreLib.LoadCreateFromStream: LoadFromStream failed lChunkSize:%d LessonVersion:%s",
             lChunkSize, cLessonVersionNames.Name(aLessonVersion));
    return lLibrary;
}

bool tStreamScoreLib::LoadFromStream(tStream& aStream)
{
    std::uint32_t lChunkID = 0;
    std::uint32_t lChunkSize = 0;
    return OSStreamReadIDAndSize(aStream, lChunkID, lChunkSize) && lChunkID == cScoreLibraryChunkID
           && LoadFromStream(aStream, lChunkSize);
}

bool tStreamScoreLib::LoadFromStream(tStream& aStream, std::uint32_t aSize)
{
    // Clearing comes before the first read, so the former scores are gone even if loading fails.
    ScoreList().clear();
    tFormat lFormat{};
    if (!OSStreamRead(aStream, lFormat))
        return false;
    if (lFormat == tFormat::Plain)
        return ScoreList().LoadFromStream(aStream);
    if (!Check(lFormat == tFormat::Compressed,
               "_WARNINTERNAL_tStreamScoreLib.LoadFromStream: unsupported value of FormatByte:%.2x", lFormat))
        return false;

    tMemoryStream lInflated;
    // The format byte has been consumed and belongs to aSize: a chunk of 101 bytes has 100
    // compressed ones. Inflating leaves the position at the end, hence the seek back to the start.
    return OSStreamZDecompress(aStream, lInflated, std::int64_t{aSize} - 1) && lInflated.seek(0)
           && ScoreList().LoadFromStream(lInflated);
}

int tStreamScoreLib::SaveToStream(tStream& aStream, tVoiceListVersion aVersion)
{
    return SaveToStream(aStream, aVersion, true);
}

int tStreamScoreLib::SaveToStream(tStream& aStream, tVoiceListVersion aVersion, bool aCompress)
{
    // The list is gathered first, so that it can be compressed as a whole.
    tMemoryStream lList;
    Scores().SaveToStream(lList, aVersion);
    return OSStreamWriteChunk(aStream, cScoreLibraryChunkID, [&] {
        OSStreamWrite(aStream, aCompress ? tFormat::Compressed : tFormat::Plain);
        OSStreamWriteBytes(aStream, aCompress ? ZCompress(lList.data()) : lList.data());
    });
}

} // namespace velkora
