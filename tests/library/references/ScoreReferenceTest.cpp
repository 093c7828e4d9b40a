/*
 * Checks how a reference to a library score picks its bars and voices, keeps them in a lesson's
 * stream and applies them to a voice list. The fixture puts one score of five bars into a library
 * and a list, so that each test starts from one new reference. Positions count bars from 0, the
 * texts count them from 1, and a star in a text marks a side that is trimmed within its bar. Voice
 * index 0 is the chords; 1 and 2 are the voices below them.
 */
#include "library/references/LessonScoreRefList.h"
#include "library/scores/StreamScoreLib.h"
#include "music/records/AddValueTag.h"
#include "support/User.h"
#include "support/library/TestLibrary.h"
#include "support/score/ScoreTest.h"

namespace velkora::test {
namespace {

using enum tLessonVersion;
using enum tScoreRefConfig;
using testing::ElementsAre;

constexpr int cBar = 4 * cTicksPerQuarter;

/// One new reference, with accompaniment, to a score of chords and two voices.
class ScoreReference : public tLibraryTest {
protected:
    ScoreReference()
    {
        fLibrary.WriteScore(fScore, false);
        fList.AddScoresFromList({fScore});
    }

    QStringList Ranges() const
    {
        QStringList lRanges;
        for (const auto& lReference : fList)
            lRanges += lReference->PositionStartEndStr();
        return lRanges;
    }

    QByteArray Record(tLessonVersion aVersion) const
    {
        tMemoryStream lStream;
        fList[0].SaveToStream(lStream, aVersion);
        // The id of the score comes first in a record. It is cut off, so that the tests compare
        // only what follows it.
        return lStream.data().mid(sizeof(tScoreID));
    }

    // Fills the place of the id, so that the hex of a case starts where the result of Record does
    // and one text serves for reading and for comparing.
    bool LoadRecord(const char* aHex, tLessonVersion aVersion) const
    {
        tMemoryStream lStream(QByteArray(sizeof(tScoreID), 0) + QByteArray::fromHex(aHex));
        return fList[0].LoadFromStream(lStream, aVersion);
    }

    tLibScorePtr fScore =
        MakeScore("Song", {"C4:maj/1 | F4:maj/1 | G4:7/1 | C4:maj/1 | C4:maj/1",
                           "E5/1 | F5/2 A5/2 | G5/2 B5/2 | C6/1 | C6/1", "C4/1 | A4/1 | B4/2 G4/2 | C5/1 | C5/1"});
    tStreamScoreLib fLibrary;
    tLessonScoreRefList fList{{tsrcAccompanying}};
};

TEST_F(ScoreReference, StartsWithTwoBarsOfTheMelody)
{
    EXPECT_THAT(Ranges(), ElementsAre("1-2"));
    EXPECT_EQ(fList[0].VoicesEvaluatedStr(), "1.");
    EXPECT_EQ(fList[0].VoicesAccompanyingStr(), "Chords,2.");
    // Of the three voices the chords do not count.
    EXPECT_EQ(fList[0].GetVoicesCanBeEvaluatedCount(), 2);
    EXPECT_EQ(Record(lv72), QByteArray::fromHex("ff00 0200 0000 0100 00 00"));
    EXPECT_EQ(Record(lv63), QByteArray::fromHex("ff 01 0000 0100"));
}

TEST_F(ScoreReference, ATrimmedRangeSurvivesAStreamWithItsLibraryAndIsApplied)
{
    fList[0].SetPositionStart({1, cBar / 2});
    // The end names the last note that still belongs to the range: position 0 of the third bar
    // keeps the half note G5 there and drops B5.
    fList[0].SetPositionEnd({2, 0});
    fList[0].SetEvaluationVoiceIndex(2);
    fList[0].SetVoiceIsAccompanying(0, false);
    fList[0].SetVoiceIsAccompanying(1, true);
    tMemoryStream lStream;
    // A reference holds only the id of its score, so the library follows in the same stream. Both
    // are read back in this order, and PopulateScores then joins them.
    fList.SaveToStream(lStream, lv72);
    fLibrary.SaveToStream(lStream, tVoiceListVersion::vlv80);

    lStream.seek(0);
    tLessonScoreRefList lLoaded({tsrcAccompanying});
    ASSERT_TRUE(lLoaded.LoadFromStream(lStream, lv72));
    ASSERT_TRUE(lLoaded.PopulateScores(*tStreamScoreLib::LoadCreateFromStream(lStream, lv72)));
    EXPECT_EQ(lLoaded[0].PositionStartEndStr(), "2* -3* ");

    tVoiceListEdit lExcerpt;
    lLoaded[0].ApplyToVoicelist(lExcerpt);
    EXPECT_TRUE(lLoaded.IsEqual(fList));
    EXPECT_EQ(lExcerpt.EvaluatedVoiceFirst(), lExcerpt.RealVoices(2));
    EXPECT_EQ(VoiceText(*lExcerpt.RealVoices(1)), "(F5/2) A5/2 | G5/2 (B5/2)");
    EXPECT_TRUE(lExcerpt.RealVoices(1)->IsAccompanyVoice() && lExcerpt.RealVoices(1)->Visible());
    EXPECT_FALSE(lExcerpt.RealVoices(0)->Visible());
    EXPECT_TRUE(lExcerpt.Voice(1).Mute()) << "the harmony of the chords that were left out";
    EXPECT_EQ(lExcerpt.SheetParams().Staves().Count(), 2);

    lLoaded[0].SetVoiceIsAccompanying(1, false);
    // lExcerpt still holds the first result, so applying again has to replace its staves as well,
    // not add to them.
    lLoaded[0].ApplyToVoicelist(lExcerpt);
    EXPECT_EQ(lExcerpt.SheetParams().Staves().Count(), 1);
    EXPECT_EQ(lExcerpt.EvaluatedVoiceFirst()->StaffDestStave(), 0);
}

TEST_F(ScoreReference, StoredBeatsReadAndWriteBackAlike)
{
    // A side that is not trimmed reads as 0 at the start and as a full bar at the end. In the
    // first case the start lies 420 ticks, a 16th, inside the third bar and gets a star, while the
    // end at 6720 gets none. In the second the end at 0 is a trimmed one. With -1 on both sides
    // the reference covers the full score, and its text is just the number of bars.
    const struct {
        const char* Hex;
        int Start, End;
        const char* Text;
    } cCases[] = {{"0100 0100 0200 0400 02 00", 420, cBar, "3* -5"},
                  {"0100 0100 0000 0100 00 ff", 0, 0, "1-2* "},
                  {"0100 0100 ffff ffff 00 00", -1, -1, "5"}};
    for (const auto& lCase : cCases) {
        ASSERT_TRUE(LoadRecord(lCase.Hex, lv70));
        EXPECT_EQ(fList[0].PositionStart().PositionInBar(), lCase.Start);
        EXPECT_EQ(fList[0].PositionEnd().PositionInBar(), lCase.End);
        EXPECT_EQ(fList[0].PositionStartEndStr(), lCase.Text);
        EXPECT_EQ(Record(lv70), QByteArray::fromHex(lCase.Hex));
    }

    ASSERT_TRUE(LoadRecord("06 02 0100 0300", lv60));
    // Three texts in a row: the range "2-4", the evaluated voice "2." and the accompanying voice
    // "1.".
    EXPECT_EQ(fList[0].PositionStartEndStr() + fList[0].VoicesEvaluatedStr() + fList[0].VoicesAccompanyingStr(),
              "2-42.1.");
}

TEST_F(ScoreReference, RefusesRecordsThatItCannotHonour)
{
    // These have the full ten bytes, so it is their values that are refused, with an exception.
    // The record after them lacks its last byte and merely fails to load.
    for (const char* lHex : {"0101 0100 0000 0000 0000", "0100 0001 0000 0000 0000", "0300 0300 0000 0000 0000"})
        EXPECT_THROW(LoadRecord(lHex, lv72), eUnsupportedFeature) << lHex;
    EXPECT_FALSE(LoadRecord("0100 0100 0000 0000 00", lv72));

    tMemoryStream lEndless(QByteArray::fromHex("ffffffff"));
    EXPECT_FALSE(fList.LoadFromStream(lEndless, lv72));
    EXPECT_TRUE(fList.IsEmpty());
}

TEST_F(ScoreReference, SeveralVoicesAreEvaluatedOnlyWhereThatIsAllowed)
{
    tLessonScoreRefList lMulti({tsrcMultiVoiceEvaluation});
    lMulti.Assign(fList);
    lMulti[0].SetVoiceIsEvaluated(2, true);
    EXPECT_EQ(lMulti[0].VoicesEvaluatedStr(), "1.,2.");
    // This list is made without tsrcAccompanying, so the accompanying voices of the assigned
    // reference do not show.
    EXPECT_EQ(lMulti[0].VoicesAccompanyingStr(), "");

    ExpectReport("CheckNonMultiVoiceEvaluation: lCount:2 Index:1");
    fList.Assign(lMulti);
    EXPECT_EQ(fList[0].VoicesEvaluatedStr(), "1.");
}

TEST_F(ScoreReference, OnlyTheLastPartOfASplitKeepsATrimmedEnd)
{
    fList[0].SetPositionEnd({4, cBar / 2});
    // The split reference stays in front of its parts: five bars by two give 1-2, 3-4 and the
    // single bar 5-5. A length of 0 splits nothing.
    EXPECT_EQ(fList.SplitInBars(0, 2), 3);
    EXPECT_THAT(Ranges(), ElementsAre("1-5* ", "1-2", "3-4", "5-5* "));
    EXPECT_EQ(fList.SplitInBars(0, 0), 0);

    // The first call moves the whole reference behind 3-4, the second is refused and changes
    // nothing. The clone then stands right after 1-2, at index 1, where it is split into 1-4 and
    // 5-5.
    EXPECT_TRUE(fList.CheckMove(0, 2));
    EXPECT_FALSE(fList.CheckMove(3, 1));
    fList.CloneItem(0)->SetPositionsFullScore();
    fList.SplitInBars(1, 4);
    EXPECT_THAT(Ranges(), ElementsAre("1-2", "5", "1-4", "5-5", "3-4", "1-5* ", "5-5* "));
}

TEST_F(ScoreReference, FollowsItsScoreOrIsDropped)
{
    const tLibScorePtr lSolo = MakeScore("Solo");
    lSolo->SetTempo(100);
    fList.AddScoresFromList({lSolo, lSolo});
    EXPECT_EQ(fList.CountScores(), 2);
    // Without one tempo common to all scores the result is -1; at the end, with only the solo
    // left, it is 100.
    EXPECT_EQ(fList.GetFixedTempo(), -1);
    EXPECT_TRUE(fList.GetIsSingleKey());

    // The solo is not in this library, so both references to it go, and the message starts with
    // their number.
    EXPECT_FALSE(fList.PopulateScores(fLibrary));
    EXPECT_THAT(User().TakeMessages(),
                ElementsAre(testing::ResultOf([](const QString& aText) { return aText[0]; }, '2')));
    ASSERT_EQ(fList.Count(), 1);

    EXPECT_EQ(fList.UpdateScore(fScore->UniqueId(), false, lSolo), 1);
    EXPECT_EQ(fList[0].ScoreID(), lSolo->UniqueId());
    EXPECT_EQ(fList[0].EvaluationVoiceIndex(), 0) << "the new score has no voice 1";
    EXPECT_EQ(fList.GetFixedTempo(), 100);
}

} // namespace
} // namespace velkora::test
