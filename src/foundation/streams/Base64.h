#pragma once

#include "foundation/streams/Stream.h"

namespace velkora {

/// In lines of 76 characters, parted by CR LF.
QString BytesToBase64(const QByteArray& aBytes);
/// The whole stream, from its start.
QString StreamToBase64(tStream& aStream);
/// The text's UTF-8 bytes.
QString StringToBase64(const QString& aText);

/// Passes over white space. Any other foreign character gives an internal warning and no bytes.
QByteArray Base64ToBytes(const QString& aBase64);
QString Base64ToString(const QString& aBase64);
/// Writes at the stream's position.
void Base64ToStream(const QString& aBase64, tStream& aStream);

struct tEncoder {
    /// A number in radix 64, with digits that are safe in an address; empty for 0.
    static QString Encode64(std::uint64_t aValue);
};

} // namespace velkora
