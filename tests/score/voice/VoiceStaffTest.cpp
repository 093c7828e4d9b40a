/*
 * Checks the operations on a staff voice: monophonic edits, copying, lookup by position,
 * selection, filling and merging rests, stretching notes, thinning polyphony, transposing and the
 * descending form of a scale. Nearly all follow one pattern: a voice is written as text, one
 * operation runs, and the text or a property of each note is compared. Lengths are counted with
 * 1680 to the quarter, and a note is printed with @ when it does not start where the one before it
 * ends.
 */
#include "score/edit/VoiceEdit.h"
#include "support/Reports.h"
#include "support/score/TestScore.h"

namespace velkora::test {

using enum tTimeSignatureIndex;
using testing::ElementsAre;

TEST(VoiceStaff, MonophonicEditsKeepTheNotesContiguous)
{
    tTestScore lScore(ts3_4);
    tVoiceStaff& lVoice = lScore.Write("C4/4 D4/4");
    lVoice.InsertMonophonicNote(0, Note("B3/2"));
    lVoice.AddMonophonicNote(Note("E4/2"));
    EXPECT_EQ(VoiceText(lVoice), "B3/2 C4/4 | D4/4 E4/2");
    EXPECT_TRUE(lVoice.ConformsToTimeSignature());

    // Later notes move up to close the gap, so D4 crosses the bar line and the second bar is left
    // with 3360 of its 5040.
    lVoice.DeleteMonophonicNote(1);
    EXPECT_EQ(VoiceText(lVoice), "B3/2 D4/4 | E4/2");
    EXPECT_FALSE(lVoice.ConformsToTimeSignature());
    // With false the other notes keep their places, so D4 stays at 3360 with nothing before it.
    EXPECT_EQ(lVoice.RemoveMonophonicNote(lVoice[0], false), 0);
    EXPECT_EQ(VoiceText(lVoice), "D4/4@3360 | E4/2");
}

TEST(VoiceStaff, ReportsMisuseAndChangesNothing)
{
    tTestScore lScore;
    tVoiceStaff& lVoice = lScore.Write("C4/1");
    lVoice.SetIsPolyphonic(true);
    EXPECT_EQ(lVoice.GetNoteBarNum(1), -1);
    lVoice.DeleteNote(1);
    // Only warns and then adds the note all the same, whereas the calls before it have no effect.
    lVoice.AddMonophonicNote(Note("D4/1"));

    EXPECT_EQ(VoiceText(lVoice), "C4/1 | D4/1");
    EXPECT_FALSE(lVoice.IsPolyphonic());
    using testing::HasSubstr;
    EXPECT_THAT(TakeReports().join('\n').toStdString(),
                testing::AllOf(HasSubstr("cannot set IsPolyphonic"), HasSubstr("GetNoteBarNum: error Index:1 Count:1"),
                               HasSubstr("DeleteNote: aIndex:1"),
                               HasSubstr("AddMonophonicNote: warning AllowsPolyphonic")));
}

TEST(VoiceStaff, ACopyHasTiesOfItsOwnAndKeepsTheOrderOfTheNotes)
{
    tTestScore lScore;
    tVoiceEdit& lSource = lScore.Write<tVoiceEdit>("G4/2~ G4/4 C4/4");
    tVoiceEdit& lCopy = lScore.Write<tVoiceEdit>("A4/1");
    lCopy.SetInputCursorVisible(false);
    lCopy.Assign(lSource);
    EXPECT_TRUE(lCopy.IsEqual(lSource));

    lSource.Clear();
    EXPECT_EQ(VoiceText(lCopy), "G4/2~ G4/4 C4/4");
    // The tied length is 3360 + 1680 = 5040. It can only be right after the source was cleared if
    // the tie links lead to the copy's own notes.
    EXPECT_EQ(lCopy.GetNoteTotalLength(0), 5040);
    EXPECT_TRUE(lCopy.GetNoteIsTied(1));
}

TEST(VoiceStaff, FindsNotesByBarAndPosition)
{
    tTestScore lScore;
    const tVoiceStaff& lVoice = lScore.Write("C4/2 D4/2 | E4/4 F4/2.");
    const struct {
        tNotePosition Position;
        // Indexes, with -1 for none. At {1, 0} the note before is index 1, from the bar before,
        // and at {0, 3360} the note after is index 2, from the next bar.
        int Before, At, After;
    } cCases[] = {{{0, 0}, -1, 0, 1},      {{0, 840}, 0, -1, 1}, {{0, 3360}, 0, 1, 2},
                  {{0, 5040}, -1, -1, -1}, {{1, 0}, 1, 2, 3},    {{1, 1680}, 2, 3, -1}};
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Position.PrintStr());
        EXPECT_EQ(lVoice.LastNoteIndexBeforePosition(lCase.Position), lCase.Before);
        EXPECT_EQ(lVoice.FirstNoteIndexAtPosition(lCase.Position), lCase.At);
        EXPECT_EQ(lVoice.FirstNoteIndexAfterPosition(lCase.Position), lCase.After);
    }
    EXPECT_EQ(lVoice.LastNoteIndexInBar(0), 1);
    EXPECT_EQ(lVoice.FirstNoteInBar(2), nullptr);
    // F4 starts at 6720 + 1680 = 8400 and is still sounding at 9000. With true, only a note
    // starting exactly there counts.
    EXPECT_EQ(lVoice.GetNoteIndexAtAbsolutePosition(9000, false), 3);
    EXPECT_EQ(lVoice.GetNoteIndexAtAbsolutePosition(9000, true), -1);
}

TEST(VoiceStaff, ShiftsItsSelectionNoFurtherThanItsEnds)
{
    tTestScore lScore;
    tVoiceStaff& lVoice = lScore.Write("C4 D4 E4");
    // Returns the steps really taken, not the new index: 2 of the 5 asked for, then 0 at the end,
    // then -1 back to D4.
    EXPECT_EQ(lVoice.ShiftSelectedItem(5), 2);
    EXPECT_EQ(lVoice.ShiftSelectedItem(1), 0);
    EXPECT_EQ(lVoice.ShiftSelectedItem(-1), -1);
    EXPECT_EQ(lVoice.SelectedItem(), lVoice.Item(1));

    EXPECT_TRUE(lVoice.UpdateSelectedItemsOptions(0));
    EXPECT_TRUE(lVoice.UpdateSelectedItemsOptions(2));
    // Nothing changes the second time, hence false. Selecting note 2 has also cleared the mark on
    // note 0.
    EXPECT_FALSE(lVoice.UpdateSelectedItemsOptions(2));
    EXPECT_FALSE(lVoice[0].GetOption(tNoteOption::opSelected));
}

TEST(VoiceStaff, KnowsTheChoirVoicesByTheirTitles)
{
    using enum tVoiceTitleEnum;
    tVoiceStaff lVoice;
    // A title that names no known voice counts as custom and keeps its text.
    for (const auto& [lTitle, lKind] : {std::pair{"Tenor", vtTenor}, {"Melody", vtCustom}, {"", vtNoTitle}}) {
        lVoice.SetTitle(lTitle);
        EXPECT_EQ(lVoice.VoiceTitleEnum(), lKind);
        EXPECT_EQ(lVoice.Title(), lTitle);
    }
}

TEST(VoiceRests, FillTheLastBarAndFurtherOnesInTheValuesOfTheMetre)
{
    const struct {
        tTimeSignatureIndex Metre;
        // Rests first complete the beat that was begun, then go on in beats: after D4/8 comes r/8
        // and then r/4, while in 6/8 a quarter rest completes the dotted quarter. In the last case
        // E4 ends at 1680, but C4 sounds until 5040, so the rest starts there.
        QString Notes, Filled;
    } cCases[] = {{ts4_4, "C4/2 D4/8", "C4/2 D4/8 r/8 r/4 | r/1"},
                  {ts6_8, "C4/8", "C4/8 r/4 r/4. | r/4. r/4."},
                  {ts2_4, "C4/2", "C4/2 | r/4 r/4"},
                  {ts4_4, "C4/2. E4/4@0", "C4/2. E4/4@0 r/4@5040 | r/1"}};
    for (const auto& lCase : cCases) {
        tTestScore lScore(lCase.Metre);
        tVoiceStaff& lVoice = lScore.Write(lCase.Notes);
        lVoice.CompleteLastBarWithRests();
        EXPECT_TRUE(lVoice.IsLastBarComplete());
        lVoice.AddBarsWithRests(1);
        EXPECT_EQ(VoiceText(lVoice), lCase.Filled);
    }
    // An empty voice has no last bar to complete.
    EXPECT_ANY_THROW(tTestScore().Write().CompleteLastBarWithRests());
}

TEST(VoiceRests, MergeWithinBarsButNeverOutOfTuplets)
{
    tTestScore lScore;
    tVoiceStaff& lVoice = lScore.Write("r/4 r/4 r/4 r/4 | r/8 r/8 r/8t r/8t r/8t C4/4 r/16 r/16 r/8");
    lVoice.ReduceRestNotes();
    // Two eighths, or two sixteenths and an eighth, make a quarter. The first bar becomes one rest
    // but does not join the second.
    EXPECT_EQ(VoiceText(lVoice), "r/1 | r/4 r/8t r/8t r/8t C4/4 r/4");
}

TEST(VoiceRests, LeadingOnesMakeAPickup)
{
    tTestScore lScore;
    tVoiceStaff& lVoice = lScore.Write("r/1 | r/2. C4/4 | r/1");
    EXPECT_EQ(lVoice.GetLeadingBarsWithRests(), 1);
    EXPECT_EQ(lVoice.GetFirstNoteIndex(), 2);
    EXPECT_TRUE(lVoice.HasPickupBar());
    lVoice.ConvertRestNotesToPickupRests();
    // Only the rests before the first note are marked; the full rest after C4 stays an ordinary
    // one.
    EXPECT_THAT(EachNote(lVoice, [](const tNote& aNote) { return aNote.GetOption(tNoteOption::opSkipRest); }),
                ElementsAre(true, true, false, false));
}

TEST(VoiceStaff, StretchesANoteIntoTiedNotes)
{
    tTestScore lScore;
    tVoiceStaff& lVoice = lScore.Write("r/2 r/8 C4/8");
    ExpectReport("extending not allowed");
    // The end is an absolute position. C4 starts at 4200, so reaching 8400 crosses the bar line at
    // 6720. Without permission it stays one note; with it, the answer is the three notes it now
    // takes: 840, 1680 and 1680.
    EXPECT_EQ(lVoice.AdjustNoteEndPosition(2, 8400, false), 1);
    EXPECT_EQ(lVoice.AdjustNoteEndPosition(2, 8400, true), 3);
    EXPECT_EQ(VoiceText(lVoice), "r/2 r/8 C4/8~ C4/4~ | C4/4");
}

TEST(VoiceStaff, ThinsPolyphonyOutToAMelody)
{
    // The highest note of a chord stays, and a later note cuts off what still sounds, be it a
    // note, a rest or the continuation of a tie, even a higher one. A rest cuts nothing. In the
    // last case G4 enters at 1680 in the middle of D4, which lasts from 1120 to 2240, and is left
    // out so that the triplet survives.
    const std::pair<const char*, const char*> cCases[] = {
        {"C4+E4+G4/1", "G4/1"},
        {"C4/1 E4/2@3360", "C4/4~ C4/4 E4/2"},
        {"G4/2~ G4/2 C4/2@3360", "G4/2 C4/2"},
        {"r/1 E4/2@3360", "r/4 r/4 E4/2"},
        {"C4/1 r/2@3360", "C4/1"},
        {"C4/4t D4/4t G4/4@1680 E4/4t@2240", "C4/4t D4/4t E4/4t"},
    };
    for (const auto& [lNotes, lMelody] : cCases) {
        tTestScore lScore;
        tVoiceStaff& lVoice = lScore.Write();
        lVoice.SetAllowAccentuationCalculation(false);
        WriteVoice(lVoice, lNotes);
        lVoice.ConvertPolyToMonophonic();
        EXPECT_EQ(VoiceText(lVoice), lMelody);
        EXPECT_TRUE(lVoice.IsPolyphonicConverted());
    }
}

TEST(VoiceStaff, MovesItsTones)
{
    tTestScore lScore;
    tVoiceStaff& lVoice = lScore.Write("D3/4 r/4 x/4 C5:maj_E4/4");
    lVoice.Transpose(2);
    EXPECT_THAT(EachNote(lVoice, &tNote::ChordRootTone), ElementsAre(52, -1, -1, 74));
    // Taking off the accidental leaves the sounding bass: E4 (64) has moved to F#4 (66) together
    // with its chord.
    EXPECT_EQ(lVoice[3].NotationMidiTone() - lVoice[3].AbsoluteAccidental().Value(), 66);
    EXPECT_NE(lVoice[3].AbsoluteAccidental().Value(), cNoAccidental);

    lVoice.TransposeToOctave(60);
    lVoice.TransposeOctaves(-1);
    // The first call brings the tones into the octave from 60, making 52 and 74 into 64 and 62,
    // and the second lowers both by 12.
    EXPECT_THAT(EachNote(lVoice, &tNote::ChordRootTone), ElementsAre(52, -1, -1, 50));

    WriteVoice(lVoice, "C4/8~ C4/8 r/4 D4/2");
    lVoice.ConvertToPitchOnly();
    // Rests and tied continuations vanish, but the tie's second C4 must not be confused with them:
    // each printed pitch fills a bar.
    EXPECT_EQ(VoiceText(lVoice), "C4/1 | C4/1 | D4/1");
}

TEST(VoiceStaff, AMelodicMinorScaleComesDownNatural)
{
    tTestScore lScore(tsNoTime);
    tVoiceStaff& lVoice = lScore.Write("A3 B3 C4 D4 E4 F#4 G#4 A4");
    lVoice.FillBackwardVoice(false);
    // F#4 and G#4 (66 and 68) become 65 and 67. The backward voice lists its notes in the same
    // upward order, and the original keeps its F#4.
    EXPECT_THAT(EachNote(*lVoice.BackwardVoice(), &tNote::Tone), ElementsAre(57, 59, 60, 62, 64, 65, 67, 69));
    EXPECT_EQ(lVoice[5].Tone(), 66);

    WriteVoice(lVoice, "A4 G4 F4 E4 D4 C4 B3 A3");
    // Writing new notes discards the backward voice made for the old ones.
    EXPECT_EQ(lVoice.BackwardVoice(), nullptr);
    // With true the written scale is the descending one, so its backward voice raises F4 and G4 to
    // 66 and 68.
    lVoice.FillBackwardVoice(true);
    EXPECT_THAT(EachNote(*lVoice.BackwardVoice(), &tNote::Tone), ElementsAre(69, 68, 66, 64, 62, 60, 59, 57));
}

} // namespace velkora::test
