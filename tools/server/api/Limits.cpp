/*
 * Checks a quota by running the given query for one owner's id and throwing a refusal if the
 * result is too large; the two public functions differ in whether that owner is the caller or the
 * account.
 */
#include "server/api/Limits.h"

namespace velkora::server {

namespace {

/// Names the owner, and whose limit it is.
void RequireWithin(const tCall& aCall, const tQuota& aQuota, const QString& aRowsAndBytes, std::int64_t aOwner,
                   const QString& aOwnerName, const QString& aWhose)
{
    auto lRow = aCall.Store.Query(aRowsAndBytes, aOwner);
    lRow.NextRow();
    // The query must give the rows first and the bytes second. Reaching a limit is allowed: with 8
    // << 20, 8,388,608 bytes pass and one more is refused.
    if (lRow.ColumnInt64(0) > aQuota.Rows || lRow.ColumnInt64(1) > aQuota.Bytes)
        throw tRefusal{tErrorCode::BadRequest, QString("The %1 of %2 would pass %3 limit of %4 %1 or %5 MiB")
                                                   .arg(aQuota.What, aOwnerName, aWhose)
                                                   .arg(aQuota.Rows)
                                                   .arg(aQuota.Bytes >> 20)};
}

} // namespace

void RequireWithinQuota(const tCall& aCall, const tQuota& aQuota, const QString& aRowsAndBytes)
{
    RequireWithin(aCall, aQuota, aRowsAndBytes, aCall.Caller.ID, aCall.Caller.Name, "a user's");
}

void RequireWithinAccountQuota(const tCall& aCall, const tQuota& aQuota, const QString& aRowsAndBytes)
{
    RequireWithin(aCall, aQuota, aRowsAndBytes, aCall.Account, "the account", "its");
}

} // namespace velkora::server
