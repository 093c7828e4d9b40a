#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

namespace velkora::server {

/// Where a reader stands in a user's results, which a reply sends in the order of their time of change and then of
/// their own time: it has all that changed before `Time`, and those of `Time` up to `LocalTime`.
struct tResultPosition {
    std::int64_t Time = 0;
    std::int64_t LocalTime = std::numeric_limits<std::int64_t>::max();
    auto operator<=>(const tResultPosition&) const = default;
};

/// What each reader's recent replies gave of each user's results. The program asks again from a minute before the time
/// of its last reply, which alone would bring the last minute's results again at every download. So the reply's time,
/// less that minute, leads back to where the reply ended. Held in memory only, within a bound: a time that is not
/// remembered is taken as it reads, which the reply's time allows without leaving anything out, so the reader gets
/// the minute again once.
/// A time leads elsewhere only where every reply that was given it reached that far: a time that may have been given
/// before what is remembered began (before the start, or to a pair or a reply that was forgotten since) is never
/// remembered again, however often it is given. Safe on any thread.
class tDeliveries {
public:
    /// No reply was given a later time than `aLastGiven` before this memory began.
    explicit tDeliveries(std::int64_t aLastGiven);

    /// The program's margin.
    static constexpr std::int64_t cOverlap = 60'000;
    /// Readers and users whose replies are remembered, and the replies of each.
    static constexpr std::size_t cMostPairs = 50'000;
    static constexpr std::size_t cRepliesPerPair = 4;

    /// Where the reader stands that asks for the user's results changed after `aSince`.
    tResultPosition Where(std::int64_t aReader, std::int64_t aUser, std::int64_t aSince);
    /// Whether a reply may name `aReplyTime` for these users and positions: no other reply of that time led elsewhere.
    bool IsFree(std::int64_t aReader, std::int64_t aReplyTime,
                const std::vector<std::pair<std::int64_t, tResultPosition>>& aReached);
    /// Whether `Remember` would keep a reply of that time for the pair, so that the time leads where the reply ended.
    bool CanRemember(std::int64_t aReader, std::int64_t aUser, std::int64_t aReplyTime);
    /// A reply of that time gave the reader the user's results up to the position.
    void Remember(std::int64_t aReader, std::int64_t aUser, std::int64_t aReplyTime, tResultPosition aReached);

private:
    struct tReply {
        std::int64_t Time;
        tResultPosition Reached;
    };
    struct tPair {
        std::vector<tReply> Replies;
        std::uint64_t LastUse = 0;
        /// The latest time that replies to this pair may have been given and that is no longer remembered.
        std::int64_t Forgotten = 0;
    };

    const tReply* Find(const tPair& aPair, std::int64_t aReplyTime) const;
    /// Forgets the pairs used least recently, half of them.
    void Shrink();

    std::mutex fLock;
    std::map<std::pair<std::int64_t, std::int64_t>, tPair> fPairs;
    std::uint64_t fUses = 0;
    /// What a pair that is not remembered may have been given: the start's, or the latest of the pairs forgotten.
    std::int64_t fForgotten;
};

} // namespace velkora::server
