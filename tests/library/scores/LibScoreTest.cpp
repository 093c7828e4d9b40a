/*
 * Checks a library score, made of a header and a blob of music, and the library that streams such
 * scores. The header answers for title, key, bars and voices without the music being read; the
 * voice list is made from the blob only when it is asked for, and changes to it have to find their
 * way back into both. The tests therefore look at the header first and at the voice list last. The
 * id stays as it was through any edit shown here, since lessons find their scores by it.
 */
#include "library/scores/StreamScoreLib.h"
#include "support/Files.h"
#include "support/User.h"
#include "support/library/TestLibrary.h"
#include "support/score/ScoreTest.h"

namespace velkora::test {
namespace {

using enum tVoiceListVersion;
using testing::ElementsAre;
using testing::HasSubstr;
using LibScore = tLibraryTest;
using StreamLibrary = tLibraryTest;

TEST_F(LibScore, IdJoinsTheHashAndTheTimeAndAcceptsBothRoundings)
{
    // The hash fills the upper 32 bits and the time, in tenths of a second, the lower ones: one
    // day is 864000 of them. The hash has its top bit set, so that a signed conversion on the way
    // would show.
    EXPECT_EQ(tLibScore({.TimeStamp = 1, .BlobHash = 0x80000001}, {}).UniqueId(), 0x80000001'00000000 + 864000);

    // 1012.5 tenths of a second.
    const tLibScore lOnAHalf({.TimeStamp = 1012.5 / 864000}, {});
    // A half may have been rounded either way when an id was stored, so 1012 is accepted beside
    // 1013, but no other neighbour is.
    EXPECT_EQ(lOnAHalf.UniqueId(), 1013u);
    EXPECT_TRUE(lOnAHalf.CompareID(1012));
    EXPECT_FALSE(lOnAHalf.CompareID(1014));
}

TEST_F(LibScore, EditingUpdatesTheHeaderButNotTheId)
{
    const tLibScorePtr lScore = MakeScore("Duet", {"C4:maj/1", "E4/1", "C4/2"});
    const tScoreID lID = lScore->UniqueId();
    EXPECT_EQ(lScore->VoiceCountString(), "2+Chords");
    // Index 3 is past the last voice and adds an empty text.
    EXPECT_EQ(lScore->VoiceIndexStr(0) + lScore->VoiceIndexStr(2) + lScore->VoiceIndexStr(3), "Chords2.");

    lScore->VoiceList().Key().SetSignature(-3);
    // The second voice fills only half of its bar; the call completes it with two quarter rests
    // and brings the header up to date with the new key.
    EXPECT_TRUE(tScoreLibraryBase::CheckFixScoreIncompleteBars(*lScore));

    EXPECT_EQ(lScore->Key(), -3);
    EXPECT_EQ(lScore->UniqueId(), lID);
    EXPECT_EQ(VoiceText(*tLibScore::CreateCopy(*lScore)->VoiceList().RealVoices(2)), "C4/2 r/4 r/4");
}

TEST_F(LibScore, DamagedMusicIsNeverOverwrittenWithWhatCouldBeRead)
{
    const tLibScorePtr lWhole = MakeScore("Duet", {"C4/1 | D4/1", "E4/1 | F4/1"});
    tLibScore lDamaged(lWhole->Header(), lWhole->Blob().chopped(6));

    EXPECT_FALSE(lDamaged.IsReadable());
    EXPECT_TRUE(lDamaged.VoiceList().IsEmpty());
    // The voice list is empty by now. Taking it over here would lose the bar count and replace the
    // blob, so a score that is not readable has to ignore the call and write its bytes back as
    // they came.
    lDamaged.VoiceListChanged();
    tMemoryStream lStream;
    lDamaged.WriteToStream(lStream, vlv60);

    EXPECT_EQ(lDamaged.BarCount(), 2);
    EXPECT_TRUE(lStream.data().endsWith(lWhole->Blob().chopped(6)));
}

TEST_F(StreamLibrary, ScoresSurviveEveryFormOfTheChunk)
{
    for (const auto& [lVersion, lCompress] : {std::pair(vlv80, true), {vlv80, false}, {vlv60, true}}) {
        const tLibScorePtr lScore = MakeScore("Étude", {"C4:maj/1 | G4:7/1", "E4/1 | D4/1"});
        lScore->VoiceList().Key().SetSignature(2);
        lScore->VoiceList().SetSwingOptions(true, false);
        // Key and swing were set on the voice list directly; this carries them into the header,
        // which is what the loaded score is asked for first.
        lScore->VoiceListChanged();
        lScore->SetTempo(72);
        tStreamScoreLib lLibrary;
        lLibrary.WriteScore(lScore, false);

        tMemoryStream lStream;
        const int lSize = lLibrary.SaveToStream(lStream, lVersion, lCompress);
        EXPECT_EQ(lSize, lStream.size());
        lStream.seek(0);
        const auto lLoaded = tStreamScoreLib::LoadCreateFromStream(lStream, tLessonVersion::lv72);

        const tLibScorePtr lRead = lLoaded->GetScoreByUniqueID(lScore->UniqueId());
        ASSERT_TRUE(lRead);
        // Has to come before the first call of VoiceList, which would assign the list. The values
        // compared next thus come from the header alone.
        EXPECT_FALSE(lRead->IsVoiceListAssigned());
        EXPECT_EQ(std::tuple(lRead->Title(), lRead->Tempo(), lRead->Key(), lRead->BarCount(), lRead->VoiceCountString(),
                             lRead->PlayInSwing(), lRead->VoiceListVersion()),
                  std::tuple(QString("Étude"), 72, 2, 2, QString("1+Chords"), cSwingEighths, lVersion));
        EXPECT_EQ(VoiceText(*lRead->VoiceList().RealVoices(1)), "E4/1 | D4/1");
    }
}

TEST_F(StreamLibrary, EmptyChunkHasItsFixedLayout)
{
    tMemoryStream lStream;
    tStreamScoreLib().SaveToStream(lStream, vlv80, false);
    EXPECT_EQ(lStream.data(), "VS75" + QByteArray::fromHex("05000000 0f 00000000"));
}

TEST_F(StreamLibrary, DamageFailsTheLoadAndKeepsTheScoresBeforeIt)
{
    tStreamScoreLib lLibrary;
    lLibrary.WriteScore(MakeScore("One"), false);
    lLibrary.WriteScore(MakeScore("Two", {"G4/1"}), false);
    tMemoryStream lSaved;
    lLibrary.SaveToStream(lSaved, vlv80, false);
    // The chunk is saved uncompressed and ends with the last score's blob, its size in the four
    // bytes before it. The place is worked out here because the loads below replace the scores of
    // lLibrary.
    const qsizetype lLastSizeField = lSaved.size() - lLibrary.Scores().back()->Blob().size() - 4;
    ExpectReport("unsupported value of FormatByte:AB");

    const struct {
        qsizetype Offset;
        const char* Hex;
        int ScoresLeft;
    } cCases[] = {{9, "ffffffff", 2}, {lLastSizeField, "ffffff7f", 1}, {lLastSizeField, "00000000", 1}, {8, "ab", 0}};
    for (const auto& lCase : cCases) {
        const QByteArray lPatch = QByteArray::fromHex(lCase.Hex);
        tMemoryStream lStream(QByteArray(lSaved.data()).replace(lCase.Offset, lPatch.size(), lPatch));
        EXPECT_FALSE(lLibrary.LoadFromStream(lStream)) << lCase.Hex;
        EXPECT_EQ(lLibrary.TotalCount(), lCase.ScoresLeft) << lCase.Hex;
    }
}

TEST_F(StreamLibrary, CopiesEachScoreOnceAndDropsTheUnused)
{
    const tLibScorePtr lUsed = MakeScore("Used");
    tStreamScoreLib lLibrary;
    const tLibScorePtr lCopy = lLibrary.AddCopyOfScore(*lUsed);
    EXPECT_NE(lCopy, lUsed);
    EXPECT_EQ(lLibrary.AddCopyOfScore(*lUsed), lCopy);
    EXPECT_FALSE(lLibrary.GetScoreByUniqueID(lUsed->UniqueId() + 1));
    // With the second argument an id that is one off still finds its score, as the two roundings
    // of its time need.
    EXPECT_EQ(lLibrary.GetScoreByUniqueID(lUsed->UniqueId() + 1, true), lCopy);

    lLibrary.AddCopyOfScore(*MakeScore("Unused", {"G4/1"}));
    lLibrary.RemoveUnusedScores({lUsed->UniqueId()});
    EXPECT_THAT(Titles(lLibrary.Scores()), ElementsAre("Used"));
}

TEST_F(StreamLibrary, FiltersAndSortsByTheHeaderAlone)
{
    tStreamScoreLib lLibrary;
    for (const tScoreHeader& lHeader :
         {tScoreHeader{.Title = "Waltz", .Composer = "Dvořák", .Category = "Dances", .VoiceCount = 1},
          {.Title = "air", .Composer = "Bach", .Category = "Songs", .VoiceCount = 2, .Chords = true},
          {.Title = "Élégie", .Composer = "Fauré", .Category = "songs", .VoiceCount = 1}})
        lLibrary.WriteScore(std::make_shared<tLibScore>(lHeader, QByteArray()), false);

    // "All" lifts the filter for category and composer, but in a title it is plain text and
    // matches nothing here. Title and composer match any part of the text, whatever its case; the
    // category has to match in case too, so "Songs" does not find "songs".
    const std::pair<tScoreLibFilter, const char*> cCases[] = {
        {{.Category = "All", .Composer = "All"}, "air Élégie Waltz"},
        {{.Category = "Songs"}, "air"},
        {{.Title = "élÉ"}, "Élégie"},
        {{.Title = "All"}, ""},
        {{.Composer = "OŘ"}, "Waltz"},
        {{.VoiceCount = 1}, "Élégie Waltz"},
        {{.Chords = tScoreFilterChordOption::sfcYes}, "air"}};
    for (const auto& [lFilter, lExpected] : cCases) {
        tScoreList lMatches = lLibrary.GetFilteredScorelist(lFilter);
        // By code points "Waltz" would come before "air" and "Élégie" last; the sort goes by
        // letters, whatever their case or accent.
        lMatches.Sort();
        EXPECT_EQ(Titles(lMatches).join(' '), lExpected);
    }
    EXPECT_THAT(lLibrary.ReadCategories(), ElementsAre("Dances", "Songs"));
    // The headers above set neither a hash nor a time, so there is no id to list, and the user is
    // told how many scores are missing.
    EXPECT_TRUE(lLibrary.Scores().GetUniqueIdList().empty());
    EXPECT_THAT(User().TakeMessages().join('|').toStdString(), HasSubstr("3 scores were left out"));
}

TEST_F(StreamLibrary, ReadsIdsAsUnsignedHexadecimal)
{
    // Only the first column counts, the blank line is skipped, and 2a is 42. The first id has its
    // top bit set and would not fit a signed number.
    WriteFile(PathOf("ids.csv"), "F000000000000001,Old tune\r\n  \n2a\n");
    EXPECT_THAT(tScoreLibraryBase::ReadIdListFromCSV(PathOf("ids.csv")), ElementsAre(0xF000000000000001, 42));
    WriteFile(PathOf("ids.csv"), "Old tune\n");
    EXPECT_THROW(tScoreLibraryBase::ReadIdListFromCSV(PathOf("ids.csv")), tException);
}

} // namespace
} // namespace velkora::test
