/*
 * Sends help topics through their hint string and back to see what rounding and shortening do to
 * them, and computes where a topic's circle lands beside a control.
 */
#include "foundation/help/HelpTopic.h"

namespace velkora {
namespace {

tHelpTopicData AfterStoring(const tHelpTopicData& aTopic)
{
    // A hint string that cannot be read back makes value() throw, so a broken round trip fails the
    // test.
    return tHelpTopicData::FromHintString(aTopic.ToHintString()).value();
}

TEST(HelpTopic, StoredFormKeepsPixelsInStepsOfFive)
{
    const tHelpTopicData lTopic{5200, {}, -12, 7, rpsTopRight, 1};
    EXPECT_EQ(lTopic.ToHintString(), "$058080B450");
    EXPECT_EQ(AfterStoring(lTopic), (tHelpTopicData{5200, {}, -10, 5, rpsTopRight, 1}));

    const tHelpTopicData lRelative{0, "a; b", 101, -51, rpsIsRelative};
    EXPECT_EQ(AfterStoring(lRelative), lRelative);
    // The largest offset that can be stored is 255 steps of 5, so 2000 comes back as 1275.
    EXPECT_EQ(AfterStoring({.PositionOffsetX = 2000}).PositionOffsetX, 1275);
    EXPECT_FALSE(tHelpTopicData::FromHintString("$no number"));
}

TEST(HelpTopic, FullTextIsPlainAndCutAtASentenceOrAWord)
{
    const QString lLong(250, 'a');
    // The limit is 300 characters, and only a text without any break is cut exactly there.
    const std::pair<QString, QString> cCases[] = {
        {"<b>C|G</b><br>D", "C G\nD"},
        {lLong + ". b " + lLong, lLong},
        {"b\n\nc. " + lLong + "\n\nd " + lLong, "b\nc. " + lLong},
        {lLong + ' ' + lLong, lLong},
        {lLong + lLong, QString(300, 'a')},
    };
    for (const auto& [lGiven, lStored] : cCases)
        EXPECT_EQ(AfterStoring({.FullHelpText = lGiven}).GetHelpHintStr(), lStored);
}

TEST(HelpTopic, CircleCountsFromItsReferencePoint)
{
    // Relative offsets are percentages of half the size, counted from the centre (50, 40): 50 + 40
    // * 100% = 90 and 40 - 20 * 50% = 30.
    const std::pair<tReferencePoint, QPointF> cCases[] = {{rpsCenter, {150, -10}},
                                                          {rpsCenterLeft, {110, -10}},
                                                          {rpsTopLeft, {110, -30}},
                                                          {rpsTopRight, {190, -30}},
                                                          {rpsIsRelative, {90, 30}}};
    for (const auto& [lReference, lCenter] : cCases)
        EXPECT_EQ((tHelpTopicData{0, {}, 100, -50, lReference}.CircleCenter({10, 20, 80, 40})), lCenter);
}

} // namespace
} // namespace velkora
