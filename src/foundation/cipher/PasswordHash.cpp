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
constexpr std::size_t cBlockFactor = 8;
constexpr std::size_t cParallelRuns = 1;
// Stored hashes name their cost, so a doctored file could otherwise ask for any amount of memory.
constexpr int cHighestCost = 17;

enum { cSchemeField, cCostField, cSaltField, cDigestField, cFieldCount };

unsigned char* Bytes(QByteArray& aArray)
{
    return reinterpret_cast<unsigned char*>(aArray.data());
}

/// The hash is let take just the memory that its cost needs, so that what is charged for it is what it takes.
std::optional<QByteArray> Digest(const QString& aPassword, QByteArray aSalt, int aCost)
{
    const QByteArray lPassword = aPassword.toUtf8();
    QByteArray lDigest(cDigestSize, '\0');
    const std::size_t lMemory = PasswordHashMemory(aCost);
    const bool lSucceeded =
        lMemory > 0
        && EVP_PBE_scrypt(lPassword.data(), lPassword.size(), Bytes(aSalt), aSalt.size(), 1U << aCost, cBlockFactor,
                          cParallelRuns, lMemory, Bytes(lDigest), lDigest.size());
    return lSucceeded ? std::optional(lDigest) : std::nullopt;
}

/// The cost that a stored hash names, where it is one that `HashPassword` can have made.
int CostOf(const QStringList& aFields)
{
    return aFields.size() == cFieldCount && aFields[cSchemeField] == cScheme ? aFields[cCostField].toInt() : 0;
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
    const QStringList lFields = aHash.split('$');
    const int lCost = CostOf(lFields);
    if (lCost == 0)
        return false;

    const QByteArray lStored = QByteArray::fromHex(lFields[cDigestField].toLatin1());
    const QByteArray lSalt = QByteArray::fromHex(lFields[cSaltField].toLatin1());
    const auto lDigest = Digest(aPassword, lSalt, lCost);
    return lDigest && lStored.size() == cDigestSize && CRYPTO_memcmp(lDigest->data(), lStored.data(), cDigestSize) == 0;
}

std::size_t PasswordHashMemory(int aCost)
{
    // The blocks of the parallel runs and the table of 2^cost blocks with two more for the mixing.
    constexpr std::size_t cBlock = 128 * cBlockFactor;
    return aCost > 0 && aCost <= cHighestCost ? cBlock * ((std::size_t{1} << aCost) + 2 + cParallelRuns) : 0;
}

std::size_t PasswordHashMemory(const QString& aHash)
{
    return PasswordHashMemory(CostOf(aHash.split('$')));
}

} // namespace velkora
