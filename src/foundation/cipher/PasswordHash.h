#pragma once

#include <QString>

namespace velkora {

/// The base-two logarithm of the work that hashing takes. The default needs 32 MiB and about a tenth of a second.
constexpr int cDefaultPasswordCost = 15;

/// A salted scrypt hash as one ASCII text that names its own cost. No two calls give the same text.
QString HashPassword(const QString& aPassword, int aCost = cDefaultPasswordCost);

/// False also for a text that `HashPassword` cannot have made. The comparison takes constant time.
bool VerifyPassword(const QString& aPassword, const QString& aHash);

} // namespace velkora
