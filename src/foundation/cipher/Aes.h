#pragma once

#include "foundation/core/Exception.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace velkora {

class tAESError : public tException {
    using tException::tException;
};

/// Wraps data so that it cannot be read or edited as text: a short header, then AES-128 in ECB mode.
/// There is no initialisation vector and no checksum. The wrap hides; it must never be what protects a secret.
class tAESHandler {
public:
    using tKey = std::array<unsigned char, 16>;

    /// Takes exactly 32 hexadecimal digits. On false the key is zero from the first byte that could not be read.
    bool SetAESHexKey(const QString& aDigits);
    /// The key becomes the MD5 digest of the text.
    void SetKeyFromString(const QString& aText);
    const tKey& AESKey() const { return fAESKey; }

    /// The header counts the plain length in 28 bits: a wrap holds less than 256 MB.
    static constexpr qsizetype cLargestPlainLength = (qsizetype{1} << 28) - 1;
    /// The most that a file holding one wrap can take: the header, the filling, and what compression may add.
    static constexpr qsizetype cLargestWrapSize = cLargestPlainLength + (cLargestPlainLength >> 10) + 64;

    QByteArray EncodeAES(const QByteArray& aPlain, bool aCompress = false) const;
    /// Nothing when the header is foreign or the data does not have the length that the header states, which is
    /// found before the payload is deciphered where the payload is too short for it (or, compressed, could not
    /// inflate to it); compressed data is inflated no further than that length. Throws when the payload is not whole
    /// blocks or does not inflate. A wrong key on an uncompressed wrap just gives wrong bytes.
    std::optional<QByteArray> DecodeAES(const QByteArray& aWrapped) const;

    /// The bare cipher. A last partial block is filled with zeros.
    QByteArray EncryptBlocks(QByteArray aPlain) const;
    QByteArray DecryptBlocks(QByteArrayView aEnciphered) const;

private:
    tKey fAESKey{};
};

} // namespace velkora
