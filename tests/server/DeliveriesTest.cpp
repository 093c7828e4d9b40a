#include "server/api/Deliveries.h"

#include <gmock/gmock.h>

namespace velkora::server {
namespace {

constexpr std::int64_t cOverlap = tDeliveries::cOverlap;

TEST(Deliveries, LeadFromAReplysTimeBackToWhereItEndedAndForgetTheLeastUsedFirst)
{
    tDeliveries lDeliveries;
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

} // namespace
} // namespace velkora::server
