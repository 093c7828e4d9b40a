/*
 * Checks what voices offer apart from staff layout: reading and printing as text, queries,
 * sorting, comparison, ids, links between voices and stand-alone copies. The first test matters to
 * the others, since many expectations compare the text of a voice. Several cases cover what a
 * query answers when there is nothing to find, and which notes it counts when some are rests,
 * greyed or preselected.
 */
#include "music/tones/ChordDefinition.h"
#include "score/edit/VoiceEdit.h"
#include "score/voice/VoiceStandAlone.h"
#include "support/Reports.h"
#include "support/score/TestScore.h"

namespace velkora::test {

using enum tNotesFilterOut;
using enum tVoiceRole;
using testing::ElementsAre;

TEST(VoiceText, PrintsWhatItRead)
{
    // Between them the texts hold bars, ties, dots, triplets, greyed notes, chords, chord symbols
    // with a bass note and an overlap placed with @.
    for (const char* lText : {"", "C4/4 r/8 F#4/8~ F#4/2 | Bbb3/8t r/8t x/8t (r/2.)", "C4+E4+G4/2~ C4+E4+G4/2",
                              "C4/1 E4/4@1680", "G4:7/2 C4:maj_E3/2"})
        EXPECT_EQ(VoiceText(tTestScore().Write(lText)), lText);
    EXPECT_ANY_THROW(Note("H4/4"));
}

TEST(VoiceBase, AnswersQueriesWithoutAnyPitchedNote)
{
    tTestScore lScore;
    // Both pointers are taken before either is used, so the first voice must stay where it is when
    // the second is written.
    for (const tVoiceStaff* lVoice : {&lScore.Write(""), &lScore.Write("r/2 r/2")}) {
        EXPECT_EQ(lVoice->GetFirstTone(), -1);
        EXPECT_EQ(lVoice->GetFirstTone(true), -1);
        EXPECT_EQ(lVoice->GetHighestAndLowestTone(), tPitchRangeFileV6());
        EXPECT_FALSE(lVoice->ContainsNotes(true));
        // False even for a count of 0, although there is no sounding note.
        EXPECT_FALSE(lVoice->CheckNonRestCount(0));
    }
    EXPECT_EQ(lScore.Voice(0).GetHash(), 0u);
}

TEST(VoiceBase, CountsPastRestsGreyedAndGivenNotes)
{
    tTestScore lScore;
    tVoiceStaff& lVoice = lScore.Write("r/4 (G4/4) C4/4 (r/4)");
    lVoice[0].SetQuestionRelation(tQuestionRelation::qrPreselected);
    lVoice[2].SetQuestionRelation(tQuestionRelation::qrPreselected);

    // A greyed note still counts here, so G4 (67) comes first and also sets the top of the range.
    EXPECT_EQ(lVoice.GetFirstTone(), 67);
    EXPECT_EQ(lVoice.GetHighestAndLowestTone(), (tPitchRangeFileV6{60, 67}));
    EXPECT_EQ(lVoice.GetFirstNonRestAndNonGrayedIndex(false, false), 2);
    // The answer is 3 although two of the four notes are preselected, so the preselected rest and
    // the preselected C4 are not both taken off.
    EXPECT_EQ(lVoice.GetNonPreSelectedCount(), 3);
    // Of the four notes, one is a greyed rest, two are greyed and two are rests, which leaves 3, 2
    // and 2.
    for (const auto& [lFilter, lCount] : {std::pair{nfoOff, 4}, {nfoGrayedRest, 3}, {nfoGrayed, 2}, {nfoRest, 2}}) {
        EXPECT_TRUE(lVoice.CheckCount(lCount, lFilter));
        EXPECT_FALSE(lVoice.CheckCount(lCount + 1, lFilter));
    }
}

TEST(VoiceBase, StaysSortedByToneAndStringExceptForADraggedNote)
{
    tVoiceBase lVoice;
    for (const auto& [lTone, lString] : {std::pair{67, 1}, {60, 3}, {60, 2}})
        lVoice.Add(tNote::Create(lTone, cNoAccidental, lString));
    lVoice.SetSorted(true);
    lVoice.AddBasicNote(tBasicNote{64});
    EXPECT_THAT(EachNote(lVoice, &tNote::Tone), ElementsAre(60, 60, 64, 67));
    // Of two equal tones, the one on the lower string number comes first.
    EXPECT_EQ(lVoice[0].OnString(), 2);

    const tNotePtr lDragged = tNote::Create(62);
    lDragged->SetOption(tNoteOption::opDragNote, true);
    lVoice.Add(lDragged);
    // Tone 62 belongs between 60 and 64, but a note being dragged stays at the end until the voice
    // is sorted explicitly.
    EXPECT_EQ(lVoice.Last(), lDragged);

    lVoice.SetSortDescending(true);
    // Limits outside the voice are accepted and cover all five notes, the dragged one included.
    // Descending order also turns the strings round, so string 3 now precedes string 2.
    EXPECT_TRUE(lVoice.SortRangeByTone(-5, 99));
    EXPECT_THAT(EachNote(lVoice, &tNote::Tone), ElementsAre(67, 64, 62, 60, 60));
    EXPECT_EQ(lVoice[3].OnString(), 3);
}

TEST(VoiceBase, ComparesWithChordsAndOtherVoices)
{
    tTestScore lScore;
    const tChordDefinitionBase lMajor({{60}, {64}, {67}});
    // Intervals are compared, not pitches: D4 F#4 A4 has the steps 4 and 3 of the major chord. Two
    // notes have only one step to match.
    EXPECT_EQ(lScore.Write("D4 F#4 A4").GetIdenticalIntervals(lMajor, false), 2);
    EXPECT_EQ(lScore.Write("A4 F#4 D4").GetIdenticalIntervals(lMajor, true), 2);
    EXPECT_EQ(lScore.Write("D4 F#4").GetIdenticalIntervals(lMajor, false), 1);

    const tIdenticalChords lSame = lScore.Write("C4:maj G4:7 A4:m").GetIdenticalChordQuality(lScore.Write("C5:m G3:7"));
    // The roots C and G agree whatever their octave, but only G has the same quality in both
    // voices.
    EXPECT_EQ(lSame.PitchCount, 2);
    EXPECT_EQ(lSame.QualityCount, 1);

    const auto lHash = lScore.Write("C4/2 D4/2").GetHash();
    EXPECT_EQ(lScore.Write("C4/2 D4/2").GetHash(), lHash);
    EXPECT_NE(lScore.Write("D4/2 C4/2").GetHash(), lHash);
}

TEST(VoiceBase, ACopySharesTheIdWhichNoNewVoiceTakesAgain)
{
    tVoiceBase lSource;
    lSource.SetVoiceId(lSource.VoiceId() + 57);
    tVoiceBase lCopy;
    lCopy.Assign(lSource);
    EXPECT_EQ(lCopy.VoiceId(), lSource.VoiceId());
    // Continues one past the shared id, although lCopy was created in between. A copy therefore
    // uses up no number of its own.
    EXPECT_EQ(tVoiceBase().VoiceId(), lSource.VoiceId() + 1);
}

TEST(VoiceBase, ARelatedVoiceReadsAsNoneOnceItIsGone)
{
    const auto lQuestion = std::make_shared<tVoiceStaff>(vrQuestion);
    auto lAnswer = std::make_shared<tVoiceEdit>(vrAnswer);
    auto lResult = std::make_shared<tVoiceStaff>(vrResult);
    // Links both sides: the answer knows its question without a second call.
    lQuestion->SetRelatedVoices(*lAnswer);
    lQuestion->SetRelatedResultVoices(*lResult);
    EXPECT_EQ(lQuestion->RelatedAnswerVoice(), lAnswer);
    EXPECT_EQ(lAnswer->RelatedQuestionVoice(), lQuestion);
    EXPECT_EQ(lResult->RelatedVoice(), lQuestion);

    ExpectReport("wrong VoiceRoles: Result - Answer");
    lResult->SetRelatedResultVoices(*lAnswer);

    // The links do not own the voices. If they did, the voices would survive the reset and still
    // be found.
    lAnswer.reset();
    lResult.reset();
    EXPECT_EQ(lQuestion->RelatedVoice(), nullptr);
    EXPECT_EQ(lQuestion->RelatedResultVoice(), nullptr);
}

TEST(VoiceStandAlone, TakesTheMetreOfWhatItCopiesAndLeavesBorrowedNotesAlone)
{
    tTestScore lScore(tTimeSignatureIndex::ts3_4);
    tVoiceStaff& lVoice = lScore.Write("E4/2.~ | E4/2 C4/4");
    tVoiceStandAlone lCopy;
    lCopy.Assign(lVoice);
    EXPECT_EQ(lCopy.BarLength(), 5040);

    tVoiceStandAlone lBorrower(false);
    // The borrower holds the very note objects of lVoice, so its layout is switched off before
    // they are added. Sorting changes only its own order, and Clear must leave the notes, their
    // positions and ties as they were.
    lBorrower.SetAutoCalculateEnabled(false);
    lBorrower.SetSorted(true);
    lBorrower.AddNote(lVoice.First());
    lBorrower.AddNote(lVoice.Last());
    EXPECT_EQ(lBorrower.First(), lVoice.Last());
    lBorrower.Clear();
    EXPECT_EQ(VoiceText(lVoice), "E4/2.~ | E4/2 C4/4");
}

} // namespace velkora::test
