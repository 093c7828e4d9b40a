/*
 * Checks the database of scores that comes with the program. The fixture copies it to a test
 * folder and opens the copy; the tests then decode the scores, compare the openings of some with
 * written-out notes and pin a few ids. Because imports recognise scores by id, merging the same
 * database again must add nothing.
 */
#include "foundation/files/Files.h"
#include "library/database/SQLiteScoreLib.h"
#include "support/library/TestLibrary.h"
#include "support/score/ScoreTest.h"

namespace velkora::test {
namespace {

class FactoryScores : public tLibraryTest {
protected:
    FactoryScores()
    {
        EXPECT_TRUE(OSCopyFile(FactoryDatabasePath(), fLibrary.Path()));
        EXPECT_TRUE(fLibrary.Open());
    }

    // Takes the first match of the title filter. The reference stays valid after the filtered list
    // is gone, since fLibrary still holds the score.
    tLibScore& Titled(const QString& aTitle) const { return *At(fLibrary.GetFilteredScorelist({.Title = aTitle}), 0); }

    tSQLiteScoreLib fLibrary{PathOf("songs.db")};
};

TEST_F(FactoryScores, EachDecodesToWholeBarsAndMergingAddsNothing)
{
    EXPECT_GE(fLibrary.TotalCount(), 60);
    for (const tLibScorePtr& lScore : fLibrary.Scores()) {
        SCOPED_TRACE(lScore->Title().toStdString());
        // Looking a score up by its own id must lead back to the same object, which fails if two
        // scores share an id.
        EXPECT_EQ(fLibrary.Scores().GetByBlobHashId(lScore->UniqueId()), lScore);
        ASSERT_TRUE(lScore->IsReadable());
        for (const tVoiceStaffPtr& lVoice : lScore->VoiceList().RealVoices()) {
            EXPECT_TRUE(lVoice->ConformsToTimeSignature());
            EXPECT_EQ(lVoice->BarCount(), lScore->BarCount());
        }
    }
    EXPECT_EQ(fLibrary.ImportDatabase(FactoryDatabasePath()), 0);
}

TEST_F(FactoryScores, SourcesComeOutAsTheyAreWritten)
{
    const auto lStartsWith = [this](const char* aTitle, int aVoice, const char* aText) {
        const QString lText = VoiceText(*Titled(aTitle).VoiceList().RealVoices(aVoice));
        // Compares as many characters as the expected text has bytes, so the expected text must be
        // plain ASCII.
        EXPECT_EQ(lText.left(qstrlen(aText)), aText);
    };
    lStartsWith("Amazing Grace", 0, "r/4 r/4 D4/4 | G4/2 B4/8t A4/8t G4/8t | B4/2 A4/4");
    lStartsWith("Corner Blues", 1, "r/8 F4/8 Ab4/8 A4/8 C5/8 D5/8 C5/8 A4/8 | Ab4/8 F4/8 G4/8 F4/8~ F4/2");
    // In this score the chord symbols are voice 0 and the melody is voice 1.
    lStartsWith("Corner Blues", 0, "F4:7/1 | Bb4:7/1");
    lStartsWith("Rhythm 2", 0, "x/4 r/4 x/4 r/4");
    lStartsWith("Cantus in Minor", 0, "G4 Bb4 A4 D5");

    EXPECT_EQ(Titled("Corner Blues").PlayInSwing(), cSwingEighths);
    EXPECT_FALSE(Titled("Rhythm 2").VoiceIndexHasPitch(0));
    EXPECT_EQ(std::pair(Titled("Drunken").Key(), Titled("Drunken").ScaleMode()), std::pair(2, tScaleMode::scmDorian));
}

// If the importer or the score stream changes these ids, an upgrade gives every user a second copy of the scores.
TEST_F(FactoryScores, KeepTheirIds)
{
    EXPECT_EQ(Titled("Amazing Grace").UniqueId(), 0x48F1C7ED1C775400u);
    EXPECT_EQ(Titled("Corner Blues").UniqueId(), 0x81A03DCD1C775400u);
    EXPECT_EQ(Titled("Old Hundredth").UniqueId(), 0x6EAA337B1C775400u);
}

} // namespace
} // namespace velkora::test
