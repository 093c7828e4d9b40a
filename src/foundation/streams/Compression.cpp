/*
 * Compresses and inflates zlib data, in memory or between streams. Both decompressing functions
 * for arrays rely on Inflate, which works in steps of 16 KB and checks the limit before it
 * appends. ZDecompress turns an excess into an exception, while ZDecompressExactly answers
 * nothing. The stream forms read their whole input into memory and hand it to the array forms.
 */
#include "foundation/streams/Compression.h"

#include "foundation/core/Exception.h"

#include <QScopeGuard>

#include <algorithm>

#define ZLIB_CONST
#include <zlib.h>

namespace velkora {

namespace {

constexpr int cInflateStep = 16 * 1024;

enum class tInflated { Whole, TooLarge };

/// Appends to the bytes until the stream ends, or answers TooLarge before they would pass the limit. Memory grows
/// as it always does, but never beyond the limit.
tInflated Inflate(QByteArrayView aCompressed, qsizetype aLimit, QByteArray& aBytes)
{
    z_stream lStream{.next_in = reinterpret_cast<const Bytef*>(aCompressed.data()),
                     .avail_in = static_cast<uInt>(aCompressed.size())};
    int lStatus = inflateInit(&lStream);
    // Covers the early return for TooLarge and the exception at the end as well.
    const auto lRelease = qScopeGuard([&] { inflateEnd(&lStream); });

    // Input that runs out before the end mark makes inflate answer Z_BUF_ERROR, which ends the
    // loop and counts as damage.
    while (lStatus == Z_OK) {
        char lStep[cInflateStep];
        lStream.next_out = reinterpret_cast<Bytef*>(lStep);
        lStream.avail_out = cInflateStep;
        lStatus = inflate(&lStream, Z_NO_FLUSH);
        const qsizetype lMade = cInflateStep - lStream.avail_out;
        const qsizetype lSize = aBytes.size() + lMade;
        if (lSize > aLimit)
            return tInflated::TooLarge;
        // Doubling keeps reallocations few, and the limit caps it: from a capacity of 48 KB with a
        // limit of 60 KB it grows to 60, not 96.
        if (lSize > aBytes.capacity())
            aBytes.reserve(std::min(aLimit, std::max(lSize, 2 * aBytes.capacity())));
        aBytes.append(lStep, lMade);
    }
    if (lStatus != Z_STREAM_END)
        Raise("The compressed data is damaged: %s", zError(lStatus));
    return tInflated::Whole;
}

} // namespace

QByteArray ZCompress(QByteArrayView aBytes)
{
    // The worst case, so compress2 cannot run out of room. It replaces lSize by the length really
    // used, to which the array is then cut.
    uLongf lSize = compressBound(aBytes.size());
    QByteArray lCompressed(static_cast<qsizetype>(lSize), Qt::Uninitialized);
    const int lStatus = compress2(reinterpret_cast<Bytef*>(lCompressed.data()), &lSize,
                                  reinterpret_cast<const Bytef*>(aBytes.data()), aBytes.size(), Z_BEST_COMPRESSION);
    if (lStatus != Z_OK)
        Raise("Cannot compress: %s", zError(lStatus));
    lCompressed.truncate(static_cast<qsizetype>(lSize));
    return lCompressed;
}

QByteArray ZDecompress(QByteArrayView aCompressed, qsizetype aLimit)
{
    QByteArray lBytes;
    if (Inflate(aCompressed, aLimit, lBytes) == tInflated::TooLarge)
        Raise("The compressed data inflates to more than %d MB", aLimit >> 20);
    return lBytes;
}

std::optional<QByteArray> ZDecompressExactly(QByteArrayView aCompressed, qsizetype aLength)
{
    // Turned down before any memory is taken: 10 compressed bytes give at most 10320, so a length
    // of 20000 stops here.
    if (aLength < 0 || aLength > cLargestInflationRatio * aCompressed.size())
        return std::nullopt;
    QByteArray lBytes;
    lBytes.reserve(aLength);
    if (Inflate(aCompressed, aLength, lBytes) == tInflated::TooLarge || lBytes.size() != aLength)
        return std::nullopt;
    return lBytes;
}

int OSStreamZCompress(tStream& aSource, tStream& aDestination)
{
    aSource.seek(0);
    return OSStreamWriteBytes(aDestination, ZCompress(aSource.readAll()));
}

bool OSStreamZDecompress(tStream& aSource, tStream& aDestination, std::int64_t aCount, qsizetype aLimit)
{
    QByteArray lCompressed;
    if (!OSStreamReadBytes(aSource, aCount, lCompressed))
        return false;
    // Nothing reaches the destination until the whole block has inflated, so damaged data leaves
    // it untouched. The source has moved past the block by then.
    const QByteArray lBytes = ZDecompress(lCompressed, aLimit);
    return OSStreamWriteBytes(aDestination, lBytes) == lBytes.size();
}

} // namespace velkora
