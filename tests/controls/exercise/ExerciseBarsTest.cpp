/*
 * Drives the row of bar lights and the question progress strip without a window on screen, then
 * checks them through their layout and their painted pixels. The light tests share one fixture:
 * bar counts per type go in, `Layout` gives back the lights with their texts, flags and boxes, and
 * the tests compare these. The strip is judged by colour alone, sampled at one point per cell.
 * Pictures are saved along the way as well.
 */
#include "controls/exercise/ImitationBars.h"
#include "controls/exercise/QuestionProgress.h"
#include "foundation/core/Lists.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/controls/ControlsTest.h"

namespace velkora {
namespace {

using testing::ElementsAre;
using enum tBarType;

class BarLights : public test::tControlsTest {
protected:
    BarLights()
    {
        fLights.resize(972, fLights.height());
        fLights.SetPictures(tCtrlImitationBars::tPictures::FromAssets());
        fLights.SetTexts({"Key", "First tone", "Count-in", "Get ready", "Bar %d", "Tone %d", "%d bars", "%d tones"});
        fLights.SetStrAnswerText("Clap");
    }

    // Takes one count per bar type, placed by the ordinal of the type. In {1, 0, 2, 4, 0, 1} the 2
    // is the count-in, the 4 the question and the last 1 the answer, so the order of the
    // enumeration must match the arrays in the tests.
    void SetCounts(const std::array<int, 6>& aCounts)
    {
        for (const tBarType lType : EnumRange(btyTonality, btyAnswer))
            fLights.SetBarCount(lType, aCounts[Ordinal(lType)]);
    }

    // Takes a pointer to a flag, so that the same search finds the framed light or the one with
    // the time signature. It yields -1 when no light has the flag.
    int LightWith(bool tCtrlImitationBars::tLight::*aFlag) const
    {
        return IndexWhere(fLights.Layout().Lights, std::mem_fn(aFlag));
    }

    tCtrlImitationBars fLights;
};

TEST_F(BarLights, CondenseTheQuestionAboveEightAndFollowTheHighlight)
{
    SetCounts({1, 0, 2, 4, 0, 1});
    // The counts add up to 8, so each bar has its own light: 0 is the key, 1 and 2 the count-in, 3
    // to 6 the question and 7 the answer.
    EXPECT_EQ(fLights.Layout().Lights.at(6).Text, "Bar 4");

    // Now there are 11 bars, and the four of the question share light 3.
    SetCounts({1, 0, 2, 4, 0, 4});
    EXPECT_EQ(fLights.Layout().Lights.at(3).Text, "4 bars");
    // Pairs of a bar and the light that must be framed for it. Bars 3 to 6 all frame light 3, so
    // bar 7, the first of the answer, falls on light 4. A highlight of -1 frames nothing.
    for (const auto& [lBar, lLight] : {std::pair{-1, -1}, {2, 2}, {3, 3}, {6, 3}, {7, 4}, {8, 5}}) {
        fLights.SetBarHighlight(lBar);
        EXPECT_EQ(LightWith(&tCtrlImitationBars::tLight::IsFramed), lLight) << lBar;
    }

    SetCounts({});
    EXPECT_TRUE(fLights.Layout().Lights.empty());
}

TEST_F(BarLights, WriteDarkOnTheLightColoursOfTheQuestionAndTheAnswer)
{
    SetCounts({0, 0, 1, 1, 0, 1});
    const QImage lImage = test::Painted(fLights);
    for (const tCtrlImitationBars::tLight& lLight : fLights.Layout().Lights) {
        SCOPED_TRACE(lLight.Text.toStdString());
        // Inside the frame only the text is dark, or light; the icon is a pale watermark.
        const QRect lInside = lLight.Bounds.toAlignedRect().adjusted(4, 4, -4, -4);
        int lDark = 0;
        int lWhite = 0;
        for (int lY = lInside.top(); lY <= lInside.bottom(); ++lY)
            for (int lX = lInside.left(); lX <= lInside.left() + lInside.width() / 3; ++lX) {
                const int lGray = qGray(lImage.pixel(lX, lY));
                lDark += lGray < 60;
                lWhite += lGray > 245;
            }
        // The count-in is the one light here with pale text. More than 10 matching pixels in the
        // left third are enough, so the check doesn't depend on exact glyph shapes.
        EXPECT_GT(lLight.Type == btyQuestion || lLight.Type == btyAnswer ? lDark : lWhite, 10);
    }
    test::SavePicture(lImage, "controls/bar-lights-question");
}

TEST_F(BarLights, FrameTheQuestionWithRepeatSigns)
{
    const tTimeSignature lMetre(tTimeSignatureIndex::ts3_4);
    fLights.SetTimeSignature(&lMetre);
    fLights.SetShowQuestionRepetition(tFlowBarsQuestionRepetition::fbrBeforeCountIn);
    fLights.SetShowContinousSymbol(true);
    fLights.SetBarHighlight(2);
    // Light 1 is the question's first bar without a count-in and the count-in itself with one. The
    // opening sign and the time signature belong to light 1 both times, because the repetition
    // starts before the count-in.
    for (const int lCountIn : {0, 1}) {
        SetCounts({1, 0, lCountIn, 2, 0, 1});
        const tCtrlImitationBars::tLayout lLayout = fLights.Layout();
        EXPECT_EQ(lLayout.OpeningSign.right(), lLayout.Lights[1].Bounds.left());
        EXPECT_EQ(lLayout.ClosingSign.right(), lLayout.Lights.back().Bounds.left());
        EXPECT_EQ(LightWith(&tCtrlImitationBars::tLight::HasTimeSignature), 1);
    }
    test::SavePicture(fLights, "controls/lights-large", 1.5);
    fLights.SetLargeIcons(false);
    EXPECT_EQ(fLights.height(), 58);
    test::SavePicture(fLights, "controls/lights-low", 1.5);
}

TEST_F(BarLights, KeepEachIconClearOfItsText)
{
    fLights.SetTexts({"Key", "First tone", "Count-in", "Get ready", "Bar %d", "Tone %d", "%d bars", "%d tones"});
    fLights.SetStrAnswerText("Sing it back");
    fLights.SetBarIsTone(true);
    // Eight lights, the most that the question allows before it is condensed, so the texts get
    // little room.
    SetCounts({1, 1, 0, 5, 0, 1});
    for (const auto& [lWidth, lSize] : {std::pair{1440, tScreenSizeAdaption::ssaNormal},
                                        {972, tScreenSizeAdaption::ssaNormal},
                                        {600, tScreenSizeAdaption::ssaNormal},
                                        {972, tScreenSizeAdaption::ssaSmall},
                                        {972, tScreenSizeAdaption::ssaVerySmall}}) {
        SCOPED_TRACE(lWidth);
        fLights.SetScreenSizeAdaption(lSize);
        fLights.resize(lWidth, fLights.height());
        for (const tCtrlImitationBars::tLight& lLight : fLights.Layout().Lights) {
            SCOPED_TRACE(lLight.Text.toStdString());
            EXPECT_FALSE(lLight.IconBox.isEmpty());
            EXPECT_FALSE(lLight.TextBox.isEmpty());
            EXPECT_FALSE(lLight.IconBox.intersects(lLight.TextBox));
            EXPECT_TRUE(lLight.Bounds.contains(lLight.IconBox));
            EXPECT_TRUE(lLight.Bounds.contains(lLight.TextBox));
        }
        test::SavePicture(fLights, QString("controls/lights-imitation-%1-%2").arg(lWidth).arg(Ordinal(lSize)));
    }
}

using QuestionProgress = test::tControlsTest;

/// The colour at each cell's middle, or at its top edge.
std::vector<QRgb> CellColors(tCtrlQuestionProgress& aStrip, int aY = 4)
{
    // The middle of cell i of n lies at width * (2i + 1) / (2n): for 7 cells in 972 pixels, cell 0
    // is read at 69 and cell 6 at 902.
    const QImage lImage = test::Painted(aStrip);
    std::vector<QRgb> lColors;
    for (int lCell = 0; lCell < aStrip.TotalQuestionCount(); ++lCell)
        lColors.push_back(lImage.pixel(aStrip.width() * (2 * lCell + 1) / (2 * aStrip.TotalQuestionCount()), aY));
    return lColors;
}

TEST_F(QuestionProgress, ColoursEachResultAndGrows)
{
    tCtrlQuestionProgress lStrip;
    lStrip.resize(972, lStrip.height());
    lStrip.SetSupplementalCount(1);
    lStrip.SetFixedCount(6);
    // Given before a question is made current, this result must leave no trace: the first cell
    // ends up in the colour of result 0.
    lStrip.SetQuestionResult(2);
    for (int lQuestion = 0; lQuestion < 4; ++lQuestion) {
        lStrip.SetCurrentQuestion(lQuestion);
        lStrip.SetQuestionResult(lQuestion);
    }
    lStrip.SetCurrentQuestion(4);
    constexpr QRgb cEmpty = 0xFF1A1B23;
    EXPECT_THAT(CellColors(lStrip),
                ElementsAre(0xFFFF4F55, 0xFFE0E033, 0xFF69B547, 0xFF3333EE, 0xFF5D7ABA, cEmpty, cEmpty));
    // Questions still to come are outlined.
    const std::vector<QRgb> lEdges = CellColors(lStrip, 1);
    EXPECT_NE(lEdges[5], cEmpty);
    EXPECT_NE(lEdges[6], cEmpty);
    test::SavePicture(lStrip, "controls/progress", 1.5);

    // Question 7 lies just past the 7 cells, 6 fixed and 1 supplemental. The strip reports the
    // counts it had and grows by 5 to 12; question 12 is again one too far and makes it 17.
    test::ExpectReport("fQuestionCount:6 fTotalQuestionCount:7");
    lStrip.SetCurrentQuestion(7);
    EXPECT_EQ(lStrip.TotalQuestionCount(), 12);
    lStrip.SetCurrentQuestion(12);
    EXPECT_EQ(lStrip.TotalQuestionCount(), 17);
}

} // namespace
} // namespace velkora
