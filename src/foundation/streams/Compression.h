#pragma once

#include "foundation/streams/Stream.h"

namespace velkora {

/// A bare zlib stream at the best compression, without a length prefix.
QByteArray ZCompress(QByteArrayView aBytes);
/// Ignores what follows the end of the zlib stream. Throws when that is damaged, cut short or absurdly large.
QByteArray ZDecompress(QByteArrayView aCompressed);

/// Compresses all of the source, from its start, to the destination's position. Answers the bytes written.
int OSStreamZCompress(tStream& aSource, tStream& aDestination);
/// Inflates the next `aCount` bytes of the source to the destination's position. False when they are not all there;
/// throws like `ZDecompress`.
bool OSStreamZDecompress(tStream& aSource, tStream& aDestination, std::int64_t aCount);

} // namespace velkora
