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
/// The results that one request stores share a time of change, which a reply never parts, as long as they fill this
/// much of a reply; the next take a time of their own. So one student's large upload never fills a reply alone.
constexpr std::int64_t cLargestTime = 4 << 20;
/// The program asks again from a minute before the time of its last reply.
constexpr std::int64_t cServerTimeOverlap = 60'000;

struct tWanted {
    QString Username;
    std::int64_t Since = 0;
    std::int64_t UserID = 0;
    /// Each time of change after `Since`, in order, with what its results take in a reply.
    std::vector<std::pair<std::int64_t, std::int64_t>> Times;
    std::int64_t Size = 0;
    /// The first time of change whose results are left for the next request.
    std::optional<std::int64_t> LeftOut;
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

void MeasureResultsOf(const tCall& aCall, tWanted& aWanted)
{
    aWanted.UserID = aCall.ReachUser(aWanted.Username).ID;
    auto lTimes = aCall.Store.Query("SELECT changed, count(*), sum(length(data)) FROM results "
                                    "WHERE user = ? AND changed > ? GROUP BY changed ORDER BY changed",
                                    aWanted.UserID, aWanted.Since);
    while (lTimes.NextRow()) {
        const std::int64_t lSize = lTimes.ColumnInt64(1) * cResultTags + EncodedSize(lTimes.ColumnInt64(2));
        aWanted.Times.emplace_back(lTimes.ColumnInt64(0), lSize);
        aWanted.Size += lSize;
    }
}

/// Those who have least to get come first, so that one who stored much does not crowd out the others. The results of
/// one time are never parted, and the first always comes, however large.
void LeaveOutWhatDoesNotFit(std::vector<tWanted>& aWanted)
{
    std::vector<tWanted*> lBySize;
    for (tWanted& lWanted : aWanted)
        lBySize.push_back(&lWanted);
    std::ranges::stable_sort(lBySize, {}, [](const tWanted* aUser) { return aUser->Size; });
    std::int64_t lReplySize = 0;
    for (tWanted* lWanted : lBySize) {
        for (const auto& [lTime, lSize] : lWanted->Times) {
            if (lReplySize > 0 && lReplySize + lSize > cResultsPerReply) {
                lWanted->LeftOut = lTime;
                break;
            }
            lReplySize += lSize;
        }
    }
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
    std::optional<std::int64_t> lTime;
    std::int64_t lTimeSize = 0;
    for (const pugi::xml_node lResult : RequiredChild(aCall.Request, "results").children("result")) {
        const QString lVersion = lResult.attribute("version").as_string("1.0");
        const std::int64_t lLocalTime = RequiredNumber(lResult, "localtime");
        if (!IsAnyOf(lVersion, "1.0", "2.0", "2.1") || lLocalTime == 0)
            throw tRefusal{tErrorCode::BadRequest, "A result has no time, or an unknown version"};
        const QByteArray lData = RequiredBytes(lResult, "data");
        const std::int64_t lSize = cResultTags + EncodedSize(lData.size());
        if (!lTime)
            lTime = aCall.ChangeTime();
        else if (lTimeSize + lSize > cLargestTime) {
            lTime = aCall.Store.ChangeTime();
            lTimeSize = 0;
        }
        lTimeSize += lSize;
        aCall.Store.Run("INSERT OR IGNORE INTO results (user, localtime, version, assigned, data, changed) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        aCall.Caller.ID, lLocalTime, lVersion, TextOf(lResult, "assignedcourseresult") == "true", lData,
                        *lTime);
    }
    RequireWithinQuota(aCall, cResultQuota,
                       "SELECT count(*), coalesce(sum(length(data)), 0) FROM results WHERE user = ?");
}

/// A reply that would grow too large leaves results out. Its time then tells the program, which asks again from a
/// minute before it, to go on with the first results that were left out; a user of whom none came gets an empty list,
/// which the program passes over.
void GetResults(const tCall& aCall)
{
    std::vector<tWanted> lWanted = WantedIn(aCall);
    for (tWanted& lUser : lWanted)
        MeasureResultsOf(aCall, lUser);
    LeaveOutWhatDoesNotFit(lWanted);
    std::optional<std::int64_t> lFirstLeftOut;
    for (const tWanted& lUser : lWanted) {
        const pugi::xml_node lResults = aCall.Reply.append_child("results");
        AddText(lResults, "username", lUser.Username);
        if (WriteResultsOf(aCall, lUser.UserID, lUser.Since, lUser.LeftOut.value_or(aCall.ReadingTime + 1), lResults)
            && lUser.LeftOut)
            lFirstLeftOut = std::min(*lUser.LeftOut, lFirstLeftOut.value_or(*lUser.LeftOut));
    }
    if (lFirstLeftOut)
        aCall.EarlyEndTime = std::min(aCall.ReadingTime, *lFirstLeftOut - 1 + cServerTimeOverlap);
}

/// The rows stay, so that every installation learns of the deletion.
void DeleteResults(const tCall& aCall)
{
    const pugi::xml_node lResults = RequiredChild(aCall.Request, "results");
    aCall.Store.Run("UPDATE results SET active = 0, changed = ? "
                    "WHERE user = ? AND active AND localtime <= ? AND (? OR NOT assigned)",
                    aCall.ChangeTime(), aCall.ReachUser(RequiredText(lResults, "username")).ID,
                    RequiredNumber(lResults, "localtimeto"),
                    TextOf(lResults, "includeassignedcourseresults") == "true");
}

} // namespace velkora::server
