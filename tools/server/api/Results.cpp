#include "server/api/Commands.h"
#include "server/api/Limits.h"

#include "foundation/core/Lists.h"

namespace velkora::server {
namespace {

constexpr int cMostUsersPerRequest = 30;
/// A reply of results ends early once it holds about this much, so that it stays within the largest reply.
constexpr std::int64_t cResultsPerReply = 24 << 20;
/// What a result costs in a reply beyond its data.
constexpr std::int64_t cResultTags = 200;
/// The program asks again from a minute before the time of its last reply.
constexpr std::int64_t cServerTimeOverlap = 60'000;

struct tWanted {
    QString Username;
    std::int64_t Since = 0;
};

/// Each user once, from the earliest time asked for.
std::vector<tWanted> WantedIn(const tCall& aCall)
{
    std::vector<tWanted> lWanted;
    for (const pugi::xml_node lNode : aCall.Request.children("results")) {
        const tWanted lNew{RequiredText(lNode, "username"), OptionalNumber(lNode, "servertime").value_or(0)};
        const auto lSame = std::ranges::find_if(lWanted, [&](const tWanted& aOther) {
            return aOther.Username.compare(lNew.Username, Qt::CaseInsensitive) == 0;
        });
        if (lSame != lWanted.end())
            lSame->Since = std::min(lSame->Since, lNew.Since);
        else if (std::ssize(lWanted) < cMostUsersPerRequest)
            lWanted.push_back(lNew);
        else
            throw tRefusal{tErrorCode::BadRequest, "Too many users in one request"};
    }
    return lWanted;
}

/// The first time of change that no longer fits into the reply, whose results are then left for the next request.
/// The results of one time, which one request stored, are never parted.
std::optional<std::int64_t> FirstTimeLeftOut(const tCall& aCall, std::int64_t aUserID, std::int64_t aSince,
                                             std::int64_t& aReplySize)
{
    auto lTimes = aCall.Store.Query("SELECT changed, count(*), sum(length(data)) FROM results "
                                    "WHERE user = ? AND changed > ? GROUP BY changed ORDER BY changed",
                                    aUserID, aSince);
    while (lTimes.NextRow()) {
        const std::int64_t lSize = lTimes.ColumnInt64(1) * cResultTags + EncodedSize(lTimes.ColumnInt64(2));
        if (aReplySize > 0 && aReplySize + lSize > cResultsPerReply)
            return lTimes.ColumnInt64(0);
        aReplySize += lSize;
    }
    return std::nullopt;
}

/// Answers whether it wrote any result.
bool WriteResultsOf(const tCall& aCall, std::int64_t aUserID, std::int64_t aSince, std::int64_t aUntil,
                    pugi::xml_node aResults)
{
    auto lRow = aCall.Store.Query("SELECT version, localtime, assigned, data, active FROM results "
                                  "WHERE user = ? AND changed > ? AND changed < ? ORDER BY changed, localtime",
                                  aUserID, aSince, aUntil);
    bool lIsAny = false;
    while (lRow.NextRow()) {
        const pugi::xml_node lResult = aResults.append_child("result");
        SetAttribute(lResult, "version", lRow.ColumnText(0));
        AddNumber(lResult, "localtime", lRow.ColumnInt64(1));
        AddText(lResult, "assignedcourseresult", lRow.ColumnInt(2) ? "true" : "false");
        AddBytes(lResult, "data", lRow.ColumnBlob(3));
        AddText(lResult, "state", lRow.ColumnInt(4) ? "active" : "inactive");
        lIsAny = true;
    }
    return lIsAny;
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
    RequireWithinQuota(aCall, cResultQuota,
                       "SELECT count(*), coalesce(sum(length(data)), 0) FROM results WHERE user = ?");
}

/// A reply that would grow too large ends early. Its time then tells the program, which asks again from a minute
/// before it, to go on with the first results that were left out; the users after them come with an empty list, which
/// the program passes over.
void GetResults(const tCall& aCall)
{
    std::int64_t lReplySize = 0;
    bool lIsFull = false;
    for (const tWanted& lWanted : WantedIn(aCall)) {
        pugi::xml_node lResults = aCall.Reply.append_child("results");
        AddText(lResults, "username", lWanted.Username);
        const std::int64_t lUserID = aCall.ReachUser(lWanted.Username).ID;
        if (lIsFull)
            continue;
        const auto lLeftOut = FirstTimeLeftOut(aCall, lUserID, lWanted.Since, lReplySize);
        const bool lIsAny = WriteResultsOf(aCall, lUserID, lWanted.Since, lLeftOut.value_or(aCall.Time + 1), lResults);
        lIsFull = lLeftOut.has_value();
        if (lIsFull && lIsAny)
            aCall.Reply.attribute("datetime") =
                QString::number(std::min(aCall.Time, *lLeftOut - 1 + cServerTimeOverlap)).toUtf8().constData();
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
