/*
 * Keeps, for each reader and user, the last few reply times and the position that each reply
 * reached. Remember fills this, Where looks a request's time up in it, and IsFree and CanRemember
 * tell beforehand whether a time can be used. Times that drop out raise a floor, the pair's own or
 * the common one, at or below which no new time is taken in. Those four methods each lock fLock
 * themselves, while Find and Shrink rely on their caller holding it.
 */
#include "server/api/Deliveries.h"

#include <algorithm>

namespace velkora::server {

tDeliveries::tDeliveries(std::int64_t aLastGiven)
    : fForgotten(aLastGiven)
{
}

tResultPosition tDeliveries::Where(std::int64_t aReader, std::int64_t aUser, std::int64_t aSince)
{
    const tResultPosition lAsked{aSince};
    const std::scoped_lock lLock(fLock);
    const auto lPair = fPairs.find({aReader, aUser});
    // No reply named a time beyond the clock's.
    if (lPair == fPairs.end() || aSince > std::numeric_limits<std::int64_t>::max() - cOverlap)
        return lAsked;
    lPair->second.LastUse = ++fUses;
    // Asked for changes since 1,000,000, this looks for a reply of 1,060,000; if that one reached
    // 1,055,000, the reader goes on from there.
    const tReply* lReply = Find(lPair->second, aSince + cOverlap);
    return lReply ? std::max(lAsked, lReply->Reached) : lAsked;
}

bool tDeliveries::IsFree(std::int64_t aReader, std::int64_t aReplyTime,
                         const std::vector<std::pair<std::int64_t, tResultPosition>>& aReached)
{
    const std::scoped_lock lLock(fLock);
    // A user without a remembered reply of that time is no obstacle, nor is one whose reply
    // reached the same position.
    return std::ranges::all_of(aReached, [&](const auto& aUser) {
        const auto lPair = fPairs.find({aReader, aUser.first});
        const tReply* lReply = lPair == fPairs.end() ? nullptr : Find(lPair->second, aReplyTime);
        return !lReply || lReply->Reached == aUser.second;
    });
}

bool tDeliveries::CanRemember(std::int64_t aReader, std::int64_t aUser, std::int64_t aReplyTime)
{
    const std::scoped_lock lLock(fLock);
    const auto lPair = fPairs.find({aReader, aUser});
    if (lPair == fPairs.end())
        return aReplyTime > fForgotten;
    return Find(lPair->second, aReplyTime) || aReplyTime > lPair->second.Forgotten;
}

void tDeliveries::Remember(std::int64_t aReader, std::int64_t aUser, std::int64_t aReplyTime, tResultPosition aReached)
{
    const std::scoped_lock lLock(fLock);
    // Not even an empty pair for a time that it would not keep, so that such replies hold no memory.
    if (aReplyTime <= fForgotten && !fPairs.contains({aReader, aUser}))
        return;
    // A new pair starts from the common floor, since it may be one that Shrink dropped earlier.
    const auto [lEntry, lIsNew] = fPairs.try_emplace({aReader, aUser});
    tPair& lPair = lEntry->second;
    if (lIsNew)
        lPair.Forgotten = fForgotten;
    lPair.LastUse = ++fUses;
    std::vector<tReply>& lReplies = lPair.Replies;
    // Two replies of one time: whoever holds that time has at least the lesser of the two.
    if (const auto lSame = std::ranges::find(lReplies, aReplyTime, &tReply::Time); lSame != lReplies.end()) {
        lSame->Reached = std::min(lSame->Reached, aReached);
        return;
    }
    // Another holder of that time may stand anywhere before this reply's end.
    if (aReplyTime <= lPair.Forgotten)
        return;
    if (lReplies.size() == cRepliesPerPair) {
        // The front is the reply added first, which need not have the earliest time, hence the
        // max.
        lPair.Forgotten = std::max(lPair.Forgotten, lReplies.front().Time);
        lReplies.erase(lReplies.begin());
    }
    lReplies.push_back({aReplyTime, aReached});
    if (fPairs.size() > cMostPairs)
        Shrink();
}

const tDeliveries::tReply* tDeliveries::Find(const tPair& aPair, std::int64_t aReplyTime) const
{
    const auto lFound = std::ranges::find(aPair.Replies, aReplyTime, &tReply::Time);
    return lFound == aPair.Replies.end() ? nullptr : &*lFound;
}

void tDeliveries::Shrink()
{
    std::vector<std::uint64_t> lUses;
    lUses.reserve(fPairs.size());
    for (const auto& [lKey, lPair] : fPairs)
        lUses.push_back(lPair.LastUse);
    const auto lMiddle = lUses.begin() + std::ssize(lUses) / 2;
    std::ranges::nth_element(lUses, lMiddle);
    // No two pairs share a LastUse, so of 50,001 pairs the 25,000 below the middle go, and the one
    // that Remember just used stays.
    std::erase_if(fPairs, [&](const auto& aEntry) {
        const tPair& lPair = aEntry.second;
        if (lPair.LastUse >= *lMiddle)
            return false;
        // Once the pair is gone, nothing tells which times it was given, so the common floor rises
        // to the latest of them.
        fForgotten = std::max(fForgotten, lPair.Forgotten);
        for (const tReply& lReply : lPair.Replies)
            fForgotten = std::max(fForgotten, lReply.Time);
        return true;
    });
}

} // namespace velkora::server
