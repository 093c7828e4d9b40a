#include "server/api/Deliveries.h"

#include <algorithm>

namespace velkora::server {

tResultPosition tDeliveries::Where(std::int64_t aReader, std::int64_t aUser, std::int64_t aSince)
{
    const tResultPosition lAsked{aSince};
    const std::scoped_lock lLock(fLock);
    const auto lPair = fPairs.find({aReader, aUser});
    // No reply named a time beyond the clock's.
    if (lPair == fPairs.end() || aSince > std::numeric_limits<std::int64_t>::max() - cOverlap)
        return lAsked;
    lPair->second.LastUse = ++fUses;
    const tReply* lReply = Find(lPair->second, aSince + cOverlap);
    return lReply ? std::max(lAsked, lReply->Reached) : lAsked;
}

bool tDeliveries::IsFree(std::int64_t aReader, std::int64_t aReplyTime,
                         const std::vector<std::pair<std::int64_t, tResultPosition>>& aReached)
{
    const std::scoped_lock lLock(fLock);
    return std::ranges::all_of(aReached, [&](const auto& aUser) {
        const auto lPair = fPairs.find({aReader, aUser.first});
        const tReply* lReply = lPair == fPairs.end() ? nullptr : Find(lPair->second, aReplyTime);
        return !lReply || lReply->Reached == aUser.second;
    });
}

void tDeliveries::Remember(std::int64_t aReader, std::int64_t aUser, std::int64_t aReplyTime, tResultPosition aReached)
{
    const std::scoped_lock lLock(fLock);
    tPair& lPair = fPairs[{aReader, aUser}];
    lPair.LastUse = ++fUses;
    std::vector<tReply>& lReplies = lPair.Replies;
    // Two replies of one time: whoever holds that time has at least the lesser of the two.
    if (const auto lSame = std::ranges::find(lReplies, aReplyTime, &tReply::Time); lSame != lReplies.end()) {
        lSame->Reached = std::min(lSame->Reached, aReached);
        return;
    }
    if (lReplies.size() == cRepliesPerPair)
        lReplies.erase(lReplies.begin());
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
    std::erase_if(fPairs, [&](const auto& aEntry) { return aEntry.second.LastUse < *lMiddle; });
}

} // namespace velkora::server
