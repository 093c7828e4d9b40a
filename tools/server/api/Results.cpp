#include "server/api/Commands.h"
#include "server/api/Limits.h"

#include "foundation/core/Lists.h"

#include <functional>

namespace velkora::server {
namespace {

constexpr int cMostUsersPerRequest = 30;
/// A reply of results ends early once it holds about this much, so that it stays within the largest reply.
constexpr std::int64_t cResultsPerReply = 24 << 20;
/// What a result costs in a reply beyond its data.
constexpr std::int64_t cResultTags = 200;
/// The results that one request stores or deletes share a time of change as long as they fill this much of a reply;
/// the next take a time of their own. So a reply ends between times, and the time that it names, taken as it reads,
/// leaves nothing out.
constexpr std::int64_t cLargestTime = 4 << 20;

/// A user's results after a position and up to another, in the order that replies send them.
constexpr char cBetween[] = "user = ?1 AND (changed, localtime) > (?2, ?3) AND (changed, localtime) <= (?4, ?5)";

std::int64_t SizeInReply(std::int64_t aResults, std::int64_t aBytes)
{
    // Each result's Base64 may end in a partial line of its own.
    return aResults * (cResultTags + 6) + EncodedSize(aBytes);
}

/// Times of change for results taken in order, a new one whenever those of the last would pass `cLargestTime`.
class tTimesBySize {
public:
    tTimesBySize(std::function<std::int64_t()> aFirst, std::function<std::int64_t()> aNext)
        : fFirst(std::move(aFirst))
        , fNext(std::move(aNext))
    {
    }

    /// The time of a result of that many bytes of data.
    std::int64_t For(std::int64_t aBytes)
    {
        const std::int64_t lSize = SizeInReply(1, aBytes);
        if (!fTime)
            fTime = fFirst();
        else if (fSize + lSize > cLargestTime) {
            fTime = fNext();
            fSize = 0;
        }
        fSize += lSize;
        return *fTime;
    }

private:
    std::function<std::int64_t()> fFirst, fNext;
    std::optional<std::int64_t> fTime;
    std::int64_t fSize = 0;
};

/// Gives the results that `aWhere` selects, in the order of their local time, times of change of `tTimesBySize`, one
/// UPDATE for each run of one time.
template <class... tValues>
void Retime(tStore& aStore, tTimesBySize& aTimes, const QString& aSet, const QString& aWhere, const tValues&... aValues)
{
    struct tRun {
        std::int64_t Time, First, Last;
    };
    std::vector<tRun> lRuns;
    auto lRow =
        aStore.Query("SELECT localtime, length(data) FROM results WHERE " + aWhere + " ORDER BY localtime", aValues...);
    while (lRow.NextRow()) {
        const std::int64_t lTime = aTimes.For(lRow.ColumnInt64(1));
        if (lRuns.empty() || lRuns.back().Time != lTime)
            lRuns.push_back({lTime, lRow.ColumnInt64(0), 0});
        lRuns.back().Last = lRow.ColumnInt64(0);
    }
    for (const tRun& lRun : lRuns) {
        aStore.Run("UPDATE results SET " + aSet + "changed = ? WHERE localtime BETWEEN ? AND ? AND " + aWhere,
                   lRun.Time, lRun.First, lRun.Last, aValues...);
    }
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

/// Whether the results of one time of change fit a reply, as all do that this server gave a time; one of an older store
/// that could not be given times anew may not.
bool FitsAReply(const tCall& aCall, std::int64_t aUser, std::int64_t aTime)
{
    auto lRow = aCall.Store.Query(
        "SELECT count(*), coalesce(sum(length(data)), 0) FROM results WHERE user = ? AND changed = ?", aUser, aTime);
    lRow.NextRow();
    return SizeInReply(lRow.ColumnInt64(0), lRow.ColumnInt64(1)) <= cLargestTime;
}

/// Takes the user's results in order while they fit, and ends between two times of change where the time fits a
/// reply; answers what the reply then holds.
std::int64_t FillWith(const tCall& aCall, tWanted& aWanted, std::int64_t aReplySize)
{
    auto lRow = aCall.Store.Query(QString("SELECT changed, localtime, length(data) FROM results WHERE ") + cBetween
                                      + " ORDER BY changed, localtime",
                                  aWanted.UserID, aWanted.From.Time, aWanted.From.LocalTime, aWanted.To.Time,
                                  aWanted.To.LocalTime);
    tResultPosition lReached = aWanted.From;
    // Where the last whole time ended, and what the reply held there.
    tResultPosition lWhole = lReached;
    std::int64_t lWholeSize = aReplySize;
    while (lRow.NextRow()) {
        const std::int64_t lTime = lRow.ColumnInt64(0);
        if (lTime != lReached.Time) {
            lWhole = lReached;
            lWholeSize = aReplySize;
        }
        const std::int64_t lSize = SizeInReply(1, lRow.ColumnInt64(2));
        if (aReplySize > 0 && aReplySize + lSize > cResultsPerReply) {
            aWanted.LeftOut = lTime;
            if (lTime == lReached.Time && FitsAReply(aCall, aWanted.UserID, lTime)) {
                lReached = lWhole;
                aReplySize = lWholeSize;
            }
            break;
        }
        aReplySize += lSize;
        lReached = {lTime, lRow.ColumnInt64(1)};
    }
    aWanted.To = lReached;
    return aReplySize;
}

/// Those who have least to get come first, so that one who stored much does not crowd out the others. The reply ends
/// between times of change, or within one that is too large for a reply; the first result always comes.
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
    auto lRow = aCall.Store.Query(
        QString("SELECT version, localtime, assigned, rowid, active, length(data) FROM results WHERE ") + cBetween
            + " ORDER BY changed, localtime",
        aWanted.UserID, aWanted.From.Time, aWanted.From.LocalTime, aWanted.To.Time, aWanted.To.LocalTime);
    while (lRow.NextRow()) {
        const pugi::xml_node lResult = aResults.append_child("result");
        SetAttribute(lResult, "version", lRow.ColumnText(0));
        AddNumber(lResult, "localtime", lRow.ColumnInt64(1));
        AddText(lResult, "assignedcourseresult", lRow.ColumnInt(2) ? "true" : "false");
        AddStoredBytes(aCall, lResult, "data", {"results", "data", lRow.ColumnInt64(3), lRow.ColumnInt64(5)});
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
        if (lUser.To <= lUser.From || lUser.Size == 0)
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

/// Where the reply's time cannot lead the reader back to where the reply ends for a user, as it read, a user whose
/// results came before it gets them again at the next request, the time read as it stands. So the reply ends such a
/// user where that reading goes on, and brings the rest later, unless the reply ended within one time of change too
/// large for a reply, which then comes again in part.
void EndWhereTheTimeLeads(const tCall& aCall, std::int64_t aReplyTime, std::vector<tWanted>& aWanted)
{
    // A reading time held at the last that is stored comes again and again, as its results would: they come now, and
    // may come again.
    if (aCall.IsReadingTimeHeld && aReplyTime == aCall.ReadingTime)
        return;
    const tResultPosition lLeadsTo{aReplyTime - tDeliveries::cOverlap};
    for (tWanted& lUser : aWanted) {
        if (lUser.To > lLeadsTo && lUser.To.Time != lUser.LeftOut
            && !aCall.Deliveries->CanRemember(aCall.Caller.ID, lUser.UserID, aReplyTime))
            lUser.To = std::max(lUser.From, lLeadsTo);
    }
}

} // namespace

void PostResults(const tCall& aCall)
{
    tTimesBySize lTimes([&] { return aCall.ChangeTime(); }, [&] { return aCall.Store.ChangeTime(); });
    for (const pugi::xml_node lResult : RequiredChild(aCall.Request, "results").children("result")) {
        const QString lVersion = lResult.attribute("version").as_string("1.0");
        const std::int64_t lLocalTime = RequiredNumber(lResult, "localtime");
        if (!IsAnyOf(lVersion, "1.0", "2.0", "2.1") || lLocalTime == 0)
            throw tRefusal{tErrorCode::BadRequest, "A result has no time, or an unknown version"};
        const QByteArray lData = RequiredBytes(lResult, "data");
        aCall.Store.Run("INSERT OR IGNORE INTO results (user, localtime, version, assigned, data, changed) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        aCall.Caller.ID, lLocalTime, lVersion, TextOf(lResult, "assignedcourseresult") == "true", lData,
                        lTimes.For(lData.size()));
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
    aCall.EarlyEndTime = TimeOfReply(aCall, lWanted);
    EndWhereTheTimeLeads(aCall, *aCall.EarlyEndTime, lWanted);
    for (tWanted& lUser : lWanted) {
        const pugi::xml_node lResults = aCall.Reply.append_child("results");
        AddText(lResults, "username", lUser.Username);
        WriteResultsOf(aCall, lUser, lResults);
        if (lUser.IsAny)
            aCall.Deliveries->Remember(aCall.Caller.ID, lUser.UserID, *aCall.EarlyEndTime, lUser.To);
    }
}

/// The rows stay, so that every installation learns of the deletion. Many large results take several times of change.
void DeleteResults(const tCall& aCall)
{
    const pugi::xml_node lResults = RequiredChild(aCall.Request, "results");
    tTimesBySize lTimes([&] { return aCall.ChangeTime(); }, [&] { return aCall.Store.ChangeTime(); });
    Retime(aCall.Store, lTimes, "active = 0, ", "user = ? AND active AND localtime <= ? AND (? OR NOT assigned)",
           aCall.ReachUser(RequiredText(lResults, "username")).ID, RequiredNumber(lResults, "localtimeto"),
           std::int64_t(TextOf(lResults, "includeassignedcourseresults") == "true"));
}

void RetimeLargeChanges(tStore& aStore)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> lLarge;
    // The sizes are taken before the grouping sorts the rows, which would otherwise carry every result's data.
    auto lRow = aStore.Query("SELECT user, changed, count(*), sum(size) FROM "
                             "(SELECT user, changed, length(data) AS size FROM results ORDER BY user, changed) "
                             "GROUP BY user, changed");
    while (lRow.NextRow()) {
        if (SizeInReply(lRow.ColumnInt64(2), lRow.ColumnInt64(3)) > cLargestTime)
            lLarge.emplace_back(lRow.ColumnInt64(0), lRow.ColumnInt64(1));
    }
    for (const auto& [lUser, lChanged] : lLarge) {
        tTimesBySize lTimes([&] { return aStore.ChangeTime(); }, [&] { return aStore.ChangeTime(); });
        Retime(aStore, lTimes, "", "user = ? AND changed = ?", lUser, lChanged);
    }
}

} // namespace velkora::server
