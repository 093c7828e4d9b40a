/*
 * Checks the repairs made to a voice read from MusicXML: values the notation cannot show are
 * split, grace notes dropped, mixed tuplets evened out, tie partners found and pickup bars filled
 * with rests. Imported builds the starting state with automatic layout off, so the positions given
 * after @ stay as written until a repair moves them. Most repairs are run twice, because the
 * second run must find nothing left to do.
 */
#include "score/voice/VoiceImportMusicXml.h"
#include "support/score/TestScore.h"

namespace velkora::test {

using enum tNoteTypeEx;
using enum tNoteValueEx;

namespace {

/// A voice as the importer leaves it: not laid out yet, and with every note's imported value set.
tVoiceImportMusicXml& Imported(tTestScore& aScore, const QString& aText)
{
    auto& lVoice = aScore.Write<tVoiceImportMusicXml>();
    // Has to come before the notes are written, or the layout could close the gaps and overlaps
    // that the tests depend on.
    lVoice.SetAutoCalculateEnabled(false);
    WriteVoice(lVoice, aText);
    for (const tNotePtr& lNote : lVoice) {
        lNote->SetNoteValueEx(NoteValueToEx(lNote->NoteValue()));
        lNote->SetNoteTypeEx(NoteTypeToEx(lNote->NoteType()));
    }
    return lVoice;
}

} // namespace

TEST(ImportVoice, RewritesValuesThatTheNotationCannotShow)
{
    const struct {
        // A double-dotted quarter lasts 1680 + 840 + 420 = 2940, so it becomes a quarter tied to a
        // dotted eighth (1680 + 1260), and its own tie moves to the last piece. The triple-dotted
        // rest lasts 3150, which is 1680 + 840 + 630. The dotted quarter can be shown, so it stays
        // and reports nothing.
        QString Notes;
        tNoteValueEx Value; // Of the first note, as the next.
        tNoteTypeEx Type;
        QString Rewritten, Report;
    } cCases[] = {
        {"C4/1", nvxBreve, ntxNormal, "C4/1~ | C4/1", "Breve"},
        {"C4/1.", nvxBreve, ntxDotted, "C4/1~ | C4/1~ | C4/1", "BreveDotted"},
        {"C4/4~ C4/16@2940", nvxQuarter, ntxDoubleDotted, "C4/4~ C4/8.~ C4/16", "DoubleDotted"},
        {"r/4", nvxQuarter, ntxTripleDotted, "r/4 r/8 r/16.", "TripleDotted"},
        {"r/1", nvxFullBarRest, ntxFullBarRest, "r/4 r/4 r/4", "FullBarRest"},
        {"C4/4.", nvxQuarter, ntxDotted, "C4/4.", ""},
    };
    for (const auto& lCase : cCases) {
        // A full-bar rest takes its length from the metre: in 3/4 the written r/1 becomes three
        // quarter rests.
        tTestScore lScore(lCase.Value == nvxFullBarRest ? tTimeSignatureIndex::ts3_4 : tTimeSignatureIndex::ts4_4);
        tVoiceImportMusicXml& lVoice = Imported(lScore, lCase.Notes);
        lVoice[0].SetNoteValueEx(lCase.Value);
        lVoice[0].SetNoteTypeEx(lCase.Type);

        EXPECT_EQ(lVoice.ConvertUnsupportedNotes(), lCase.Report);
        EXPECT_EQ(VoiceText(lVoice), lCase.Rewritten);
        EXPECT_EQ(lVoice.ConvertUnsupportedNotes(), "");
    }
}

TEST(ImportVoice, EvensOutMixedTupletsAndDropsGraceNotes)
{
    tTestScore lScore;
    tVoiceImportMusicXml& lVoice = Imported(lScore, "E4/8~ E4/4t@0 D4/8t G4/8 A4/4@1680");
    lVoice[0].SetIsAGrace(true);
    // D4 takes place 3 because the quarter before it fills places 1 and 2. Splitting that quarter
    // into two tied eighths gives three equal notes.
    lVoice[2].SetPosInTuplet(3);
    lVoice[3].SetIsAGrace(true);

    EXPECT_EQ(lVoice.ConvertUnsupportedNotes(), "Grace,TupletMixed");
    EXPECT_EQ(VoiceText(lVoice), "E4/8t~ E4/8t D4/8t A4/4");
    EXPECT_THAT(EachNote(lVoice, &tNote::PosInTuplet), testing::ElementsAre(1, 2, 3, -1));
    // The tie came from the grace note that was dropped, so no link to it may remain.
    EXPECT_FALSE(lVoice[0].IsTiedBackward());
}

TEST(ImportVoice, LeavesATupletThatCannotBeEvenedOut)
{
    // The first triplet has sixteenths among its eighths and the second lacks a note. Both must
    // come back unchanged and without a report.
    for (const char* lNotes : {"C4/8t D4/16t E4/16t F4/8t", "C4/4t D4/4t"}) {
        tTestScore lScore;
        tVoiceImportMusicXml& lVoice = Imported(lScore, lNotes);
        if (lVoice.Count() > 2)
            lVoice.Last()->SetPosInTuplet(3);
        EXPECT_EQ(lVoice.ConvertUnsupportedNotes(), "");
        EXPECT_EQ(VoiceText(lVoice), lNotes);
    }
}

TEST(ImportVoice, FindsTheNoteThatATieContinuesAlsoOutOfAPickupBar)
{
    tTestScore lScore;
    tVoiceImportMusicXml& lVoice = Imported(lScore, "C4/4 C4/2@6720 C4/4 D4/4");
    for (const tNotePtr& lNote : lVoice)
        lNote->NoteLinks().SetXmlTieStartMark();

    // Note 0 ends at 1680 and note 1 starts at 6720, yet they match, as the gap is the unfilled
    // rest of a pickup bar. Note 3 finds nothing because it is a D4 after a C4.
    EXPECT_EQ(lVoice.FindPrevNoteToBeTied(1).Index, 0);
    EXPECT_EQ(lVoice.FindPrevNoteToBeTied(2).Index, 1);
    EXPECT_EQ(lVoice.FindPrevNoteToBeTied(2).Error, "");
    EXPECT_EQ(lVoice.FindPrevNoteToBeTied(3).Error, "error: not found");
    lVoice[2].NoteLinks().SetTiedNotePrev(lVoice.Item(1));
    EXPECT_EQ(lVoice.FindPrevNoteToBeTied(2).Error, "error: already tied");
}

TEST(ImportVoice, PushesAPickupUpToItsBarLineAndRecountsBars)
{
    tTestScore lScore;
    tVoiceImportMusicXml& lVoice = Imported(lScore, "G3/4 C4/1@6720 D4/1@20160");
    // G3 ends at 1680, so it moves by 5040 to end at the bar line, and three quarter rests fill
    // the space before it.
    EXPECT_EQ(lVoice.AddPickupRestNotes(), 5040);
    EXPECT_EQ(lVoice.AddPickupRestNotes(), 0);
    EXPECT_TRUE(lVoice[0].GetOption(tNoteOption::opPickupRest));

    // D4 at 20160 stands in the fourth bar with an empty third bar before it. That bar is closed
    // up.
    EXPECT_EQ(lVoice.BarlinesUpdate(), "Number of bars changed from 4 to 3");
    EXPECT_EQ(lVoice.BarlinesUpdate(), "");
    EXPECT_EQ(VoiceText(lVoice), "r/4 r/4 r/4 G3/4 | C4/1 | D4/1");
}

TEST(ImportVoice, CompletesTheTupletOfAPickupAndLeavesOneThatNoRestsFill)
{
    tTestScore lScore;
    tVoiceImportMusicXml& lTriplets = Imported(lScore, "D4/8t D4/8t C4/1@6720");
    // Two triplet eighths last 1120, which leaves 5600: three quarters and one triplet eighth. The
    // latter stands next to the notes to complete their triplet.
    EXPECT_EQ(lTriplets.AddPickupRestNotes(), 5600);
    EXPECT_TRUE(lTriplets[3].GetOption(tNoteOption::opPickupRest));
    EXPECT_EQ(VoiceText(lTriplets), "r/4 r/4 r/4 r/8t D4/8t D4/8t | C4/1");

    tVoiceImportMusicXml& lMixed = Imported(lScore, "C4/8 D4/8t D4/8t C4/1@6720");
    // Here a plain eighth stands before the incomplete triplet, so rests put in front cannot
    // complete it. Nothing moves, and C4 keeps its gap.
    EXPECT_EQ(lMixed.AddPickupRestNotes(), 0);
    EXPECT_EQ(VoiceText(lMixed), "C4/8 D4/8t D4/8t | C4/1@6720");
}

} // namespace velkora::test
