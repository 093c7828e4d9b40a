#include "foundation/cipher/PasswordHash.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace velkora {
namespace {

constexpr QLatin1StringView cScheme("scrypt");
constexpr int cSaltSize = 16;
constexpr int cDigestSize = 32;
constexpr int cBlockFactor = 8;
constexpr int cParallelRuns = 1;
// Stored hashes name their cost, so a doctored file could otherwise ask for any amount of memory.
constexpr int cHighestCost = 17;
constexpr std::uint64_t cMostMemory = 256 << 20;

unsigned char* Bytes(QByteArray& aArray)
{
    return reinterpret_cast<unsigned char*>(aArray.data());
}

std::optional<QByteArray> Digest(const QString& aPassword, QByteArray aSalt, int aCost)
{
    const QByteArray lPassword = aPassword.toUtf8();
    QByteArray lDigest(cDigestSize, '\0');
    const bool lSucceeded =
        aCost > 0 && aCost <= cHighestCost
        && EVP_PBE_scrypt(lPassword.data(), lPassword.size(), Bytes(aSalt), aSalt.size(), 1U << aCost, cBlockFactor,
                          cParallelRuns, cMostMemory, Bytes(lDigest), lDigest.size());
    return lSucceeded ? std::optional(lDigest) : std::nullopt;
}

} // namespace

QString HashPassword(const QString& aPassword, int aCost)
{
    QByteArray lSalt(cSaltSize, '\0');
    const auto lDigest = RAND_bytes(Bytes(lSalt), cSaltSize) == 1 ? Digest(aPassword, lSalt, aCost) : std::nullopt;
    if (!lDigest)
        throw std::runtime_error("The password could not be hashed");
    return QStringList{cScheme, QString::number(aCost), lSalt.toHex(), lDigest->toHex()}.join('$');
}

bool VerifyPassword(const QString& aPassword, const QString& aHash)
{
    enum { cSchemeField, cCostField, cSaltField, cDigestField, cFieldCount };
    const QStringList lFields = aHash.split('$');
    if (lFields.size() != cFieldCount || lFields[cSchemeField] != cScheme)
        return false;

    const QByteArray lStored = QByteArray::fromHex(lFields[cDigestField].toLatin1());
    const QByteArray lSalt = QByteArray::fromHex(lFields[cSaltField].toLatin1());
    const auto lDigest = Digest(aPassword, lSalt, lFields[cCostField].toInt());
    return lDigest && lStored.size() == cDigestSize && CRYPTO_memcmp(lDigest->data(), lStored.data(), cDigestSize) == 0;
}

} // namespace velkora
