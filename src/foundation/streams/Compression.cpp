#include "foundation/streams/Compression.h"

#include "foundation/core/Exception.h"

#include <QScopeGuard>

#define ZLIB_CONST
#include <zlib.h>

namespace velkora {

namespace {

constexpr int cInflateStep = 16 * 1024;
/// Far above any block that the program writes. A small hostile file can inflate a thousandfold.
constexpr qsizetype cLargestInflatedSize = 512 * 1024 * 1024;

} // namespace

QByteArray ZCompress(QByteArrayView aBytes)
{
    uLongf lSize = compressBound(aBytes.size());
    QByteArray lCompressed(static_cast<qsizetype>(lSize), Qt::Uninitialized);
    const int lStatus = compress2(reinterpret_cast<Bytef*>(lCompressed.data()), &lSize,
                                  reinterpret_cast<const Bytef*>(aBytes.data()), aBytes.size(), Z_BEST_COMPRESSION);
    if (lStatus != Z_OK)
        Raise("Cannot compress: %s", zError(lStatus));
    lCompressed.truncate(static_cast<qsizetype>(lSize));
    return lCompressed;
}

QByteArray ZDecompress(QByteArrayView aCompressed)
{
    z_stream lStream{.next_in = reinterpret_cast<const Bytef*>(aCompressed.data()),
                     .avail_in = static_cast<uInt>(aCompressed.size())};
    int lStatus = inflateInit(&lStream);
    const auto lRelease = qScopeGuard([&] { inflateEnd(&lStream); });

    QByteArray lBytes;
    while (lStatus == Z_OK) {
        char lStep[cInflateStep];
        lStream.next_out = reinterpret_cast<Bytef*>(lStep);
        lStream.avail_out = cInflateStep;
        lStatus = inflate(&lStream, Z_NO_FLUSH);
        const qsizetype lMade = cInflateStep - lStream.avail_out;
        if (lBytes.size() + lMade > cLargestInflatedSize)
            Raise("The compressed data is too large");
        lBytes.append(lStep, lMade);
    }
    if (lStatus != Z_STREAM_END)
        Raise("The compressed data is damaged: %s", zError(lStatus));
    return lBytes;
}

int OSStreamZCompress(tStream& aSource, tStream& aDestination)
{
    aSource.seek(0);
    return OSStreamWriteBytes(aDestination, ZCompress(aSource.readAll()));
}

bool OSStreamZDecompress(tStream& aSource, tStream& aDestination, std::int64_t aCount)
{
    QByteArray lCompressed;
    if (!OSStreamReadBytes(aSource, aCount, lCompressed))
        return false;
    const QByteArray lBytes = ZDecompress(lCompressed);
    return OSStreamWriteBytes(aDestination, lBytes) == lBytes.size();
}

} // namespace velkora
