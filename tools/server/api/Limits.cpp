#include "server/api/Limits.h"

namespace velkora::server {

void RequireWithinQuota(const tCall& aCall, const tQuota& aQuota, const QString& aRowsAndBytes)
{
    auto lRow = aCall.Store.Query(aRowsAndBytes, aCall.Caller.ID);
    lRow.NextRow();
    if (lRow.ColumnInt64(0) > aQuota.Rows || lRow.ColumnInt64(1) > aQuota.Bytes)
        throw tRefusal{tErrorCode::BadRequest, QString("The %1 of %2 would pass a user's limit of %3 %1 or %4 MiB")
                                                   .arg(aQuota.What, aCall.Caller.Name)
                                                   .arg(aQuota.Rows)
                                                   .arg(aQuota.Bytes >> 20)};
}

} // namespace velkora::server
