/*
 * Checks bar arithmetic in ticks, where a 4/4 bar has 6720: groups, metronome clicks, scale
 * lengths, beams, and the lists and stored values of metres. The second half checks
 * tNoteInsertList, which splits a span into note values along the groups that tTimeSignature
 * defines. Sweeps over all metres test the general rules, and small tables pin down single
 * results. Split turns such a list into short text for comparison.
 */
#include "music/metre/TimeSignature.h"

#include "music/metre/NoteInsertList.h"
#include "music/metre/TimeSignatureFile.h"
#include "music/metre/TimeSignatureList.h"
#include "music/notes/Note.h"
#include "support/Reports.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tMetronomeClickTypeFileV6;
using enum tTimeSignatureIndex;
using testing::ElementsAre;

// The finest step of the grid: 6720 / 32.
constexpr int c32nd = 210;

/// The values by their lower numbers: "8 4.".
QString Split(tTimeSignatureIndex aIndex, int aStart, int aEnd)
{
    QStringList lValues;
    for (const tNoteInsert& lInsert : tNoteInsertList(tTimeSignature(aIndex), aStart, aEnd))
        lValues.append(QString::number(tTimeSignature::BeatNoteNumber(lInsert.NoteValue))
                       + (lInsert.NoteType == tNoteType::ntDotted ? "." : ""));
    return lValues.join(' ');
}

TEST(TimeSignature, GroupsFillTheBar)
{
    for (const tTimeSignatureIndex lIndex : EnumRange(ts2_2, tsNoTime)) {
        const tTimeSignature lMetre(lIndex);
        SCOPED_TRACE(Ordinal(lIndex));
        // Starts one bar in, so the queries must also fold positions beyond the first bar.
        int lPosition = lMetre.BarLength();
        for (int lGroup = 0; lGroup < lMetre.GroupCount(); ++lGroup) {
            EXPECT_TRUE(lMetre.IsBeginningOfGroup(lPosition));
            EXPECT_EQ(lMetre.GetCurrentGroup(lPosition), lGroup);
            lPosition += lMetre.GetGroupLength(lGroup);
            // The last tick of a group has just itself left.
            EXPECT_EQ(lMetre.GetEmptySpaceInGroup(lPosition - 1), 1);
        }
        EXPECT_EQ(lPosition, 2 * lMetre.BarLength());
        EXPECT_EQ(GetLengthTicks(tNoteType::ntNormal, tTimeSignatureList::GetBeatUnitNoteValue(lIndex)),
                  lMetre.BeatLength());
    }
    // 5040 is the middle of the second half note in 3/2. In 7/8, grouped 2 + 2 + 3 eighths, it
    // falls inside the last group, which starts at 3360.
    EXPECT_TRUE(tTimeSignature(ts3_2).IsBeginningOfSubGroup(5040));
    EXPECT_FALSE(tTimeSignature(ts7_8).IsBeginningOfSubGroup(5040));
    // Without a metre a group still ends at 3360, and 3360 - 2000 = 1360.
    EXPECT_EQ(tTimeSignature(tsNotSet).GetEmptySpaceInGroup(2000), 1360);
}

TEST(TimeSignature, ClicksAsItsMetreAllows)
{
    // A dot is a silent beat, x a click and X the last click of the bar. 3/4 has no compound beat,
    // so that wish gives every beat. Even mcNone counts the first beat, but never as the last
    // click.
    const struct {
        tTimeSignatureIndex Index;
        tMetronomeClickTypeFileV6 Wish;
        const char* Beats;
    } cCases[] = {{ts9_8, mcCompound, "x..x..X.."},
                  {ts6_8, mcAll, "xxxxxX"},
                  {ts3_4, mcCompound, "xxX"},
                  {tsNoTime, mcAll, "X."},
                  {ts4_4, mcNone, "x..."}};
    for (const auto& lCase : cCases) {
        const tTimeSignature lMetre(lCase.Index);
        QString lBeats;
        for (int lBeat = 0; lBeat < lMetre.BeatsInBar(); ++lBeat) {
            const char* lClick = lMetre.IsBeatOnLastClick(lBeat, lCase.Wish) ? "X" : "x";
            lBeats += lMetre.IsBeatOnClick(lBeat, lCase.Wish) ? lClick : ".";
        }
        EXPECT_EQ(lBeats, lCase.Beats);
        // In 9/8 three clicks of 2520 make the bar of 7560.
        EXPECT_EQ(lMetre.GetClickCount(lCase.Wish) * lMetre.GetClickLengths(0, lCase.Wish), lMetre.BarLength());
    }
}

TEST(TimeSignature, HoldsTheOuterTonesOfAScale)
{
    // The first eight lengths make 3360 + 6 * 1680 + 6720 = 20160, exactly three bars. In 6/8 the
    // first nine fill three bars of 5040. The final entry repeats the one before it.
    EXPECT_THAT(tTimeSignature(ts4_4).GetScaleToneLengths(8),
                ElementsAre(3360, 1680, 1680, 1680, 1680, 1680, 1680, 6720, 6720));
    EXPECT_THAT(tTimeSignature(ts6_8).GetScale5ToneLengths(8),
                ElementsAre(2520, 840, 840, 840, 2520, 840, 840, 840, 5040, 5040));
}

TEST(TimeSignature, DecidesOnBeams)
{
    const tTimeSignature lMetre(ts4_4);
    // All three notes last 420 ticks; only their place in the beat decides.
    EXPECT_TRUE(lMetre.GetNoteRsnip(0, 420));
    EXPECT_FALSE(lMetre.GetNoteRsnip(1260, 1680));
    EXPECT_FALSE(lMetre.GetNoteRsnip(420, 840));

    const tNotePtr lFirst = tNote::Create();
    lFirst->SetNoteValue(tNoteValue::nvEighth);
    // Copied before the first note becomes a rest, so this one stays a sounding eighth.
    const tNotePtr lNote = tNote::Create(*lFirst);
    lFirst->SetIsARest(true);
    // A rest may come first but not second, a fourth note must exist, and the first may not start
    // at 1680.
    EXPECT_TRUE(lMetre.AllowSkipGroupShift(lFirst.get(), lNote.get(), lNote.get(), lNote.get()));
    EXPECT_FALSE(lMetre.AllowSkipGroupShift(lNote.get(), lFirst.get(), lNote.get(), lNote.get()));
    EXPECT_FALSE(lMetre.AllowSkipGroupShift(lNote.get(), lNote.get(), lNote.get(), nullptr));
    lFirst->SetPositionInBar(1680);
    EXPECT_FALSE(lMetre.AllowSkipGroupShift(lFirst.get(), lNote.get(), lNote.get(), lNote.get()));
}

TEST(TimeSignatureList, FindsAndListsMetres)
{
    for (const auto& lItem : tTimeSignatureList::ListAllTimeSignatures())
        EXPECT_EQ(lItem.Caption, lItem.Index == tsNoTime ? "-/-" : tTimeSignature::ToStr(lItem.Index));
    EXPECT_EQ(tTimeSignatureList::IndexToVisualIndex(ts12_8), 17);
    // The text follows the visual order, not the order given, and leaves out tsNoTime.
    EXPECT_EQ(tTimeSignatureList::ListTimeSignaturesString({ts6_8, ts3_1, ts2_4, tsNoTime}), "3/1, 2/4 & 6/8");
    EXPECT_EQ(tTimeSignatureList::ListTimeSignaturesString({ts6_8}), "6/8");

    EXPECT_EQ(tTimeSignatureList::GetTimeSignatureIndex(4, 4), ts4_4);
    // The nearest metre has the same length: 8/8 equals 4/4, and 1/2 equals 2/4. For 2/8 there is
    // none.
    EXPECT_EQ(tTimeSignatureList::GetNearestTimeSignatureIndex(8, 8), ts4_4);
    EXPECT_EQ(tTimeSignatureList::GetNearestTimeSignatureIndex(1, 2), ts2_4);
    EXPECT_EQ(tTimeSignatureList::GetNearestTimeSignatureIndex(2, 8), tsNotSet);
}

TEST(TimeSignatureFile, StoresMetresAndOnlyWarnsOfAnUnknownOne)
{
    for (const tTimeSignatureIndex lIndex : EnumRange(ts2_2, tsNoTime))
        EXPECT_EQ(TimeSignatureFromV6(TimeSignatureToV6(lIndex)), lIndex);
    // 6/4 has no bit in the stored set and is dropped without a report.
    EXPECT_EQ(TimeSignatureSetToV6({ts4_4, ts6_4, tsNoTime}), 0x0011);
    // The bits 0x0011 are 4/4 and no time, so the two upper bits yield just 5/8; one of them is
    // ignored.
    EXPECT_EQ(TimeSignatureSetFromV6(0xC011), (tTimeSignatureIndexSet{ts4_4, ts5_8, tsNoTime}));

    test::ExpectReport("unsupported value of tTimeSignatureFileV6:18");
    EXPECT_EQ(TimeSignatureFromV6(tTimeSignatureFileV6{18}), tsNotSet);
}

TEST(NoteInsertList, TakesTheLongestValuesThatTheGroupsAllow)
{
    EXPECT_EQ(Split(ts4_4, 0, 6720), "1");
    // The eighth fills up to 1680, three quarters reach the bar line at 6720, a whole note takes
    // the next bar, and a quarter ends at 15120. Only a full bar may join groups, so no half note
    // appears.
    EXPECT_EQ(Split(ts4_4, 840, 15120), "8 4 4 4 1 4");
    // The longest value comes first: 420 + 840 = 1260, then 420 up to the beat.
    EXPECT_EQ(Split(ts4_4, 420, 1680), "8 16");
    EXPECT_EQ(Split(ts6_8, 0, 4200), "4. 4");
    EXPECT_EQ(Split(ts7_8, 0, 5880), "4 4 4.");
    EXPECT_EQ(Split(ts3_4, 0, 0), "");
}

TEST(NoteInsertList, FillsAnySpanOnTheGridWithoutCrossingAGroup)
{
    for (const tTimeSignatureIndex lIndex : EnumRange(tsNotSet, tsNoTime)) {
        const tTimeSignature lMetre(lIndex);
        const int lBar = lMetre.BarLength();
        for (int lStart = 0; lStart < lBar; lStart += c32nd) {
            // Spans run up to the end of the second bar, so they also cross a bar line.
            for (int lEnd = lStart + c32nd; lEnd <= 2 * lBar; lEnd += c32nd) {
                int lPosition = lStart;
                for (const tNoteInsert& lInsert : tNoteInsertList(lMetre, lStart, lEnd)) {
                    const int lLength = lInsert.GetLengthTicks();
                    const bool lIsWholeBar = lInsert.NoteValue == tNoteValue::nvWhole && lLength == lBar;
                    // Pos counts within its bar, while lPosition runs on.
                    ASSERT_EQ(lInsert.Pos, lPosition % lBar);
                    ASSERT_TRUE(lIsWholeBar || lLength <= lMetre.GetEmptySpaceInGroup(lPosition));
                    lPosition += lLength;
                }
                ASSERT_EQ(lPosition, lEnd) << "from " << lStart << " in " << tTimeSignature::ToStr(lIndex);
            }
        }
    }
}

TEST(NoteInsertList, GivesUpOnWhatATupletLeavesOver)
{
    test::ExpectReport("lTicksLeft:70 < cNoteLengthMin:210");
    test::ExpectReport("Length:1120 Sum:1260");
    // 560 is a triplet's third of a quarter. The span of 1120 holds 1050 on the grid and leaves
    // 70, below the smallest value of 210. Filling that up would make 1260, so the list is emptied
    // and both reports are made.
    EXPECT_EQ(Split(ts4_4, 560, 1680), "");
}

} // namespace
} // namespace velkora
