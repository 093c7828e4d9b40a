#pragma once

#include "foundation/streams/Stream.h"

namespace velkora {

inline constexpr int cChecksumBlockSize = 64 * 1024;

/// The CRC-32 of IEEE 802.3. Pass the result for the bytes so far to carry it on over more.
std::uint32_t Crc32(QByteArrayView aBytes, std::uint32_t aSoFar = 0);
/// Over the next `aCount` bytes, read in blocks. Throws when the stream ends before.
std::uint32_t Crc32Stream(tStream& aStream, std::int64_t aCount, int aBlockSize = cChecksumBlockSize);
/// Over the text's UTF-16 little-endian bytes.
std::uint32_t StringCrc32(const QString& aText);

std::uint32_t MurmurHash3_x86_32(QByteArrayView aBytes, std::uint32_t aSeed);
/// Over the next `aCount` bytes. Throws when the stream ends before.
std::uint32_t MurmurHash3Stream(tStream& aStream, std::int64_t aCount, std::uint32_t aSeed);

} // namespace velkora
