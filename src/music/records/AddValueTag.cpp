/*
 * Packs tags into 32-bit words and streams them as a counted list. The writer puts down the count
 * and each long tag's size as 0, then goes back to fill them in, so begin and end calls must pair
 * up, one tag at a time, on a seekable stream.
 */
#include "music/records/AddValueTag.h"

namespace velkora {

namespace {

constexpr uint32_t cSelfContainedBit = 0x8000'0000;

/// The id fills what the value or the size leaves of the word.
int IdShift(bool aIsSelfContained)
{
    // A value gets 16 bits and leaves 15 for the id; a size gets 20 and leaves 11.
    return aIsSelfContained ? 16 : 20;
}

template <class T>
bool Overwrite(tStream& aStream, int64_t aPosition, T aValue)
{
    // Returns to the end afterwards, so that the next write appends.
    const int64_t lEnd = aStream.pos();
    return aStream.seek(aPosition) && OSStreamWrite(aStream, aValue) == sizeof aValue && aStream.seek(lEnd);
}

bool ReadEntry(tStream& aStream, const tAddValueTagProc& aProcess)
{
    uint32_t lWord = 0;
    if (!OSStreamRead(aStream, lWord))
        return false;

    const tAddValueTag lTag(lWord);
    uint32_t lSize = lTag.IsSelfContained() ? 0 : lTag.Size();
    // A size of 0 in a long tag means that the real size follows in a word of its own.
    if (!lTag.IsSelfContained() && lSize == 0 && !OSStreamRead(aStream, lSize))
        return false;
    if (lSize > OSStreamRemaining(aStream))
        return false;

    using enum tAddValueTagResult;
    // A handler that returns atrHandled must have consumed exactly lSize bytes, or the next entry
    // is read from the wrong place.
    const tAddValueTagResult lResult = aProcess ? aProcess(lTag, lSize) : atrSkip;
    return lResult == atrHandled || (lResult == atrSkip && OSStreamSkip(aStream, lSize));
}

} // namespace

tAddValueTag::tAddValueTag(bool aIsSelfContained, int aTagId, uint32_t aValueOrSize)
{
    const int lShift = IdShift(aIsSelfContained);
    // The mask keeps an id that is too large from setting the top bit. A self-contained tag with
    // id 3 and value 500 becomes 0x800301F4.
    const uint32_t lId = (static_cast<uint32_t>(aTagId) << lShift) & ~cSelfContainedBit;
    fData = (aIsSelfContained ? cSelfContainedBit : 0) | lId | (aValueOrSize & ((1U << lShift) - 1));
}

bool tAddValueTag::IsSelfContained() const
{
    return fData & cSelfContainedBit;
}

int tAddValueTag::TagId() const
{
    return static_cast<int>((fData & ~cSelfContainedBit) >> IdShift(IsSelfContained()));
}

int tAddValueTagStreamer::BeginWriteTags(tStream& aStream)
{
    fStream = &aStream;
    fTagListStartPosition = aStream.pos();
    fTagCount = 0;
    return OSStreamWriteAs<uint16_t>(aStream, fTagCount);
}

int tAddValueTagStreamer::BeginWriteLongTag(int aTagId)
{
    if (!fStream)
        return 0;
    fTagStartPosition = fStream->pos();
    fAddValueTag = tAddValueTag(false, aTagId, 0);
    ++fTagCount;
    return OSStreamWrite(*fStream, fAddValueTag.Data());
}

bool tAddValueTagStreamer::EndWriteLongTag()
{
    if (!fStream)
        return false;
    const int64_t lSize = fStream->pos() - fTagStartPosition - int64_t{sizeof(uint32_t)};
    // An empty tag is refused, because ReadEntry would take its 0 for the sign of a separate size.
    if (lSize < 1 || lSize > tAddValueTag::cMaxSize)
        return false;
    fAddValueTag.SetSize(static_cast<uint32_t>(lSize));
    return Overwrite(*fStream, fTagStartPosition, fAddValueTag.Data());
}

void tAddValueTagStreamer::EndWriteTags()
{
    if (fStream)
        Overwrite(*fStream, fTagListStartPosition, static_cast<uint16_t>(fTagCount));
}

bool tAddValueTagStreamer::ReadAll(tStream& aStream, const tAddValueTagProc& aSingleTagProcess)
{
    uint16_t lCount = 0;
    if (!OSStreamRead(aStream, lCount))
        return false;
    for (int lIndex = 0; lIndex < lCount; ++lIndex)
        if (!ReadEntry(aStream, aSingleTagProcess))
            return false;
    return true;
}

} // namespace velkora
