#pragma once

#include "foundation/core/Exception.h"
#include "foundation/streams/Stream.h"

#include <cstdint>
#include <functional>

namespace velkora {

/// Stored content of a kind that this program cannot handle.
class eUnsupportedFeature : public tException {
public:
    using tException::tException;
};

/// The word that opens an entry in a block of additional values. It holds either a 16-bit value, or the size of a
/// payload that follows, so that a reader can pass over what it does not know.
class tAddValueTag {
public:
    static constexpr uint32_t cMaxSize = 0xFFFFF;

    explicit tAddValueTag(uint32_t aData = 0)
        : fData(aData)
    {
    }
    tAddValueTag(bool aIsSelfContained, int aTagId, uint32_t aValueOrSize);

    uint32_t Data() const { return fData; }
    bool IsSelfContained() const;
    int TagId() const;
    int Value() const { return static_cast<uint16_t>(fData); }
    /// 0 announces a 32-bit size after the word.
    uint32_t Size() const { return fData & cMaxSize; }
    void SetSize(uint32_t aSize) { fData = (fData & ~cMaxSize) | (aSize & cMaxSize); }

private:
    uint32_t fData;
};

enum class tAddValueTagResult : uint8_t {
    atrSkip,    ///< The payload was not touched.
    atrHandled, ///< The payload was consumed.
    atrAbort    ///< Stop, and fail the read.
};

/// Gets each entry's tag and the size of its payload, at which the stream then stands.
using tAddValueTagProc = std::function<tAddValueTagResult(tAddValueTag aTag, uint32_t aSize)>;

/// Writes and reads a block of additional values: a 16-bit count, and that many tagged entries.
class tAddValueTagStreamer {
public:
    /// The two Begin calls write a placeholder and return the bytes written; the End calls fill it in.
    int BeginWriteTags(tStream& aStream);
    int BeginWriteLongTag(int aTagId);
    /// False when the payload is empty or above tAddValueTag::cMaxSize. The stream is then unreadable.
    [[nodiscard]] bool EndWriteLongTag();
    void EndWriteTags();

    /// False when the block is cut short or the callback aborts.
    static bool ReadAll(tStream& aStream, const tAddValueTagProc& aSingleTagProcess);
    static bool ReadSkipAll(tStream& aStream) { return ReadAll(aStream, nullptr); }

private:
    tStream* fStream = nullptr;
    int64_t fTagListStartPosition = 0;
    int64_t fTagStartPosition = 0;
    int fTagCount = 0;
    tAddValueTag fAddValueTag;
};

} // namespace velkora
