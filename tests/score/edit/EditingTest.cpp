/*
 * These tests check editing of an answer voice by comparing its text before and after each change.
 * In a metre, an inserted note overwrites the time it needs and rests fill what is left over,
 * while erasing turns a note into a rest and may merge rests. Without a metre, or outside the new
 * notation mode, notes are inserted and removed instead. The rhythm answer adds the limits of the
 * bar and a fixed number of bars, which also decides when its content is rebuilt.
 */
#include "support/score/Editing.h"
#include "support/Reports.h"

namespace velkora::test {

using enum tTimeSignatureIndex;

TEST(VoiceEdit, ANoteOverwritesAsMuchAsItIsLong)
{
    // A note that is partly covered does not survive shortened: C4/4. over D4/4 E4/2. leaves rests
    // where E4 was. A half on the last beat runs across the bar line and swallows the D4 behind
    // it. A triplet eighth splits a quarter rest into three, while a quarter placed inside a
    // triplet replaces the whole triplet. Ties survive a replacement of the same tone and length,
    // but a shorter one breaks them on both sides.
    const struct {
        QString Before;
        int Index;
        QString Note, After;
    } cCases[] = {
        {"r/4 r/4 r/4 r/4", 0, "C4/2", "C4/2 r/4 r/4"},
        {"r/2 r/2", 1, "C4/8", "r/2 C4/8 r/8 r/4"},
        {"D4/4 E4/2.", 0, "C4/4.", "C4/4. r/8 r/4 r/4"},
        {"r/2. r/4 | D4/4 r/2.", 1, "C4/2", "r/2. C4/2 | r/2."},
        {"r/2. r/4", 1, "C4/2", "r/2. C4/2"},
        {"r/4 r/2.", 0, "C4/8t", "C4/8t r/8t r/8t r/2."},
        {"r/1", 0, "C4/16q", "C4/16q r/16q r/16q r/16q r/16q r/4 r/4 r/4"},
        {"D4/8t E4/8t F4/8t r/2.", 1, "C4/8t", "D4/8t C4/8t F4/8t r/2."},
        {"D4/8t E4/8t F4/8t r/2.", 2, "C4/4", "C4/4 r/2."},
        {"r/4 D4/8t E4/8t F4/8t r/2", 0, "C4/4.", "C4/4. r/8 r/2"},
        {"D4/4~ D4/4~ D4/2", 1, "D4/4", "D4/4~ D4/4~ D4/2"},
        {"D4/4~ D4/4~ D4/2", 1, "D4/8", "D4/4 D4/8 r/8 D4/2"},
    };
    for (const auto& lCase : cCases) {
        tTestScore lScore;
        tVoiceEdit& lVoice = WriteAnswer(lScore, lCase.Before);
        const auto lChange = lVoice.InsertNoteAtCursor(OnNote(lCase.Index), Note(lCase.Note));
        ASSERT_TRUE(lChange) << lCase.Before;
        EXPECT_EQ(VoiceText(lVoice), lCase.After);
        // The indices reported for inserted notes must fit the finished voice, after the filling
        // rests have been added.
        for (const tNoteArrayItem& lItem : lChange->Inserted)
            EXPECT_EQ(lVoice.Item(lItem.NoteIndex), lItem.Note);
    }
}

TEST(VoiceEdit, RefusesANoteThatWouldLeaveAGapNoRestCanFill)
{
    tTestScore lScore;
    tVoiceEdit& lVoice = WriteAnswer(lScore, "r/1");
    AllowReports();
    // A dotted 32nd lasts 3/64 of a whole note, which leaves a gap of 1/64 before the next
    // sixteenth. The voice must come out unchanged.
    EXPECT_FALSE(lVoice.InsertNoteAtCursor(OnNote(0), Note("C4/32.")));
    EXPECT_EQ(VoiceText(lVoice), "r/1");
}

TEST(VoiceEdit, ErasingMakesARestOfANoteAndMergesRests)
{
    // Erasing the middle of three tied notes removes both ties. Merging stays within the bar, so
    // r/2 r/2 in the second bar remains, but it also reaches rests behind a note, as in "r/4 C4/2
    // r/8 r/8". Two quarter rests ahead of a note are not joined.
    const struct {
        QString Before;
        int Index;
        QString After;
    } cCases[] = {
        {"C4/4~ C4/4~ C4/2", 1, "C4/4 r/4 C4/2"}, {"C4/8t D4/8t E4/8t r/2.", 1, "C4/8t r/8t E4/8t r/2."},
        {"r/8 r/8 C4/2.", 0, "r/4 C4/2."},        {"r/8t r/8t r/8t r/4 r/2 | r/2 r/2", 2, "r/1 | r/2 r/2"},
        {"r/4 C4/2 r/8 r/8", 0, "r/4 C4/2 r/4"},  {"r/4 r/4 C4/2", 0, "r/4 r/4 C4/2"},
        {"C4/4 r/4 C4/2", 1, "C4/4 r/4 C4/2"},
    };
    for (const auto& lCase : cCases) {
        tTestScore lScore;
        tVoiceEdit& lVoice = WriteAnswer(lScore, lCase.Before);
        const auto lChange = lVoice.RemoveNoteAtCursor(OnNote(lCase.Index));
        EXPECT_EQ(VoiceText(lVoice), lCase.After);
        // When the text stays the same, no change is returned.
        EXPECT_EQ(lChange.has_value(), lCase.Before != lCase.After) << lCase.Before;
        EXPECT_FALSE(lVoice.HasTiedNotes());
    }

    tTestScore lScore;
    tVoiceEdit& lVoice = WriteAnswer(lScore, "C4/4 r/2.");
    lVoice.RemoveNoteAtIndex(0, true);
    EXPECT_EQ(VoiceText(lVoice), "r/1");
}

TEST(VoiceEdit, WithoutAMetreInsertsBeforeAndReplacesOn)
{
    tTestScore lScore(tsNoTime);
    tVoiceEdit& lVoice = WriteAnswer(lScore, "C4 E4");
    lVoice.SetInputCursor(BeforeNote(1));
    lVoice.InsertNoteAtCursor(lVoice.InputCursor(), Note("D4"));
    EXPECT_EQ(VoiceText(lVoice), "C4 D4 E4");

    // Inserting left the cursor on the new D4, so the same call now replaces it where the first
    // one inserted.
    lVoice.InsertNoteAtCursor(lVoice.InputCursor(), Note("Eb4"));
    EXPECT_EQ(VoiceText(lVoice), "C4 Eb4 E4");

    lVoice.RemoveNoteAtCursor(lVoice.InputCursor());
    EXPECT_EQ(VoiceText(lVoice), "C4 E4");
    EXPECT_TRUE(lVoice.InputCursor().IsEqual(BeforeNote(1)));

    ExpectReport("not valid Count:2");
    // After the removal the cursor stands before note 1 and not on a note, so there is nothing to
    // erase; the attempt is reported and changes nothing.
    EXPECT_FALSE(lVoice.RemoveNoteAtCursor(lVoice.InputCursor()));
    EXPECT_EQ(lVoice.RemoveAllNotes()->Removed.Count(), 2);
    EXPECT_TRUE(lVoice.IsEmpty());
}

TEST(VoiceEdit, OutsideTheNewModeATupletComesAndGoesWithItsOnlyNote)
{
    tTestScore lScore;
    auto& lVoice = lScore.Write<tVoiceEdit>("D4/4");
    // The new triplet is placed ahead of D4, which keeps its full length; in the new mode it would
    // have overwritten it.
    lVoice.InsertNoteAtIndex(0, Note("C4/8t"));
    EXPECT_EQ(VoiceText(lVoice), "C4/8t r/8t r/8t D4/4");
    EXPECT_FALSE(lVoice.RemoveNoteAtCursor(OnNote(0)));

    WriteVoice(lVoice, "(r/8t) C4/8t (r/8t) D4/4");
    // C4 is the last real note of its triplet, so the greyed rests around it go as well.
    lVoice.RemoveNoteAtIndex(1, false);
    EXPECT_EQ(VoiceText(lVoice), "D4/4");
}

TEST(VoiceEdit, TiesOnlyNeighboursOfOneTone)
{
    tTestScore lScore;
    const tVoiceEdit& lVoice = WriteAnswer(lScore, "C4/4 C4/4 D4/4 r/8 r/8");
    // Index 0 is the one case with the same tone right after it; C4 before D4, a note before a
    // rest, and the rests do not qualify.
    for (int lIndex = 0; lIndex < lVoice.Count(); ++lIndex)
        EXPECT_EQ(lVoice.IsTieNoteAtCursorAllowed(OnNote(lIndex)), lIndex == 0);
}

TEST(RhythmAnswer, TakesOnlyWhatFitsItsBar)
{
    // In the new mode, time is counted from the cursor to the bar line: from beat 3 a half fits
    // and a dotted half does not. A quarter triplet needs a half note's room, so it does not fit
    // in the last beat. In the old mode an insertion pushes the rest along: 2+1+1 quarters fit,
    // 2+2+1 do not. Replacing the quarter with a half gives 2+2 and fits.
    const struct {
        bool NewMode;
        QString Answer;
        tInputCursor Cursor;
        QString Note;
        bool Fits;
    } cCases[] = {
        {true, "r/2 r/4 r/4", OnNote(1), "x/2", true},
        {true, "r/2 r/4 r/4", OnNote(1), "x/2.", false},
        {true, "r/2. r/4", OnNote(1), "x/8t", true},
        {true, "r/2. r/4", OnNote(1), "x/4t", false},
        {true, "r/2. x/8t r/8t r/8t", OnNote(3), "x/8t", true},
        {true, "r/2. x/8t r/8t r/8t", OnNote(2), "x/4", false},
        {false, "x/2 x/4 (r/4)", BeforeNote(1), "x/4", true},
        {false, "x/2 x/4 (r/4)", BeforeNote(1), "x/2", false},
        {false, "x/2 x/4 (r/4)", OnNote(1), "x/2", true},
        {false, "x/2 x/4 (r/4)", OnNote(2), "x/2", false},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Note + " into " + lCase.Answer);
        tTestScore lScore;
        auto& lVoice = lScore.Write<tVoiceEditRhythm>(lCase.Answer);
        lVoice.SetNewNotationInputMode(lCase.NewMode);
        EXPECT_EQ(lVoice.IsInsertAtCursorAllowed(lCase.Cursor, *Note(lCase.Note)), lCase.Fits);
        EXPECT_EQ(lVoice.EnoughSpace(lCase.Cursor, *Note(lCase.Note)), lCase.Fits);
    }
}

TEST(RhythmAnswer, IsRebuiltOnlyForANewNumberOfBars)
{
    tTestScore lScore;
    auto& lVoice = WriteAnswer<tVoiceEditRhythm>(lScore);
    lVoice.SetBarCountFixed(2);
    lVoice.InsertNoteAtIndex(0, Note("C4/1"));
    // Repeating the present count, or passing zero or a negative one, must not rebuild the voice,
    // which would wipe out the C4.
    for (const int lBars : {2, 0, -3}) {
        lVoice.SetBarCountFixed(lBars);
        EXPECT_EQ(VoiceText(lVoice), "C4/1 | r/1");
    }

    tTestScore lFreeTime(tsNoTime);
    auto& lUntimed = WriteAnswer<tVoiceEditRhythm>(lFreeTime);
    lUntimed.SetBarCountFixed(2);
    // Without a metre there are no bars to fix, and the count stays at -1.
    EXPECT_EQ(lUntimed.BarCountFixed(), -1);
}

TEST(RhythmAnswer, ACopyHoldsJustTheNotesOfItsSource)
{
    tTestScore lScore;
    auto& lSource = WriteAnswer<tVoiceEditRhythm>(lScore, "C4/1~ | C4/1");
    auto& lCopy = lScore.Write<tVoiceEditRhythm>();
    lCopy.SetNewNotationInputMode(true);
    // The copy first holds four bars of its own; assigning must replace both its content and its
    // bar count, with no rests left over.
    lCopy.SetBarCountFixed(4);
    lCopy.Assign(lSource);
    EXPECT_EQ(VoiceText(lCopy), "C4/1~ | C4/1");
    EXPECT_EQ(lCopy.BarCountFixed(), 2);
}

} // namespace velkora::test
