/*
 * These tests follow the input cursor of an editable voice, which stands either on a note or in
 * the gap before one. They move it by steps, request places that do not exist or are not allowed,
 * and read back where it ended up in a short notation. The last test covers what an answer voice
 * takes over from its question: a first tone, and leading rests that the cursor and edits must
 * leave alone.
 */
#include "music/tones/PlayType.h"
#include "support/Reports.h"
#include "support/score/Editing.h"

namespace velkora::test {

using enum tTimeSignatureIndex;

namespace {

/// "2" on a note, "^2" before it.
QString Cursor(const tVoiceEdit& aVoice)
{
    return (aVoice.InputCursor().IsBefore() ? "^" : "") + QString::number(aVoice.InputCursor().Index());
}

} // namespace

TEST(InputCursor, StepsBeforeAndOntoEachNote)
{
    tTestScore lScore(tsNoTime);
    tVoiceEdit& lVoice = WriteAnswer(lScore, "C4 D4");
    // The rows build on each other. Two notes give five stops: ^0, 0, ^1, 1, ^2. Three steps from
    // ^0 reach note 1, and of nine more just one is possible. The count returned keeps the sign of
    // the direction.
    const struct {
        int Steps, Taken;
        const char* Cursor;
    } cMoves[] = {{3, 3, "1"}, {9, 1, "^2"}, {-2, -2, "^1"}, {-9, -2, "^0"}, {0, 0, "^0"}};
    for (const auto& lMove : cMoves) {
        EXPECT_EQ(lVoice.ShiftSelectedItem(lMove.Steps), lMove.Taken);
        EXPECT_EQ(Cursor(lVoice), lMove.Cursor);
        EXPECT_EQ(lVoice.SelectedItemValid(), lMove.Cursor[0] != '^');
    }

    // With modify-only on, ShiftInputCursor() does not move, and a single step of the selection
    // reaches note 1.
    lVoice.SetModifyOnly(true);
    EXPECT_EQ(lVoice.ShiftInputCursor(1), 0);
    EXPECT_EQ(lVoice.ShiftSelectedItem(1), 1);
    EXPECT_EQ(Cursor(lVoice), "1");
}

TEST(InputCursor, IsRepairedWhenReadAndRefusedWhenItDoesNotFit)
{
    tTestScore lScore(tsNoTime);
    tVoiceEdit& lVoice = WriteAnswer(lScore, "C4 D4 E4");
    lVoice.SetInputCursor(3, false);
    EXPECT_EQ(Cursor(lVoice), "^0");
    lVoice.SetInputCursor(7, false);
    EXPECT_EQ(Cursor(lVoice), "^3");
    lVoice.SetInputCursor(OnNote(9));
    EXPECT_EQ(Cursor(lVoice), "^3");

    // Without places before notes, an index out of range falls back to note 0, and a request for
    // the place before note 2 is reported and lands on the note.
    lVoice.SetInputCursorIsBeforeAllowed(false);
    lVoice.SetInputCursor(7, false);
    EXPECT_EQ(Cursor(lVoice), "0");
    ExpectReport("setting IsBefore false");
    lVoice.SetInputCursor(2, true);
    EXPECT_EQ(Cursor(lVoice), "2");
}

TEST(InputCursor, HidingItSortsTheTonesAndMovesItToTheEnd)
{
    tTestScore lScore(tsNoTime);
    tVoiceEdit& lVoice = WriteAnswer(lScore, "G4 C4");
    lVoice.SetInputCursorVisible(false);
    EXPECT_EQ(VoiceText(lVoice), "C4 G4");
    EXPECT_EQ(Cursor(lVoice), "^2");
}

TEST(InputCursor, StaysOutOfTupletsAndUnwrittenTime)
{
    tTestScore lScore(ts2_4);
    auto& lVoice = lScore.Write<tVoiceEditRhythm>("C4/8t D4/8t E4/8t F4/4 | (r/4) (r/4)");
    // Notes 0 to 2 form the triplet and 4 and 5 are unwritten time. A place inside the triplet
    // becomes the note itself, and the place before the first greyed rest becomes that rest. The
    // last two requests are refused and leave ^3 from the third, so the order matters.
    const std::pair<tInputCursor, const char*> cRequests[] = {
        {BeforeNote(1), "1"}, {BeforeNote(4), "4"}, {BeforeNote(3), "^3"}, {OnNote(5), "^3"}, {BeforeNote(6), "^3"}};
    for (const auto& [lRequest, lCursor] : cRequests) {
        lVoice.SetInputCursor(lRequest);
        EXPECT_EQ(Cursor(lVoice), lCursor);
    }
    lVoice.ShiftInputCursor(2);
    EXPECT_EQ(Cursor(lVoice), "4");
}

TEST(VoiceEdit, TakesItsFirstToneAndLeadingRestsFromTheQuestion)
{
    tTestScore lScore;
    tVoiceStaff& lQuestion = lScore.Write("r/4 r/8 F#4/8 A4/2", tVoiceRole::vrQuestion);
    auto& lAnswer = WriteAnswer<tVoiceEditRhythm>(lScore);
    lAnswer.SetRelatedVoices(lQuestion);
    lAnswer.SetBarCountFixed(1);
    EXPECT_EQ(lAnswer.GetFirstTone(), 66);

    tPlayType lPlayType;
    lPlayType.SetPlayChoice(tPlayMethodFileV6::pcDescending);
    // Descending play starts from A4 (69) instead of F#4 (66). The default play type brings F#4
    // back, as a quarter although the question has an eighth.
    lAnswer.SetFirstTone(lPlayType);
    EXPECT_EQ(lAnswer.FirstTone()->Tone(), 69);
    lAnswer.SetFirstTone({});
    EXPECT_EQ(lAnswer.FirstTone()->Length(), cTicksPerQuarter);
    EXPECT_EQ(lAnswer.FirstTone()->DrawnAccidental().Code(), cSharp);

    // The question's two leading rests are copied and protected: the cursor starts behind them, an
    // insertion on index 1 fails, and removing all notes keeps them. Clear() does drop them, but
    // not the first tone.
    lAnswer.UpdateLeadingRests();
    EXPECT_EQ(VoiceText(lAnswer), "r/4 r/8 r/8 r/4 r/4");
    EXPECT_EQ(Cursor(lAnswer), "2");
    EXPECT_FALSE(lAnswer.InsertNoteAtCursor(OnNote(1), Note("C4/8")));

    lAnswer.InsertNoteAtIndex(2, Note("C4/4"));
    EXPECT_TRUE(lAnswer.RemoveAllNotes());
    EXPECT_EQ(VoiceText(lAnswer), "r/4 r/8 r/8 r/4 r/4");
    EXPECT_EQ(lAnswer.GetNumberOfPreselectedNotes(), 2);

    lAnswer.Clear(false);
    EXPECT_EQ(VoiceText(lAnswer), "r/1");
    EXPECT_TRUE(lAnswer.FirstTone());
}

} // namespace velkora::test
