#pragma once

#include "foundation/streams/Stream.h"

#include <optional>

namespace velkora {

/// A bare zlib stream at the best compression, without a length prefix.
QByteArray ZCompress(QByteArrayView aBytes);
/// The most that a block inflates to when its reader knows no smaller bound: as much as a course, a wrap or an entry of
/// an archive holds. A small hostile file can inflate a thousandfold.
inline constexpr qsizetype cLargestInflatedSize = qsizetype{1} << 28;

/// Ignores what follows the end of the zlib stream. Throws when that is damaged or cut short, and stops with an
/// exception before it holds more than the limit.
QByteArray ZDecompress(QByteArrayView aCompressed, qsizetype aLimit = cLargestInflatedSize);
/// Inflates a block whose plain length is known, taking memory for that length at once: nothing when the block
/// inflates to more or to less. Throws when it is damaged.
std::optional<QByteArray> ZDecompressExactly(QByteArrayView aCompressed, qsizetype aLength);
/// Deflate makes no more than this many bytes of one: a plain length above it is a lie of the header.
inline constexpr qsizetype cLargestInflationRatio = 1032;

/// Compresses all of the source, from its start, to the destination's position. Answers the bytes written.
int OSStreamZCompress(tStream& aSource, tStream& aDestination);
/// Inflates the next `aCount` bytes of the source to the destination's position. False when they are not all there;
/// throws like `ZDecompress`.
bool OSStreamZDecompress(tStream& aSource, tStream& aDestination, std::int64_t aCount,
                         qsizetype aLimit = cLargestInflatedSize);

} // namespace velkora
