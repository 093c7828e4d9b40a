/*
 * Checks how a stave maps tones to line positions, picks and stores its clef, and how a system
 * keeps the two halves of a grand staff together. Clefs reduces a system to its list of clefs, so
 * that a test can compare the order of staves after joining, splitting and removing. The stave
 * tests run through tables of cases, while the system tests are sequences in which each step
 * builds on the staves left by the one before.
 */
#include "music/sheet/System.h"

#include "support/Reports.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tClefType;
using enum tStaveGroupType;
using testing::ElementsAre;

std::vector<tClefType> Clefs(const tSystem& aSystem)
{
    std::vector<tClefType> lClefs;
    for (const auto& lStave : aSystem)
        lClefs.push_back(lStave->ClefType());
    return lClefs;
}

TEST(Stave, PutsTonesWhereItsClefSays)
{
    const struct {
        tClefType Clef;
        int TopLine, BottomLine;
    } cCases[] = {{ctG, 77, 64}, {ctF, 57, 43}, {ctC, 67, 53}, {ctG_8vb, 65, 52}};
    for (const auto& lCase : cCases) {
        const tStave lStave(lCase.Clef);
        // Y grows downwards from the top line, and the bottom line is four spaces of 10 lower, at
        // 40.
        EXPECT_EQ(lStave.CalculateNoteY(lCase.TopLine), 0);
        EXPECT_EQ(lStave.CalculateNoteY(lCase.BottomLine), 40);
        EXPECT_TRUE(lStave.IsOnAStaveLine(lCase.TopLine));
        // Two semitones above each of these top lines is the next letter, which sits in the space
        // above the line.
        EXPECT_FALSE(lStave.IsOnAStaveLine(lCase.TopLine + 2));
    }
}

TEST(Stave, ChoosesAClefForItsContent)
{
    // Without a wish the tone range decides, and a range of -1 to -1, meaning no tones, gives the
    // G clef. A wish beats the range, but rhythm voices beat the wish.
    const struct {
        int Lowest, Highest;
        bool Rhythm;
        tClefType Wish, Clef;
    } cCases[] = {{48, 64, false, ctNoClef, ctF},
                  {55, 65, false, ctNoClef, ctG},
                  {-1, -1, false, ctNoClef, ctG},
                  {48, 64, false, ctC, ctC},
                  {48, 64, true, ctC, ctPercussionLine}};
    for (const auto& lCase : cCases) {
        // The starting clef is none of the expected ones, so a call that changes nothing fails.
        tStave lStave(ctG_8vb);
        lStave.LowestNotationMidiTone = lCase.Lowest;
        lStave.HighestNotationMidiTone = lCase.Highest;
        lStave.HasRhythmVoices = lCase.Rhythm;
        lStave.AutoSetClef(lCase.Wish);
        EXPECT_EQ(lStave.ClefType(), lCase.Clef);
    }
}

TEST(Stave, StoresItsClefAndRefusesUnknownCodes)
{
    const struct {
        tClefType Clef;
        std::uint8_t Byte;
    } cCases[] = {
        {ctG, 0x05},     {ctF, 0x0E}, {ctC, 0x0B}, {ctG_8vb, 0xE5}, {ctPercussionLine, 0x04}, {ctPercussionStaff, 0x08},
        {ctNoClef, 0x00}};
    tClefType lClef{};
    for (const auto& lCase : cCases) {
        const tStave lStave(lCase.Clef);
        EXPECT_EQ(lStave.ClefTypeAsV8().Data, lCase.Byte);
        EXPECT_TRUE(tStave::ClefTypeFromV8({lCase.Byte}, lClef));
        EXPECT_EQ(lClef, lCase.Clef);
        EXPECT_EQ(tStave::ClefTypeFromV6(lStave.GetAsStaveV6().Clef), lCase.Clef);
    }
    EXPECT_FALSE(tStave::ClefTypeFromV8({0x0C}, lClef));
    // The last case left ctNoClef here, so the refused code did write ctG. Callers get a usable
    // clef but must check the result to notice the refusal.
    EXPECT_EQ(lClef, ctG);
    EXPECT_EQ(tStave::ClefTypeFromV6(tClefFileV6{7}), ctNoClef);

    tStaveGroupType lGroup{};
    EXPECT_TRUE(tStave::GroupTypeFromV8(10, lGroup));
    EXPECT_FALSE(tStave::GroupTypeFromV8(11, lGroup));
    EXPECT_EQ(lGroup, sgtBracketSimpleEnd);
    // Code 0 is refused as well, yet it resets the group to sgtNotGrouped.
    EXPECT_FALSE(tStave::GroupTypeFromV8(0, lGroup));
    EXPECT_EQ(lGroup, sgtNotGrouped);
}

TEST(System, JoinsAndSplitsAGrandStaff)
{
    tSystem lSystem;
    lSystem.ResetToClef(tCleffSettingV6::csC);
    lSystem.AddStave(ctPercussionLine);
    // In hundredths of the line height: 400 gives 40 at the height of 10.
    lSystem[0].SetBottomMarginScaled(400);

    lSystem.ChangeToGrandStaff(0);
    EXPECT_THAT(Clefs(lSystem), ElementsAre(ctG, ctF, ctPercussionLine));
    // The margin set on the single stave moves to the lower half, and the upper half gets the
    // inner distance of 18.
    EXPECT_EQ(lSystem[0].BottomMargin(), 18);
    EXPECT_EQ(lSystem[1].BottomMargin(), 40);

    // Naming the lower half works too: the upper stave stays and takes the outer margin of 40
    // back.
    lSystem.ChangeGrandStaffToSingle(1);
    EXPECT_THAT(Clefs(lSystem), ElementsAre(ctG, ctPercussionLine));
    EXPECT_FALSE(lSystem[0].IsPartOfGrandStaff());
    EXPECT_EQ(lSystem[0].BottomMargin(), 40);

    lSystem.SetSelectedStaveIndex(lSystem.AddGrandStaff());
    // Removing one half takes the other along, and a selection inside the pair is cleared.
    lSystem.RemoveStave(3);
    EXPECT_THAT(Clefs(lSystem), ElementsAre(ctG, ctPercussionLine));
    EXPECT_EQ(lSystem.SelectedStaveIndex(), -1);
}

TEST(System, HalfAGrandStaffTakesNoNeighbourWithIt)
{
    tSystem lSystem;
    lSystem.SetRowCount(1);
    // F before G is the wrong way round, so these two are marked as halves but form no pair.
    lSystem.AddStave(ctF, true);
    lSystem.AddStave(ctG, true);
    lSystem.AddStave(ctF);
    // Without a partner the grand rectangle shrinks to the stave's own, margins included.
    EXPECT_EQ(lSystem.GetGrandRowRect(0, 0), lSystem[0].GetRowRectWithMargins(0));

    test::ExpectReport("this is not a Grandstaff");
    lSystem.RemoveStave(1);
    lSystem.RemoveStave(0);
    // Each removal took one stave of the three; had either taken a neighbour along, the list would
    // be empty.
    EXPECT_THAT(Clefs(lSystem), ElementsAre(ctF));
}

} // namespace
} // namespace velkora
