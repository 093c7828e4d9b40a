#pragma once

#include <QString>

#include <cstddef>

namespace velkora {

/// The base-two logarithm of the work that hashing takes. The default needs 32 MiB and about a tenth of a second.
constexpr int cDefaultPasswordCost = 15;

/// A salted scrypt hash as one ASCII text that names its own cost. No two calls give the same text.
QString HashPassword(const QString& aPassword, int aCost = cDefaultPasswordCost);

/// False also for a text that `HashPassword` cannot have made. The comparison takes constant time.
bool VerifyPassword(const QString& aPassword, const QString& aHash);

/// What hashing at the cost holds of memory while it runs, no more and no less: 32 MiB and 3 KiB at the default. 0
/// for a cost that is never hashed with.
std::size_t PasswordHashMemory(int aCost);
/// What verifying a password against the hash holds of memory while it runs, by the cost that it names; 0 for a text
/// that `VerifyPassword` refuses without hashing.
std::size_t PasswordHashMemory(const QString& aHash);

} // namespace velkora
