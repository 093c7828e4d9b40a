/*
 * Computes CRC-32 and MurmurHash3 values over byte arrays, texts and streams. The stream forms
 * read from the current position through ReadOrRaise, so a short stream ends in an exception and
 * not in the checksum of fewer bytes. The CRC goes block by block, each result seeding the next,
 * whereas the Murmur hash holds all its bytes in memory at once.
 */
#include "foundation/streams/Checksums.h"

#include "foundation/core/Exception.h"

#include <zlib.h>

#include <algorithm>
#include <bit>

namespace velkora {

namespace {

QByteArray ReadOrRaise(tStream& aStream, std::int64_t aCount)
{
    QByteArray lBytes;
    if (!OSStreamReadBytes(aStream, aCount, lBytes))
        Raise("Stream read error");
    return lBytes;
}

// The constants are those of the published hash.

constexpr std::uint32_t Scramble(std::uint32_t aBlock)
{
    return std::rotl(aBlock * 0xCC9E2D51U, 15) * 0x1B873593U;
}

constexpr std::uint32_t MixIn(std::uint32_t aHash, std::uint32_t aBlock)
{
    return std::rotl(aHash ^ Scramble(aBlock), 13) * 5 + 0xE6546B64U;
}

constexpr std::uint32_t Avalanche(std::uint32_t aHash)
{
    aHash = (aHash ^ aHash >> 16) * 0x85EBCA6BU;
    aHash = (aHash ^ aHash >> 13) * 0xC2B2AE35U;
    return aHash ^ aHash >> 16;
}

} // namespace

std::uint32_t Crc32(QByteArrayView aBytes, std::uint32_t aSoFar)
{
    // For a null pointer zlib answers its starting value.
    if (aBytes.isEmpty())
        return aSoFar;
    return static_cast<std::uint32_t>(crc32_z(aSoFar, reinterpret_cast<const Bytef*>(aBytes.data()), aBytes.size()));
}

std::uint32_t Crc32Stream(tStream& aStream, std::int64_t aCount, int aBlockSize)
{
    // At least 1, since a block of zero bytes would never lower aCount and the loop would not end.
    const std::int64_t lBlockSize = std::max(aBlockSize, 1);
    std::uint32_t lCrc = 0;
    for (; aCount > 0; aCount -= lBlockSize)
        lCrc = Crc32(ReadOrRaise(aStream, std::min(aCount, lBlockSize)), lCrc);
    return lCrc;
}

std::uint32_t StringCrc32(const QString& aText)
{
    if (aText.isEmpty())
        return 0;
    QByteArray lBytes(aText.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(aText.constData(), aText.size(), lBytes.data());
    return Crc32(lBytes);
}

std::uint32_t MurmurHash3_x86_32(QByteArrayView aBytes, std::uint32_t aSeed)
{
    constexpr qsizetype cBlockSize = sizeof(std::uint32_t);
    std::uint32_t lHash = aSeed;
    QByteArrayView lRest = aBytes;
    for (; lRest.size() >= cBlockSize; lRest = lRest.sliced(cBlockSize))
        lHash = MixIn(lHash, qFromLittleEndian<std::uint32_t>(lRest.data()));

    // Up to three leftover bytes are padded with zeros to a block. With none left the block is 0,
    // which Scramble keeps at 0, so the hash passes unchanged.
    char lTail[cBlockSize] = {};
    std::ranges::copy(lRest, lTail);
    lHash ^= Scramble(qFromLittleEndian<std::uint32_t>(lTail));
    // The length tells apart inputs that the zero padding makes alike, such as one zero byte and
    // two.
    return Avalanche(lHash ^ static_cast<std::uint32_t>(aBytes.size()));
}

std::uint32_t MurmurHash3Stream(tStream& aStream, std::int64_t aCount, std::uint32_t aSeed)
{
    return MurmurHash3_x86_32(ReadOrRaise(aStream, aCount), aSeed);
}

} // namespace velkora
