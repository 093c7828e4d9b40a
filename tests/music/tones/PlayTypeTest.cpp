/*
 * Checks how a play type is stored in one byte and how a random tone order is appended to it.
 * Write and Read convert between an object and hex text, and both also check that the size or the
 * end of the stream is right. The tests compare bytes after a round trip, then check that random
 * orders are permutations that survive storing. Unusable stored data is replaced and flagged,
 * while a stream that is too short makes reading fail.
 */
#include "music/tones/PlayType.h"

#include <gtest/gtest.h>

#include <set>

namespace velkora {
namespace {

using enum tPlayMethodFileV6;
using enum tPlayCombinationFileV6;
using enum tNoteArticulationFileV6;

QByteArray Write(const tPlayType& aPlayType)
{
    tMemoryStream lStream;
    const int lSize = aPlayType.WriteToStream(lStream);
    EXPECT_EQ(lSize, lStream.size());
    return lStream.data().toHex(' ');
}

tPlayType Read(const QByteArray& aHex, bool aExpectUnknown = false)
{
    tPlayType lPlayType;
    tMemoryStream lStream(QByteArray::fromHex(aHex));
    bool lUnknown = false;
    // Success means that the bytes were all consumed; unknown content is no failure and is told
    // only through the flag.
    EXPECT_TRUE(lPlayType.ReadFromStream(lStream, lUnknown) && lStream.atEnd()) << aHex.data();
    EXPECT_EQ(lUnknown, aExpectUnknown) << aHex.data();
    return lPlayType;
}

TEST(PlayType, RoundTripsThroughOneByte)
{
    tPlayType lDoubled(pcAscending, poForwBackw, poForw, false, naLegato);
    lDoubled.SetDoubleTempoOnArpeggio(true);
    const std::pair<tPlayType, const char*> cCases[] = {{{pcHarmonic, poForw, poForw, false, naStaccato}, "62"},
                                                        {{pcHarmonic, poForw, poForw, false, naUserChoice}, "02"},
                                                        {{pcRandom, poForw, poForw, false, naMelodic}, "01"},
                                                        {{pcDescending, poForw, poHarmForw, false, naSustained}, "2d"},
                                                        {lDoubled, "c7"}};
    for (const auto& [lPlayType, lBytes] : cCases) {
        EXPECT_EQ(Write(lPlayType), lBytes);
        EXPECT_EQ(Write(Read(lBytes)), lBytes);
    }
    // An unknown code falls back to the choice of a default play type.
    EXPECT_EQ(Read("0e", true).PlayChoice(), tPlayType().PlayChoice());
}

TEST(PlayType, ARandomOrderPlaysEachToneOnceAndIsKept)
{
    // Index 0 stays first when an order is drawn, so three tones have only two orders. If both are
    // equally likely, 40 draws miss one of them with a chance of 2 in 2^40.
    std::set<std::vector<int>> lOrders;
    for (int lDraw = 0; lDraw < 40; ++lDraw) {
        const tPlayType lPlayType(pcRandom, poForw, poForw, true, naLegato);
        lOrders.insert(lPlayType.GetOrderIndexes(3));
        EXPECT_EQ(Read(Write(lPlayType)).GetOrderIndexes(12), lPlayType.GetOrderIndexes(12));
        // With 14 tones the last index keeps its own place.
        EXPECT_EQ(lPlayType.GetOrderIndexes(14).back(), 13);
    }
    EXPECT_EQ(lOrders, (decltype(lOrders){{0, 1, 2}, {0, 2, 1}}));
}

TEST(PlayType, AStoredOrderThatIsNoPermutationIsDrawnAnew)
{
    const std::vector lAllTones = {0, 1, 2, 3};
    // After the first byte come the length 3 and the indexes 2, 0, 1. Tone 3 lies beyond the
    // stored order and keeps its place.
    EXPECT_EQ(Read("03 03 02 00 01").GetOrderIndexes(4), (std::vector{2, 0, 1, 3}));
    // The first order names 1 twice and lacks 0; the second has the indexes 7 and 200 for a length
    // of two.
    for (const char* lBytes : {"03 04 01 01 02 03", "03 02 07 c8"})
        EXPECT_TRUE(std::ranges::is_permutation(Read(lBytes, true).GetOrderIndexes(4), lAllTones)) << lBytes;

    // The length promises three indexes, but two follow.
    tMemoryStream lCut(QByteArray::fromHex("03 03 02 00"));
    bool lUnknown = false;
    EXPECT_FALSE(tPlayType().ReadFromStream(lCut, lUnknown));
}

} // namespace
} // namespace velkora
