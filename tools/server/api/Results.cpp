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
/// The results that one request stores share a time of change as long as they fill this much of a reply; the next
/// take a time of their own.
constexpr std::int64_t cLargestTime = 4 << 20;

/// A user's results after a position and up to another, in the order that replies send them.
constexpr char cBetween[] = "user = ?1 AND (changed, localtime) > (?2, ?3) AND (changed, localtime) <= (?4, ?5)";

std::int64_t SizeInReply(std::int64_t aResults, std::int64_t aBytes)
{
    // Each result's Base64 may end in a partial line of its own.
    return aResults * (cResultTags + 6) + EncodedSize(aBytes);
}

struct tWanted {
    QString Username;
    std::int64_t Since = 0;
    std::int64_t UserID = 0;
    /// Where the reader stands, and where the reply leaves it.
    tResultPosition From;
    tResultPosition To;
    std::int64_t Size = 0;
    /// The time of the first result that is left for the next request.
    std::optional<std::int64_t> LeftOut;
    /// Whether the reply holds any of the user's results.
    bool IsAny = false;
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
    aWanted.From = aCall.Deliveries->Where(aCall.Caller.ID, aWanted.UserID, aWanted.Since);
    aWanted.To = {aCall.ReadingTime};
    auto lRow = aCall.Store.Query(
        QString("SELECT count(*), coalesce(sum(length(data)), 0) FROM results WHERE ") + cBetween, aWanted.UserID,
        aWanted.From.Time, aWanted.From.LocalTime, aWanted.To.Time, aWanted.To.LocalTime);
    lRow.NextRow();
    aWanted.Size = SizeInReply(lRow.ColumnInt64(0), lRow.ColumnInt64(1));
}

/// Takes the user's results in order while they fit; answers what the reply then holds.
std::int64_t FillWith(const tCall& aCall, tWanted& aWanted, std::int64_t aReplySize)
{
    auto lRow = aCall.Store.Query(QString("SELECT changed, localtime, length(data) FROM results WHERE ") + cBetween
                                      + " ORDER BY changed, localtime",
                                  aWanted.UserID, aWanted.From.Time, aWanted.From.LocalTime, aWanted.To.Time,
                                  aWanted.To.LocalTime);
    tResultPosition lReached = aWanted.From;
    while (lRow.NextRow()) {
        const std::int64_t lSize = SizeInReply(1, lRow.ColumnInt64(2));
        if (aReplySize > 0 && aReplySize + lSize > cResultsPerReply) {
            aWanted.LeftOut = lRow.ColumnInt64(0);
            break;
        }
        aReplySize += lSize;
        lReached = {lRow.ColumnInt64(0), lRow.ColumnInt64(1)};
    }
    aWanted.To = lReached;
    return aReplySize;
}

/// Those who have least to get come first, so that one who stored much does not crowd out the others. The reply may
/// end within the results of one time of change; the first result always comes.
void LeaveOutWhatDoesNotFit(const tCall& aCall, std::vector<tWanted>& aWanted)
{
    std::vector<tWanted*> lBySize;
    for (tWanted& lWanted : aWanted)
        lBySize.push_back(&lWanted);
    std::ranges::stable_sort(lBySize, {}, [](const tWanted* aUser) { return aUser->Size; });
    std::int64_t lReplySize = 0;
    for (tWanted* lWanted : lBySize) {
        if (lReplySize + lWanted->Size <= cResultsPerReply)
            lReplySize += lWanted->Size;
        else
            lReplySize = FillWith(aCall, *lWanted, lReplySize);
    }
}

void WriteResultsOf(const tCall& aCall, tWanted& aWanted, pugi::xml_node aResults)
{
    auto lRow = aCall.Store.Query(QString("SELECT version, localtime, assigned, data, active FROM results WHERE ")
                                      + cBetween + " ORDER BY changed, localtime",
                                  aWanted.UserID, aWanted.From.Time, aWanted.From.LocalTime, aWanted.To.Time,
                                  aWanted.To.LocalTime);
    while (lRow.NextRow()) {
        const pugi::xml_node lResult = aResults.append_child("result");
        SetAttribute(lResult, "version", lRow.ColumnText(0));
        AddNumber(lResult, "localtime", lRow.ColumnInt64(1));
        AddText(lResult, "assignedcourseresult", lRow.ColumnInt(2) ? "true" : "false");
        AddBytes(lResult, "data", lRow.ColumnBlob(3));
        AddText(lResult, "state", lRow.ColumnInt(4) ? "active" : "inactive");
        aWanted.IsAny = true;
    }
}

/// The reply's time: its reading time, or where results were left out, a minute after the last time of change before
/// them, so that a program whose reply is forgotten goes on with them too. No other reply of the same time may have
/// led the reader elsewhere.
std::int64_t TimeOfReply(const tCall& aCall, const std::vector<tWanted>& aWanted)
{
    std::int64_t lTime = aCall.ReadingTime;
    std::vector<std::pair<std::int64_t, tResultPosition>> lReached;
    for (const tWanted& lUser : aWanted) {
        if (!lUser.IsAny)
            continue;
        lReached.emplace_back(lUser.UserID, lUser.To);
        if (lUser.LeftOut)
            lTime = std::min(lTime, *lUser.LeftOut - 1 + tDeliveries::cOverlap);
    }
    if (lTime < aCall.ReadingTime) {
        while (!aCall.Deliveries->IsFree(aCall.Caller.ID, lTime, lReached))
            --lTime;
    }
    return lTime;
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

/// A reply that would grow too large leaves results out, and the program goes on with them at its next request; a
/// user of whom none came gets an empty list, which the program passes over.
void GetResults(const tCall& aCall)
{
    std::vector<tWanted> lWanted = WantedIn(aCall);
    for (tWanted& lUser : lWanted)
        MeasureResultsOf(aCall, lUser);
    LeaveOutWhatDoesNotFit(aCall, lWanted);
    for (tWanted& lUser : lWanted) {
        const pugi::xml_node lResults = aCall.Reply.append_child("results");
        AddText(lResults, "username", lUser.Username);
        WriteResultsOf(aCall, lUser, lResults);
    }
    aCall.EarlyEndTime = TimeOfReply(aCall, lWanted);
    for (const tWanted& lUser : lWanted) {
        if (lUser.IsAny)
            aCall.Deliveries->Remember(aCall.Caller.ID, lUser.UserID, *aCall.EarlyEndTime, lUser.To);
    }
}

/// The rows stay, so that every installation learns of the deletion. They share a time of change, and a reply may end
/// among them.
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
