/*
 * Exercises a score library kept in an SQLite file. The fixture opens such a library with two
 * stored scores; the tests then edit, close, export, import or damage files and look at what a
 * library reads back. Damage goes in over a raw connection, which bypasses the library's own
 * checks. A library that is open for writing keeps others out of its file, so the order of opening
 * and closing matters wherever two libraries meet on one path.
 */
#include "library/database/RestrictedDatabase.h"
#include "library/database/SQLiteStreamScoreLib.h"
#include "library/scores/StreamScoreLib.h"
#include "support/Files.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/library/TestLibrary.h"
#include "support/score/ScoreTest.h"

#include <QDir>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

namespace velkora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Changes a file behind the library's back.
void Execute(const QString& aPath, const QString& aSql)
{
    // The connection is separate from any library object, so it can change a file that a library
    // still has open, as the refresh test needs.
    tSQLite3Database lDatabase;
    lDatabase.Open(aPath);
    lDatabase.Execute(aSql);
}

/// An open library with two scores.
class ScoreDatabase : public tLibraryTest {
protected:
    ScoreDatabase()
    {
        // The author is set before the scores are written, and the refresh test later finds it as
        // the creator of fAir. The checks here are EXPECTs because a failing ASSERT returns, which
        // a constructor does not allow.
        fLibrary.SetDefaultAuthor("School");
        EXPECT_TRUE(fLibrary.Open());
        EXPECT_EQ(fLibrary.WriteScores({fAir, fBourree}, false), 2);
    }

    // Writes whatever fLibrary holds at the time of the call, so a test that needs a full file
    // must call this before it removes scores.
    QString Exported(const QString& aFileName)
    {
        EXPECT_TRUE(fLibrary.ExportDatabase(PathOf(aFileName), fLibrary.Scores()));
        return PathOf(aFileName);
    }

    tLibScorePtr fAir = MakeScore("Air");
    tLibScorePtr fBourree = MakeScore("Bourrée", {"G4/1"});
    // The accent, the space and the quotes in the name make each test of this fixture also a test
    // of paths that need escaping.
    tSQLiteScoreLib fLibrary{PathOf("Zoë's \"songs\".db")};
};

TEST_F(ScoreDatabase, EditsAndDeletionsPersist)
{
    // The id is kept before the edits, because the changed score gets a new one when it is
    // written.
    const tScoreID lOldID = fAir->UniqueId();
    // Pasted unescaped into a statement, the single quote would end the string and the rest would
    // drop the table. The title has to come back letter for letter.
    fAir->SetTitle("L'air \"naïf\"'); DROP TABLE Songs; --");
    fAir->SetCategory("Airs");
    fAir->VoiceList().Key().SetScale(tScaleMode::scmDorian);
    fAir->VoiceListChanged();
    Advance(1000);
    ASSERT_TRUE(fLibrary.WriteScore(fAir, true));
    EXPECT_NE(fAir->UniqueId(), lOldID);
    // No score has the id 7, so the list of two ids removes one row, and the result counts rows
    // removed rather than ids given.
    EXPECT_EQ(fLibrary.RemoveIDlist({fBourree->UniqueId(), 7}), 1);

    // Opening again reads the rows back from the file, so the checks below see what was stored and
    // not the edited object.
    ASSERT_TRUE(fLibrary.Open());
    ASSERT_THAT(Titles(fLibrary.Scores()), ElementsAre(fAir->Title()));
    tLibScore& lRead = *fLibrary.Scores().front();
    // Checked ahead of the VoiceList() call further down: a score that was just loaded has no
    // voice list assigned yet.
    EXPECT_FALSE(lRead.IsVoiceListAssigned());
    EXPECT_EQ(lRead.UniqueId(), fAir->UniqueId());
    EXPECT_EQ(lRead.ScaleMode(), tScaleMode::scmDorian);
    EXPECT_EQ(VoiceText(lRead.VoiceList().Voice(0)), "C4/1 | D4/1");
    EXPECT_THAT(fLibrary.ReadCategories(), ElementsAre("Airs"));
    EXPECT_THAT(fLibrary.ReadComposers(), ElementsAre("-"));
}

TEST_F(ScoreDatabase, RefreshKeepsTheScoreObjects)
{
    // The hash 0x80000000 is 2147483648, one more than a signed 32-bit number can hold. It is
    // stored as -2147483648, which the UPDATE below looks for, and must be read back as the
    // unsigned value.
    fLibrary.AddCopyOfScore(tLibScore({.Title = "High hash", .BlobHash = 0x80000000}, fAir->Blob()));
    fLibrary.WriteScore(fLibrary.CreateNewScore(), true);
    Execute(fLibrary.Path(), "UPDATE Songs SET Title = 'Aria' WHERE Title = 'Air';"
                             "UPDATE Songs SET Title = 'Signed' WHERE BlobHash = -2147483648");
    fLibrary.Refresh();

    ASSERT_THAT(Titles(fLibrary.Scores()), ElementsAre("Aria", "Bourrée", "Signed", ""));
    // Compares pointers: the refresh has put the new title into the existing object, so holders of
    // a score keep a valid one.
    EXPECT_EQ(fLibrary.Scores().front(), fAir);
    EXPECT_EQ(fAir->Creator(), "School");
    EXPECT_EQ(fLibrary.Scores()[2]->BlobHash(), 0x80000000);
    EXPECT_TRUE(fLibrary.Scores().back()->IsReadable());
}

TEST_F(ScoreDatabase, OnlyOneWriterHasItOpen)
{
    tSQLiteScoreLib lSecond(fLibrary.Path());
    // Refreshing a library that is not open tries to open it. The lock of fLibrary prevents that,
    // and the user gets a single message.
    lSecond.Refresh();
    EXPECT_FALSE(lSecond.IsOpened());
    EXPECT_EQ(User().TakeMessages().size(), 1);

    fLibrary.Close();
    EXPECT_TRUE(lSecond.Open());
    EXPECT_EQ(lSecond.TotalCount(), 2);
}

/// Whether another process can open the library at that path, as a second copy of the program would.
bool OpensInAnotherProcess(const QString& aPath)
{
    // The child leaves through _exit, so it runs neither the destructors of the fixture it
    // inherited nor the exit handlers of the test program. Its exit status carries the answer: 0
    // for opened, 1 for refused.
    const pid_t lChild = fork();
    if (lChild == 0) {
        tSQLiteScoreLib lOther(aPath);
        _exit(lOther.Open() ? 0 : 1);
    }
    int lStatus = 0;
    waitpid(lChild, &lStatus, 0);
    return WIFEXITED(lStatus) && WEXITSTATUS(lStatus) == 0;
}

TEST_F(ScoreDatabase, AnotherProcessCannotOpenItUntilItIsClosed)
{
    EXPECT_FALSE(OpensInAnotherProcess(fLibrary.Path()));
    fLibrary.Close();
    EXPECT_TRUE(OpensInAnotherProcess(fLibrary.Path()));
}

TEST_F(ScoreDatabase, ReadersShareItAndCannotWrite)
{
    // The mode cannot change while the library is open, hence the Close() before the readers are
    // set up.
    EXPECT_THROW(fLibrary.SetReadOnly(true), ESongDatabaseError);
    fLibrary.Close();
    tSQLiteScoreLib lSecond(fLibrary.Path());
    for (tSQLiteScoreLib* lReader : {&fLibrary, &lSecond}) {
        lReader->SetReadOnly(true);
        EXPECT_TRUE(lReader->Open());
    }
    EXPECT_THROW(lSecond.Remove(*fAir), ESongDatabaseIOError);
    // Both readers still have the file open here, and that is enough to keep a writer out.
    EXPECT_FALSE(tSQLiteScoreLib(fLibrary.Path()).Open());
}

TEST_F(ScoreDatabase, AFileThatCannotBeOpenedIsLeftAloneAndUnlocked)
{
    const char* cFaults[] = {"PRAGMA user_version = 1", "UPDATE Songs SET Author = NULL"};
    for (const char* lFault : cFaults) {
        const QString lPath = Exported(QString(lFault).left(6) + ".db");
        Execute(lPath, lFault);
        // Taken after the damage, to show that a refused file is neither converted nor repaired.
        const QByteArray lBefore = ReadFile(lPath);
        tSQLiteScoreLib lFirst(lPath);
        EXPECT_FALSE(lFirst.Open()) << lFault;
        EXPECT_TRUE(ReadFile(lPath) == lBefore) << lFault;

        Execute(lPath, "PRAGMA user_version = 0; UPDATE Songs SET Author = ''");
        // lFirst is still alive at this point, so success means that its failed Open() gave the
        // lock back. The statement above undoes either fault.
        EXPECT_TRUE(tSQLiteScoreLib(lPath).Open()) << lFault;
    }
}

TEST_F(ScoreDatabase, ALibraryWithoutAFileOpensNothingAndLocksNothing)
{
    const QString lWorking = QDir::currentPath();
    // A lock file is named after the library's path plus ".qv-lock". Without a path that would be
    // a bare ".qv-lock" in the working directory, so the test moves to a folder of its own to look
    // for it.
    ASSERT_TRUE(QDir::setCurrent(PathOf("")));
    tSQLiteScoreLib lNowhere;
    EXPECT_FALSE(lNowhere.Open());
    EXPECT_FALSE(lNowhere.IsOpened());
    EXPECT_FALSE(QFileInfo::exists(".qv-lock"));
    QDir::setCurrent(lWorking);
}

TEST_F(ScoreDatabase, AnExportedFileOpensAsALibraryWithAllItsRows)
{
    tSQLiteScoreLib lOther(Exported("export.db"));
    ASSERT_TRUE(lOther.Open());
    EXPECT_EQ(lOther.Scores().GetUniqueIdList(), fLibrary.Scores().GetUniqueIdList());
    EXPECT_EQ(lOther.CategoriesCount(), 1);
}

TEST_F(ScoreDatabase, ExportedScoresKeepTheirIdsAndAreImportedOnce)
{
    const QString lFile = Exported("Noël's.db");
    // Exports a second time to the same file. The import below finds one score, not two, so an
    // export replaces what the file held.
    ASSERT_TRUE(fLibrary.ExportDatabase(lFile, {fBourree}));
    tSQLiteScoreLib lOther(PathOf("other.db"));
    ASSERT_TRUE(lOther.Open());

    EXPECT_EQ(lOther.ImportDatabase(lFile), 1);
    // This file holds both scores, but Bourrée is already there by its id, so just Air is added.
    EXPECT_EQ(lOther.ImportDatabase(Exported("both.db")), 1);
    EXPECT_EQ(lOther.ImportDatabase(lOther.Path()), 0);
    EXPECT_THAT(lOther.Scores().GetUniqueIdList(), ElementsAre(fBourree->UniqueId(), fAir->UniqueId()));
}

TEST_F(ScoreDatabase, RefusesToExportOntoItself)
{
    // The link has another path but leads to the same file, so comparing the two names would not
    // reveal the clash.
    ASSERT_TRUE(QFile::link(fLibrary.Path(), PathOf("link.db")));
    EXPECT_FALSE(fLibrary.ExportDatabase(PathOf("link.db"), {fAir}));
    EXPECT_EQ(fLibrary.TotalCount(), 2);
}

TEST_F(ScoreDatabase, AFailedImportDoesNotBlockTheNext)
{
    AllowReports("tSQLiteScoreLib.");
    Execute(Exported("newer.db"), "PRAGMA user_version = 1");
    Execute(PathOf("foreign.db"), "CREATE TABLE Recipes (Name text)");
    WriteFile(PathOf("text.db"), QByteArray(200, 'x'));
    const QString lGood = Exported("good.db");
    // Emptied after good.db was exported, so that the last import has two scores to add.
    fLibrary.RemoveScoreList(fLibrary.Scores());

    EXPECT_THROW(fLibrary.ImportDatabase(PathOf("missing.db")), ESongDatabaseError);
    EXPECT_THROW(fLibrary.ImportDatabase(PathOf("newer.db")), ESongDatabaseError);
    // A database without the expected table and a file that is no database give -1, while a
    // missing file and a newer version throw.
    EXPECT_EQ(fLibrary.ImportDatabase(PathOf("foreign.db")), -1);
    EXPECT_EQ(fLibrary.ImportDatabase(PathOf("text.db")), -1);
    EXPECT_THAT(fLibrary.Scores(), IsEmpty());
    EXPECT_EQ(fLibrary.ImportDatabase(lGood), 2);
}

TEST_F(ScoreDatabase, InvalidRowsAreNeitherImportedNorRead)
{
    for (const QString lFault : {"TimeSignature = 18", "ScaleMode = 8", "VoiceList = 5"}) {
        const QString lName = lFault.left(5);
        const QString lFile = Exported(lName + ".db");
        Execute(lFile, "UPDATE Songs SET " + lFault + " WHERE Title = 'Air'");
        tSQLiteScoreLib lOther(PathOf(lName + "-other.db"));
        ASSERT_TRUE(lOther.Open());
        // The damaged row of Air is passed over and Bourrée still comes in.
        EXPECT_EQ(lOther.ImportDatabase(lFile), 1) << lFault;

        tSQLiteScoreLib lDamaged(lFile);
        ASSERT_TRUE(lDamaged.Open());
        EXPECT_THAT(Titles(lDamaged.Scores()), ElementsAre("Bourrée"));
        // One report for the round: the skipped row is reported when the damaged file is opened,
        // not when it is imported.
        EXPECT_EQ(TakeReports().size(), 1);
    }
}

TEST_F(ScoreDatabase, TravelsInsideAStreamAndLeavesNoFile)
{
    tStreamScoreLib lCourse;
    lCourse.CopyScoresFromLibrary(fLibrary);
    tMemoryStream lStream;
    QString lTemporaryFile;
    {
        // The writer lives in a block of its own, because its database file and lock must be gone
        // once it is destroyed.
        tSQLiteStreamScoreLib lWriter(0xC0FFEE);
        lTemporaryFile = lWriter.Path();
        lWriter.Assign(lCourse);
        EXPECT_EQ(lWriter.WriteScoreListToSQL(), 2);
        lWriter.SaveToStream(lStream, tVoiceListVersion::vlv80);
    }
    EXPECT_TRUE(lTemporaryFile.endsWith("QVTsongdata_0000000000C0FFEE.db"));
    EXPECT_FALSE(QFile::exists(lTemporaryFile) || QFile::exists(lTemporaryFile + ".qv-lock"));

    std::uint32_t lID = 0;
    std::uint32_t lSize = 0;
    lStream.seek(0);
    // The id and size stand in front of the data, and LoadFromStream expects the stream to be past
    // them.
    ASSERT_TRUE(OSStreamReadIDAndSize(lStream, lID, lSize));
    EXPECT_EQ(lID, ChunkID("QVMD"));
    tSQLiteStreamScoreLib lReader(0xC0FFEE);
    // One byte more than the stream holds is refused, and the load after it succeeds without
    // another seek.
    EXPECT_FALSE(lReader.LoadFromStream(lStream, lSize + 1));
    ASSERT_TRUE(lReader.LoadFromStream(lStream, lSize));
    EXPECT_EQ(lReader.Scores().GetUniqueIdList(), fLibrary.Scores().GetUniqueIdList());
    EXPECT_EQ(lReader.Scores().front()->Blob(), fAir->Blob());

    // The reader's file is locked, so a second object of that id writes nothing.
    ASSERT_TRUE(lReader.Open());
    tSQLiteStreamScoreLib lBlocked(0xC0FFEE);
    lBlocked.Assign(lCourse);
    EXPECT_EQ(lBlocked.WriteScoreListToSQL(), 0);
}

} // namespace
} // namespace velkora::test
