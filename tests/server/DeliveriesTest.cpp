#include "server/api/Deliveries.h"

#include <functional>

#include <gmock/gmock.h>

namespace velkora::server {
namespace {

constexpr std::int64_t cOverlap = tDeliveries::cOverlap;

TEST(Deliveries, LeadFromAReplysTimeBackToWhereItEndedAndForgetTheLeastUsedFirst)
{
    tDeliveries lDeliveries{0};
    const tResultPosition lEnd{85'000, 7};
    lDeliveries.Remember(1, 2, 90'000, lEnd);
    EXPECT_EQ(lDeliveries.Where(1, 2, 90'000 - cOverlap), lEnd);
    // Another reader, another user, or a time that no reply named, stand where they ask.
    EXPECT_EQ(lDeliveries.Where(3, 2, 90'000 - cOverlap), tResultPosition{90'000 - cOverlap});
    EXPECT_EQ(lDeliveries.Where(1, 4, 90'000 - cOverlap), tResultPosition{90'000 - cOverlap});
    EXPECT_EQ(lDeliveries.Where(1, 2, 80'000), tResultPosition{80'000});
    for (const std::int64_t lSince :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()})
        EXPECT_EQ(lDeliveries.Where(1, 2, lSince), tResultPosition{lSince});

    // Two replies of one time: the lesser position holds, and a reply that would lead elsewhere needs another time.
    lDeliveries.Remember(1, 2, 90'000, {85'000, 3});
    EXPECT_EQ(lDeliveries.Where(1, 2, 90'000 - cOverlap), (tResultPosition{85'000, 3}));
    EXPECT_FALSE(lDeliveries.IsFree(1, 90'000, {{2, lEnd}}));
    EXPECT_TRUE(lDeliveries.IsFree(1, 90'000, {{2, {85'000, 3}}}));
    EXPECT_TRUE(lDeliveries.IsFree(1, 89'999, {{2, lEnd}}));

    // Many readers later, the one that kept asking is still remembered.
    for (std::int64_t lReader = 10; lReader < 10 + std::int64_t(tDeliveries::cMostPairs); ++lReader) {
        lDeliveries.Remember(lReader, 2, 90'000, lEnd);
        if (lReader % 1000 == 0)
            lDeliveries.Where(1, 2, 90'000 - cOverlap);
    }
    EXPECT_EQ(lDeliveries.Where(1, 2, 90'000 - cOverlap), (tResultPosition{85'000, 3}));
    EXPECT_EQ(lDeliveries.Where(10, 2, 90'000 - cOverlap), tResultPosition{90'000 - cOverlap});
}

// A reply's time that was given before the server forgot it, to a pair trimmed away or to a reply beyond the few kept
// of a pair, is taken as it reads when another reply is given it again, so that its first holder is led past nothing.
TEST(Deliveries, NeverLeadATimeThatWasForgottenToWhereALaterReplyEnded)
{
    const std::int64_t cTime = 90'000;
    const tResultPosition cFirst{85'000, 7}, cLater{95'000};
    const struct {
        const char* Name;
        std::function<void(tDeliveries&)> Forget;
    } cCases[] = {
        {"trimmed",
         [](tDeliveries& aDeliveries) {
             for (std::int64_t lReader = 10; lReader < 10 + std::int64_t(tDeliveries::cMostPairs); ++lReader)
                 aDeliveries.Remember(lReader, 2, 200'000, {150'000});
         }},
        {"beyond the replies of a pair",
         [&](tDeliveries& aDeliveries) {
             for (std::int64_t lReply = 1; lReply <= std::int64_t(tDeliveries::cRepliesPerPair); ++lReply)
                 aDeliveries.Remember(1, 2, cTime + lReply, cFirst);
         }},
    };
    for (const auto& lCase : cCases) {
        tDeliveries lDeliveries{0};
        lDeliveries.Remember(1, 2, cTime, cFirst);
        lCase.Forget(lDeliveries);
        EXPECT_FALSE(lDeliveries.CanRemember(1, 2, cTime)) << lCase.Name;
        lDeliveries.Remember(1, 2, cTime, cLater);
        EXPECT_LE(lDeliveries.Where(1, 2, cTime - cOverlap), cFirst) << lCase.Name;
        // A time that nobody was given before is remembered as before.
        lDeliveries.Remember(1, 2, 300'000, {295'000, 3});
        EXPECT_EQ(lDeliveries.Where(1, 2, 300'000 - cOverlap), (tResultPosition{295'000, 3})) << lCase.Name;
    }
}

TEST(Deliveries, NeverLeadATimeThatMayHaveBeenGivenBeforeTheStart)
{
    tDeliveries lDeliveries{100'000};
    EXPECT_FALSE(lDeliveries.CanRemember(1, 2, 100'000));
    lDeliveries.Remember(1, 2, 100'000, {95'000, 7});
    EXPECT_EQ(lDeliveries.Where(1, 2, 100'000 - cOverlap), tResultPosition{100'000 - cOverlap});
    EXPECT_TRUE(lDeliveries.CanRemember(1, 2, 100'001));
    lDeliveries.Remember(1, 2, 100'001, {95'000, 7});
    EXPECT_EQ(lDeliveries.Where(1, 2, 100'001 - cOverlap), (tResultPosition{95'000, 7}));
}

} // namespace
} // namespace velkora::server
