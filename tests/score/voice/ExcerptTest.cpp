/*
 * Checks how a voice is filled from others: a range of a source voice copied by AssignRange, and
 * two answers joined by CombineVoices. An excerpt keeps whole bars, so the notes around the range
 * are greyed or turned into rests as the mode says, and the start and end indexes tell where the
 * range lies among them. Positions are pairs of bar and offset, where 1680 is a quarter and 6720 a
 * full 4/4 bar.
 */
#include "music/labels/Label.h"
#include "support/Reports.h"
#include "support/score/TestScore.h"

namespace velkora::test {

using enum tAssignMode;

TEST(VoiceExcerpt, TreatsTheNotesOutsideItsRangeAsTheModeSays)
{
    const char* cSource = "A3/1 | C4/8 D4/8 E4/4~ E4/4 F4/4 | G4/4~ G4/4~ G4/8t A4/8t B4/8t C5/4 | D5/1";
    const struct {
        // The range runs from the second E4 to the second G4, which starts exactly at the end
        // position and still belongs to it. Greyed notes keep their count, so the range starts at
        // index 3, but in the other modes C4, D4 and E4 shrink to two quarter rests and it starts
        // at 2. The tie that would lead out of the range is dropped.
        tAssignMode Mode;
        QString Excerpt;
        int First, Last;
    } cCases[] = {
        {amGrayed, "(C4/8) (D4/8) (E4/4~) E4/4 F4/4 | G4/4~ G4/4 (G4/8t) (A4/8t) (B4/8t) (C5/4)", 3, 6},
        {amPreview, "(r/4) (r/4) E4/4 F4/4 | G4/4~ G4/4 (r/4) (r/4)", 2, 5},
        {amConvert, "r/4 r/4 E4/4 F4/4 | G4/4~ G4/4 r/4 r/4", 2, 5},
    };
    for (const auto& lCase : cCases) {
        tTestScore lScore;
        tVoiceStaff& lSource = lScore.Write(cSource);
        tVoiceStaff& lExcerpt = lScore.Write();
        lExcerpt.AssignRange(lSource, {1, 3360}, {2, 1680}, lCase.Mode);

        EXPECT_EQ(VoiceText(lExcerpt), lCase.Excerpt);
        EXPECT_EQ(lExcerpt.NoteIndexStart(), lCase.First);
        EXPECT_EQ(lExcerpt.NoteIndexEnd(), lCase.Last);
        // Bar 2 of the source is bar 1 here, since the bar before the range is not copied.
        EXPECT_TRUE(lExcerpt.PositionEnd().IsEqual({1, 1680}));
        EXPECT_EQ(VoiceText(lSource), cSource);
    }
}

TEST(VoiceExcerpt, IsRightAtItsEdges)
{
    const struct {
        // Two default positions mean the whole voice. In the second case the C4 quarters continue
        // a tie from the bar before, so they become rests without parentheses and still count,
        // which leaves the first index at 0. In the last case the missing triplet note becomes a
        // triplet rest, so the tuplet stays complete.
        QString Source;
        tNotePosition Start, End;
        QString Excerpt;
        int First, Last;
    } cCases[] = {
        {"C4/2 D4/2", {}, {}, "C4/2 D4/2", 0, 1},
        {"C4/1~ | C4/4~ C4/4 D4/2~ | D4/1", {1, 0}, {1, 6720}, "r/4 r/4 D4/2", 0, 2},
        {"C4/8 r/8 D4/4 E4/2", {0, 840}, {0, 1680}, "(r/8) r/8 D4/4 (r/2)", 1, 2},
        {"C4/4t D4/4t E4/4t F4/2", {0, 1120}, {0, 6720}, "(r/4t) D4/4t E4/4t F4/2", 1, 3},
    };
    for (const auto& lCase : cCases) {
        tTestScore lScore;
        tVoiceStaff& lExcerpt = lScore.Write();
        lExcerpt.AssignRange(lScore.Write(lCase.Source), lCase.Start, lCase.End, amPreview);
        EXPECT_EQ(VoiceText(lExcerpt), lCase.Excerpt);
        EXPECT_EQ(lExcerpt.NoteIndexStart(), lCase.First) << lCase.Source;
        EXPECT_EQ(lExcerpt.NoteIndexEnd(), lCase.Last) << lCase.Source;
    }
}

TEST(VoiceExcerpt, LeavesNoBeamHangingWhenTheNotesBroughtTheirOwn)
{
    tTestScore lScore(tTimeSignatureIndex::ts6_8);
    tVoiceStaff& lSource = lScore.Write("C4/8 D4/8 E4/8 F4/8 G4/8 A4/8");
    lSource.SetAutoCalculateBeaming(false);
    tVoiceStaff& lExcerpt = lScore.Write();
    lExcerpt.AssignRange(lSource, {0, 840}, {0, 2520}, amConvert);
    // The excerpt is a rest, D4, E4, F4 and a rest. D4 loses its beam to C4 and keeps the one to
    // E4, while F4 loses its only partners, G4 and A4.
    EXPECT_THAT(EachNote(lExcerpt, &tNote::BeamLeftCount), testing::ElementsAre(0, 0, 1, 0, 0));
    EXPECT_THAT(EachNote(lExcerpt, &tNote::BeamRightCount), testing::ElementsAre(0, 1, 0, 0, 0));
}

TEST(VoiceExcerpt, IsEmptyBeyondTheEndOfItsSource)
{
    tTestScore lScore;
    tVoiceStaff& lExcerpt = lScore.Write("G4/1");
    ExpectReport("GetNotesInRange: Not found");
    lExcerpt.AssignRange(lScore.Write("C4/1"), {3, 0}, {4, 6720}, amGrayed);
    EXPECT_TRUE(lExcerpt.IsEmpty());
}

TEST(VoiceStaff, CombinesAWrongAndACorrectAnswerUnderTheirLabels)
{
    tTestScore lScore;
    tVoiceStaff& lBoth = lScore.Write("A4/1");
    lBoth.CombineVoices(lScore.Write("C4/2~ C4/2"), lScore.Write("D4/2~ D4/2"), "Yours", "Correct");

    ASSERT_EQ(VoiceText(lBoth), "C4/2~ C4/2 | D4/2~ D4/2");
    // The tie must lead to the combined voice's own last note, not to a note of the voice it was
    // copied from.
    EXPECT_EQ(lBoth[2].NoteLinks().TiedNextNote(), lBoth.Last());
    EXPECT_EQ(lBoth[1].LastIn(), tLastIn::liDoubleLineBarForced);
    ASSERT_TRUE(lBoth[0].NoteLabel() && lBoth[2].NoteLabel());
    EXPECT_EQ(lBoth[2].NoteLabel()->Caption(), "Correct");
    EXPECT_TRUE(lBoth.NotesHaveLabelsBelowStaff());
}

} // namespace velkora::test
