/*
 * Wraps bytes in a header and AES-128 blocks, and unwraps them again. `EncodeAES` compresses on
 * request, fills up to whole blocks and enciphers; `DecodeAES` parses the header, checks the
 * lengths, deciphers, and then inflates or cuts off the filling. The header carries the plain
 * length because zero filling cannot be told from zeros in the data. Both directions use the
 * handler's current key, so it must be set alike before each.
 */
#include "foundation/cipher/Aes.h"

#include "foundation/streams/Compression.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

namespace velkora {
namespace {

constexpr qsizetype cBlockSize = 16;

// A header is the lead, the kind, a line feed, and the plain length in groups of seven bits, lowest first.
constexpr QByteArrayView cLead = "$VEL\x01";
constexpr QByteArrayView cPlainKind = "aesp\n";
constexpr QByteArrayView cCompressedKind = "aesz\n";
constexpr int cGroupBits = 7;
constexpr int cGroupMask = 0x7F;
constexpr int cMoreGroups = 0x80;
// Four groups of seven bits make the 28 bits behind `cLargestPlainLength`. Callers must keep
// within that, as `ParseWrap` reads no fifth group.
constexpr int cMostGroups = 4;

struct tWrap {
    bool Compressed = false;
    qsizetype PlainLength = 0;
    QByteArrayView Payload;
};

QByteArray WrapHeader(bool aCompressed, qsizetype aPlainLength)
{
    QByteArray lHeader = cLead.toByteArray().append(aCompressed ? cCompressedKind : cPlainKind);
    // A length of 300 is written as 0xAC 0x02: the low seven bits are 44, marked with 0x80 because
    // more follows, and 300 >> 7 is 2. A length of 0 still takes one byte.
    for (; aPlainLength > cGroupMask; aPlainLength >>= cGroupBits)
        lHeader += static_cast<char>((aPlainLength & cGroupMask) | cMoreGroups);
    return lHeader += static_cast<char>(aPlainLength);
}

std::optional<tWrap> ParseWrap(QByteArrayView aBytes)
{
    // Moves past the expected bytes only when they are there, so another kind can be tried at the
    // same place.
    const auto lTake = [&](QByteArrayView aExpected) {
        const bool lFound = aBytes.startsWith(aExpected);
        if (lFound)
            aBytes = aBytes.sliced(aExpected.size());
        return lFound;
    };
    if (!lTake(cLead))
        return std::nullopt;
    tWrap lWrap{.Compressed = lTake(cCompressedKind)};
    if (!lWrap.Compressed && !lTake(cPlainKind))
        return std::nullopt;

    for (int lGroup = 0; lGroup < cMostGroups && lGroup < aBytes.size(); ++lGroup) {
        // 0xAC 0x02 gives 44 | (2 << 7) = 300.
        lWrap.PlainLength |= (aBytes[lGroup] & cGroupMask) << (lGroup * cGroupBits);
        if (!(aBytes[lGroup] & cMoreGroups)) {
            // The payload is a view into the caller's bytes and must not outlive them.
            lWrap.Payload = aBytes.sliced(lGroup + 1);
            return lWrap;
        }
    }
    return std::nullopt;
}

// 0 stays 0, 1 and 16 give 16, and 17 gives 32.
qsizetype WholeBlocks(qsizetype aLength)
{
    return (aLength + cBlockSize - 1) / cBlockSize * cBlockSize;
}

enum class tDirection { Decrypt, Encrypt };

// The blocks are worked on in place, in the function's own copy. The length must be a multiple of
// 16: with padding off, OpenSSL neither adds a block nor completes a partial one, which the check
// of `lDone` would catch.
QByteArray RunCipher(QByteArray aBlocks, const tAESHandler::tKey& aKey, tDirection aDirection)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> lContext(EVP_CIPHER_CTX_new(),
                                                                                   EVP_CIPHER_CTX_free);
    auto* lData = reinterpret_cast<unsigned char*>(aBlocks.data());
    const int lEncrypt = aDirection == tDirection::Encrypt;
    int lDone = 0;
    const bool lSucceeded = lContext
                            && EVP_CipherInit_ex(&*lContext, EVP_aes_128_ecb(), nullptr, aKey.data(), nullptr, lEncrypt)
                            && EVP_CIPHER_CTX_set_padding(&*lContext, 0)
                            && EVP_CipherUpdate(&*lContext, lData, &lDone, lData, static_cast<int>(aBlocks.size()));
    if (!lSucceeded || lDone != aBlocks.size())
        throw tAESError("The cipher failed");
    return aBlocks;
}

} // namespace

bool tAESHandler::SetAESHexKey(const QString& aDigits)
{
    fAESKey = {};
    if (std::cmp_not_equal(aDigits.size(), 2 * fAESKey.size()))
        return false;
    for (qsizetype lIndex = 0; unsigned char& lByte : fAESKey) {
        const QByteArray lPair = aDigits.mid(2 * lIndex++, 2).toLatin1();
        // Checked first because `fromHex` skips invalid characters instead of reporting them.
        if (!std::ranges::all_of(lPair, [](unsigned char aDigit) { return std::isxdigit(aDigit); }))
            return false;
        lByte = static_cast<unsigned char>(QByteArray::fromHex(lPair).front());
    }
    return true;
}

void tAESHandler::SetKeyFromString(const QString& aText)
{
    // An MD5 digest has 16 bytes, exactly the size of the key.
    std::ranges::copy(QCryptographicHash::hash(aText.toUtf8(), QCryptographicHash::Md5), fAESKey.begin());
}

QByteArray tAESHandler::EncodeAES(const QByteArray& aPlain, bool aCompress) const
{
    // The header states the length before compression, which `DecodeAES` needs as the limit for
    // inflating.
    return WrapHeader(aCompress, aPlain.size()) + EncryptBlocks(aCompress ? ZCompress(aPlain) : aPlain);
}

std::optional<QByteArray> tAESHandler::DecodeAES(const QByteArray& aWrapped) const
{
    const std::optional<tWrap> lWrap = ParseWrap(aWrapped);
    if (!lWrap)
        return std::nullopt;
    if (lWrap->Payload.size() % cBlockSize != 0)
        throw tAESError("Invalid buffer size for decryption");
    // A length that the payload cannot hold is refused before anything is deciphered or inflated.
    if (lWrap->Compressed) {
        if (lWrap->PlainLength > cLargestInflationRatio * lWrap->Payload.size())
            return std::nullopt;
        // The deciphered data still ends in its zero filling here, since the header does not give
        // the compressed length.
        return ZDecompressExactly(DecryptBlocks(lWrap->Payload), lWrap->PlainLength);
    }
    // A whole block of filling is accepted too.
    const qsizetype lFilling = lWrap->Payload.size() - lWrap->PlainLength;
    // A plain length of 20 in a payload of 32 leaves 12 bytes of filling and passes; a length of
    // 15 would leave 17 and is refused.
    if (lFilling < 0 || lFilling > cBlockSize)
        return std::nullopt;
    return DecryptBlocks(lWrap->Payload).left(lWrap->PlainLength);
}

QByteArray tAESHandler::EncryptBlocks(QByteArray aPlain) const
{
    // Adds 0 to 15 zeros. `DecryptBlocks` returns them with the data, so users of the bare cipher
    // must keep the real length themselves.
    aPlain.append(WholeBlocks(aPlain.size()) - aPlain.size(), '\0');
    return RunCipher(std::move(aPlain), fAESKey, tDirection::Encrypt);
}

QByteArray tAESHandler::DecryptBlocks(QByteArrayView aEnciphered) const
{
    if (aEnciphered.size() % cBlockSize != 0)
        throw tAESError("Invalid buffer size for decryption");
    return RunCipher(aEnciphered.toByteArray(), fAESKey, tDirection::Decrypt);
}

} // namespace velkora
