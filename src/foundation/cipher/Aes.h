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

    QByteArray EncodeAES(const QByteArray& aPlain, bool aCompress = false) const;
    /// Nothing when the header is foreign or the data does not have the length that the header states. Throws when the
    /// payload is not whole blocks or does not inflate. A wrong key on an uncompressed wrap just gives wrong bytes.
    std::optional<QByteArray> DecodeAES(const QByteArray& aWrapped) const;

    /// The bare cipher. A last partial block is filled with zeros.
    QByteArray EncryptBlocks(QByteArray aPlain) const;
    QByteArray DecryptBlocks(const QByteArray& aEnciphered) const;

private:
    tKey fAESKey{};
};

} // namespace velkora
