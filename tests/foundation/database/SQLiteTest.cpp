/*
 * Runs the SQLite wrapper against a real database file. The fixture opens the song database and
 * creates one table, which the tests fill through prepared statements, blobs and plain SQL. Most
 * failures are expected as eSQLite3Error, whereas Step and StepAndReset answer a result code for
 * the caller to check. The last two tests deal with what outlives a connection and with a second
 * connection on the same file.
 */
#include "foundation/database/SQLite.h"
#include "foundation/files/Paths.h"

#include <QFileInfo>

namespace velkora {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Each test needs a database without a song table, as CREATE TABLE fails when the table exists.
class SQLite : public testing::Test {
protected:
    SQLite()
    {
        fDatabase.Open(gPath.GetSongDatabaseFile());
        fDatabase.Execute("CREATE TABLE song (id INTEGER PRIMARY KEY, title TEXT UNIQUE, tempo REAL, data BLOB)");
    }

    // Reads through the same connection and so counts rows that are not yet committed. -1 means
    // that the query gave no row at all.
    int SongCount()
    {
        auto lQuery = fDatabase.Prepare("SELECT count(*) FROM song");
        return lQuery.NextRow() ? lQuery.ColumnInt(0) : -1;
    }

    tSQLite3Database fDatabase;
};

TEST_F(SQLite, ValuesComeBackAsTheyWereBound)
{
    // The quote and the SQL after it must arrive as plain text, which holds because the title is
    // bound and not pasted into the statement.
    const QString lTitle = "Dvořák'); DROP TABLE song; --";
    auto lInsert = fDatabase.Prepare("INSERT INTO song VALUES (?, :title, :tempo, :data)");
    // Parameters count from 1, columns from 0. The value needs more than 32 bits, and as an
    // INTEGER PRIMARY KEY it is also the row ID that the insert reports.
    lInsert.BindInt64(1, 1LL << 40);
    lInsert.BindText(":title", lTitle);
    lInsert.BindDouble(":tempo", 92.5);
    // The length is given because the zero byte would otherwise end the data after "a".
    lInsert.BindBlob(":data", QByteArray("a\0b", 3));
    EXPECT_EQ(lInsert.StepAndReset(), cSQLiteDone);
    EXPECT_EQ(fDatabase.LastInsertRowID(), 1LL << 40);

    auto lQuery = fDatabase.Prepare("SELECT * FROM song");
    ASSERT_EQ(lQuery.Step(), cSQLiteRow);
    EXPECT_EQ(lQuery.ColumnText(1), lTitle);
    EXPECT_EQ(lQuery.ColumnDouble(2), 92.5);
    EXPECT_EQ(lQuery.ColumnBlob(3), QByteArray("a\0b", 3));
    EXPECT_EQ(lQuery.Step(), cSQLiteDone);
}

TEST_F(SQLite, BlobsAreWrittenInPlaceAndNeverBeyondTheirEnd)
{
    // Writing through a blob handle cannot change the size of the value, so zeroblob reserves the
    // four bytes first.
    fDatabase.Execute("INSERT INTO song (data) VALUES (zeroblob(4))");
    auto lBlob = fDatabase.BlobOpen("song", "data", 1, true);
    lBlob.Write("xy", 1);
    EXPECT_EQ(lBlob.Read(lBlob.Bytes()), QByteArray("\0xy\0", 4));
    EXPECT_THROW(lBlob.Read(5), eSQLite3Error);
    // Two bytes at offset 3 would end at 5, one past the end.
    EXPECT_THROW(lBlob.Write("xy", 3), eSQLite3Error);
}

TEST_F(SQLite, FailuresThrowButStepAnswersItsCode)
{
    EXPECT_THAT([&] { fDatabase.Prepare("SELECT x FROM y"); },
                ThrowsMessage<eSQLite3Error>("SQLite3 error: no such table: y"));
    EXPECT_THROW(fDatabase.Commit(), eSQLite3Error);
    fDatabase.BeginTransaction();
    EXPECT_THROW(fDatabase.BeginTransaction(), eSQLite3Error);

    auto lInsert = fDatabase.Prepare("INSERT INTO song (title) VALUES ('twice')");
    EXPECT_THROW(lInsert.BindInt(":unknown", 1), eSQLite3Error);
    // The reset lets the same statement run again; its second run breaks the UNIQUE rule and
    // answers a code, while NextRow throws for the same failure.
    EXPECT_EQ(lInsert.StepAndReset(), cSQLiteDone);
    EXPECT_NE(lInsert.StepAndReset(), cSQLiteDone);
    EXPECT_THAT([&] { lInsert.NextRow(); }, ThrowsMessage<eSQLite3Error>(HasSubstr("UNIQUE")));

    // The failed call has already given up the earlier connection, so the database ends up closed
    // and not on its old file.
    EXPECT_THROW(fDatabase.Open(gPath.GetDataFolder() + "missing/song.db"), eSQLite3Error);
    EXPECT_FALSE(fDatabase.IsOpen());
}

TEST_F(SQLite, AFullDiskIsToldFromOtherFailures)
{
    const auto lFailureOf = [&](const QString& aSql) -> std::optional<eSQLite3Error> {
        try {
            fDatabase.Execute(aSql);
        } catch (const eSQLite3Error& aError) {
            return aError;
        }
        return std::nullopt;
    };
    // The database may grow no more, as on a full disk.
    fDatabase.Execute("PRAGMA max_page_count = 1");
    // SQLite does not set the limit below the present size, so 1 means no further page, and 100000
    // bytes need many.
    const auto lFull = lFailureOf("INSERT INTO song (data) VALUES (zeroblob(100000))");
    ASSERT_TRUE(lFull);
    EXPECT_TRUE(lFull->IsDiskFull());
    const auto lOther = lFailureOf("SELECT x FROM y");
    ASSERT_TRUE(lOther);
    EXPECT_FALSE(lOther->IsDiskFull());
}

TEST_F(SQLite, ClosingRollsBackAndLeavesStatementsAndBlobsInert)
{
    fDatabase.BeginTransaction();
    fDatabase.Execute("INSERT INTO song (data) VALUES (zeroblob(4))");
    auto lQuery = fDatabase.Prepare("SELECT * FROM song");
    ASSERT_TRUE(lQuery.NextRow());
    const auto lBlob = fDatabase.BlobOpen("song", "data", 1, false);

    // Opening again closes the old connection first, which discards the uncommitted row. The query
    // and the blob belong to that connection, and using them must throw instead of touching freed
    // handles.
    fDatabase.Open(gPath.GetSongDatabaseFile());
    EXPECT_FALSE(fDatabase.TransactionOpen());
    EXPECT_EQ(SongCount(), 0);
    EXPECT_THAT([&] { lQuery.Step(); }, ThrowsMessage<eSQLite3Error>(HasSubstr("not connected")));
    EXPECT_THROW(lBlob.Bytes(), eSQLite3Error);
}

TEST_F(SQLite, ACheckpointThatAReaderHoldsUpSaysSoAndEmptiesTheJournalOnceItEnds)
{
    fDatabase.Execute("PRAGMA journal_mode = WAL");
    fDatabase.Execute("INSERT INTO song (title) VALUES ('first')");
    tSQLite3Database lReader;
    lReader.Open(fDatabase.FileName());
    lReader.BeginTransaction();
    // This read fixes the reader's snapshot, which its transaction holds although the statement is
    // gone at the end of the line. It must come before the second insert, so that the journal
    // contains something newer than the snapshot.
    ASSERT_TRUE(lReader.Prepare("SELECT count(*) FROM song").NextRow());
    fDatabase.Execute("INSERT INTO song (title) VALUES ('second')");
    const QString lJournal = fDatabase.FileName() + "-wal";

    EXPECT_FALSE(fDatabase.Checkpoint(tSQLite3Checkpoint::Truncate));
    EXPECT_GT(QFileInfo(lJournal).size(), 0);
    lReader.Commit();
    // With the reader gone, the whole journal can be copied into the database and cut to zero
    // bytes, and neither row is lost.
    EXPECT_TRUE(fDatabase.Checkpoint(tSQLite3Checkpoint::Truncate));
    EXPECT_EQ(QFileInfo(lJournal).size(), 0);
    EXPECT_EQ(SongCount(), 2);
}

} // namespace
} // namespace velkora
