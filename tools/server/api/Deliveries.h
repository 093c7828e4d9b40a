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
/// of its last reply, which alone would bring the last minute's results again at every download; a reply that ended
/// early could not go on within one time of change. So the reply's time, less that minute, leads back to where the
/// reply ended. Held in memory only, within a bound: a reader whose replies were forgotten, as after a restart, gets
/// the minute again once. Safe on any thread.
class tDeliveries {
public:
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
    };

    const tReply* Find(const tPair& aPair, std::int64_t aReplyTime) const;
    /// Forgets the pairs used least recently, half of them.
    void Shrink();

    std::mutex fLock;
    std::map<std::pair<std::int64_t, std::int64_t>, tPair> fPairs;
    std::uint64_t fUses = 0;
};

} // namespace velkora::server
