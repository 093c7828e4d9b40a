#include "server/api/Commands.h"

#include "foundation/core/Lists.h"

namespace velkora::server {
namespace {

constexpr int cMostUsersPerRequest = 30;

void WriteResultsOf(const tCall& aCall, const QString& aUsername, std::int64_t aSince)
{
    pugi::xml_node lResults = aCall.Reply.append_child("results");
    AddText(lResults, "username", aUsername);
    auto lRow = aCall.Store.Query("SELECT version, localtime, assigned, data, active FROM results "
                                  "WHERE user = ? AND changed > ? ORDER BY localtime",
                                  aCall.ReachUser(aUsername).ID, aSince);
    while (lRow.NextRow()) {
        const pugi::xml_node lResult = lResults.append_child("result");
        SetAttribute(lResult, "version", lRow.ColumnText(0));
        AddNumber(lResult, "localtime", lRow.ColumnInt64(1));
        AddText(lResult, "assignedcourseresult", lRow.ColumnInt(2) ? "true" : "false");
        AddBytes(lResult, "data", lRow.ColumnBlob(3));
        AddText(lResult, "state", lRow.ColumnInt(4) ? "active" : "inactive");
    }
}

} // namespace

void PostResults(const tCall& aCall)
{
    for (const pugi::xml_node lResult : RequiredChild(aCall.Request, "results").children("result")) {
        const QString lVersion = lResult.attribute("version").as_string("1.0");
        const std::int64_t lLocalTime = RequiredNumber(lResult, "localtime");
        if (!IsAnyOf(lVersion, "1.0", "2.0", "2.1") || lLocalTime == 0)
            throw tRefusal{tErrorCode::BadRequest, "A result has no time, or an unknown version"};
        aCall.Store.Run("INSERT OR IGNORE INTO results (user, localtime, version, assigned, data, changed) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        aCall.Caller.ID, lLocalTime, lVersion, TextOf(lResult, "assignedcourseresult") == "true",
                        RequiredBytes(lResult, "data"), aCall.Time);
    }
}

void GetResults(const tCall& aCall)
{
    int lUserCount = 0;
    for (const pugi::xml_node lWanted : aCall.Request.children("results")) {
        if (++lUserCount > cMostUsersPerRequest)
            throw tRefusal{tErrorCode::BadRequest, "Too many users in one request"};
        WriteResultsOf(aCall, RequiredText(lWanted, "username"), OptionalNumber(lWanted, "servertime").value_or(0));
    }
}

/// The rows stay, so that every installation learns of the deletion.
void DeleteResults(const tCall& aCall)
{
    const pugi::xml_node lResults = RequiredChild(aCall.Request, "results");
    aCall.Store.Run("UPDATE results SET active = 0, changed = ? "
                    "WHERE user = ? AND active AND localtime <= ? AND (? OR NOT assigned)",
                    aCall.Time, aCall.ReachUser(RequiredText(lResults, "username")).ID,
                    RequiredNumber(lResults, "localtimeto"),
                    TextOf(lResults, "includeassignedcourseresults") == "true");
}

} // namespace velkora::server
