/*
 * Covers places in a score: positions by bar and tick, the beat form used by score references, the
 * input cursor, and arrays of notes sorted by index. The constants below give a bar of four beats,
 * 6720 ticks, on which the expected numbers rest. Score references are converted in both
 * directions, because a bar's start and end must stay distinct.
 */
#include "music/notes/NotePosition.h"

#include "music/notes/InputCursor.h"
#include "music/notes/Note.h"
#include "music/notes/NoteArray.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

constexpr int cBeat = 1680;
constexpr int cBar = 4 * cBeat;

TEST(NotePosition, CountsByBarAndThenByTicks)
{
    // 2 * 6720 + 840 = 14280; an unset position gives -1.
    EXPECT_EQ(tNotePosition(2, 840).AbsolutePosition(cBar), 14280);
    EXPECT_EQ(tNotePosition().AbsolutePosition(cBar), -1);
    // The bar decides first, so 5000 ticks in bar 1 still come before the start of bar 2.
    EXPECT_EQ(tNotePosition(1, 5000).Compare({2, 0}), -1);
    EXPECT_EQ(tNotePosition(2, 10).Compare({2, 0}), 1);
    // Beats count from 1, so beat 3 of 4 begins after two whole beats.
    EXPECT_EQ(tNotePosition::BeatsToNotePosition(3, 4, cBar), 2 * cBeat);
    EXPECT_TRUE(tNotePosition::IsFullRange({}, {}));
    test::ExpectReport("case not allowed");
    // A negative tick within a bar is reported but still counts as valid.
    EXPECT_TRUE(tNotePosition(3, -1).IsValid());
}

TEST(NotePosition, AScoreReferenceKeepsBothEdgesOfABarApart)
{
    // As an end, beat 0 means the end of the bar. Tick 0 as an end therefore needs a value of its
    // own, or it would read back as 6720.
    const struct {
        int Ticks;
        bool IsEnd;
        int Beat;
    } cCases[] = {{0, false, 0},
                  {2 * cBeat, false, 2},
                  {0, true, tNotePosition::cBeatStartOfBar},
                  {cBeat, true, 1},
                  {cBar, true, 0}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(testing::Message() << lCase.Ticks << (lCase.IsEnd ? " as an end" : " as a start"));
        EXPECT_EQ(tNotePosition::ScoreRefPositionInBarToBeatInBar({5, lCase.Ticks}, cBeat, lCase.IsEnd, cBar),
                  lCase.Beat);

        tNotePosition lStored;
        lStored.ScoreRefSetBeatPosition(5, lCase.Beat, lCase.IsEnd);
        EXPECT_EQ(tNotePosition::ScoreRefBeatInBarToPositionInBar(lStored, cBeat, cBar), lCase.Ticks);
        // A position already stored in beats passes through unchanged.
        EXPECT_EQ(tNotePosition::ScoreRefPositionInBarToBeatInBar(lStored, cBeat, lCase.IsEnd, cBar), lCase.Beat);
    }
}

TEST(InputCursor, StandsPastTheLastNoteOnlyWhenBefore)
{
    // Index 4 in a list of four is one past the last note, which is allowed for a cursor that
    // stands before a note and for no other.
    tInputCursor lCursor(4, true, true);
    EXPECT_TRUE(lCursor.IsSane(4));

    lCursor.SetIsBeforeAllowed(false);
    EXPECT_FALSE(lCursor.IsSane(4));
    EXPECT_TRUE(lCursor.IsSane(5));
    test::ExpectReport("SetIsBefore");
    lCursor.SetIsBefore(true);
    EXPECT_FALSE(lCursor.IsBefore());
}

TEST(NoteArray, StaysSortedWithEqualIndexesInOrderOfArrival)
{
    tNoteArray lArray;
    tNoteArray lMore;
    lArray.AddItem(7, tNote::Create(64));
    lArray.AddItem(2, tNote::Create(60));
    lArray.AddItem(2, tNote::Create(61));
    lMore.AddItem(5, tNote::Create(63));
    lMore.AddItem(2, tNote::Create(62));
    // Merging keeps the same rule: the 62 arrives last at index 2 and goes behind 60 and 61, and
    // 63 at index 5 goes before 64 at index 7.
    lArray.AddItems(lMore);

    for (int lIndex = 0; lIndex < 5; ++lIndex)
        EXPECT_EQ(lArray.GetNote(lIndex)->Tone(), 60 + lIndex);
    test::ExpectReport("out of range");
    EXPECT_EQ(lArray.GetNote(5), nullptr);
}

TEST(NoteArray, OnlyRestsCompareEqual)
{
    tNoteArray lArray;
    lArray.AddItem(0, tNote::Create());
    // The array is compared with itself, so the result depends on the rest and on the flag, not on
    // a difference between notes.
    EXPECT_FALSE(lArray.IsEqual(lArray, true));

    lArray.GetNote(0)->SetIsARest(true);
    EXPECT_TRUE(lArray.IsEqual(lArray, true));
    EXPECT_FALSE(lArray.IsEqual(lArray, false));
}

} // namespace
} // namespace velkora
