/*
 * Tests how files shared with other programs are locked, read and saved. A second opening of the
 * same file plays the other program, and the test clock shows how long a caller waited for it. The
 * rest covers reading with a limit, files that are no plain files, and writes that run out of
 * space, which must leave the old content in place.
 */
#include "foundation/files/SharedFiles.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/TextFiles.h"
#include "foundation/time/Clock.h"
#include "foundation/time/Deferred.h"
#include "support/Files.h"
#include "support/Reports.h"

#include <QScopeGuard>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace velkora {
namespace {

constexpr auto cTooMuch = "more than there is room for";

/// Answers what aWrite answers while no file can grow beyond a few bytes.
bool OnAFullDisk(const std::function<bool()>& aWrite)
{
    rlimit lUsual{};
    getrlimit(RLIMIT_FSIZE, &lUsual);
    // Eight bytes leave room for "old" and "new" but not for cTooMuch. The hard limit stays as it
    // was, because a process without privileges could not raise it again.
    const rlimit lTight{8, lUsual.rlim_max};
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the code under test can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &lTight);
    // Restores the limit even when aWrite throws; until then it applies to every file the process
    // writes.
    const auto lRestore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &lUsual); });
    return aWrite();
}

// A lock belongs to one opening of a file, so a second opening here stands for another program.
class SharedFiles : public testing::Test {
protected:
    // The members below are initialised before this body runs, so fFile is already set.
    SharedFiles() { test::WriteFile(fFile, "old"); }

    const QString fFile = gPath.GetDataFolder() + "Shared.da7";
    const int fStart = OSGetTickCount();
};

TEST_F(SharedFiles, WriterWaitsForAReaderAndTruncatesOnlyThen)
{
    auto lReader = tSharedFiles::OpenForRead(fFile);
    EXPECT_EQ(tSharedFiles::ReadAll(fFile), "old");
    // This has to run while OpenForWrite waits further down, so the wait must let deferred calls
    // through. The reader still finds "old" at that moment: a writer that truncated on opening,
    // before it had the lock, would have emptied the file.
    RunDelayed(900, lReader.get(), [&] {
        EXPECT_EQ(lReader->readAll(), "old");
        lReader->close();
    });

    const auto lWriter = tSharedFiles::OpenForWrite(fFile);
    ASSERT_TRUE(lWriter);
    EXPECT_EQ(lWriter->size(), 0);
    // The reader lets go at 900 ms, and the writer succeeds with its next attempt at 1000.
    EXPECT_EQ(OSGetTickCount() - fStart, 1000);
}

TEST_F(SharedFiles, EverybodyGivesUpOnAFileThatStaysTaken)
{
    // With false the content is kept on opening, which is why "old" is still there at the end.
    const auto lOther = tSharedFiles::OpenForWrite(fFile, {}, false);
    EXPECT_FALSE(tSharedFiles::OpenForRead(fFile));
    EXPECT_NEAR(OSGetTickCount() - fStart, 2000, 200);
    EXPECT_FALSE(tSharedFiles::CreateEmptyFile(fFile));
    EXPECT_TRUE(test::TakeReports().isEmpty());

    // A failure is reported once the caller says what it was doing, and the report then names both
    // that and the file. The calls above gave no such text and stayed silent.
    EXPECT_FALSE(tSharedFiles::OpenForWrite(fFile, "Saving settings"));
    EXPECT_FALSE(tSharedFiles::SaveAtomically(fFile, "new", "Saving settings"));
    EXPECT_EQ(test::TakeReports().filter("Saving settings").filter(fFile).size(), 2);
    EXPECT_EQ(test::ReadFile(fFile), "old");
}

TEST_F(SharedFiles, MissingFilesAreCreatedOnlyOnRequest)
{
    const QString lMissing = gPath.GetDataFolder() + "Missing.da7";
    EXPECT_FALSE(tSharedFiles::OpenForRead(lMissing));
    EXPECT_TRUE(tSharedFiles::OpenForRead(lMissing, true));

    test::ExpectReport("Error creating file");
    // The file created just before is no folder, so nothing can be opened below it.
    EXPECT_FALSE(tSharedFiles::OpenForWrite(lMissing + "/below"));
    // No time has passed: waiting is for files that are locked, not for those that are missing or
    // impossible.
    EXPECT_EQ(OSGetTickCount(), fStart);
}

TEST_F(SharedFiles, AReadStopsAtItsLimitAndWhatIsNoPlainFileIsNotOpened)
{
    QFile lFile(fFile);
    ASSERT_TRUE(lFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(tSharedFiles::ReadAtMost(lFile, 3), "old");
    ASSERT_TRUE(lFile.seek(0));
    // One byte over the limit gives no result at all, not the first two bytes.
    EXPECT_FALSE(tSharedFiles::ReadAtMost(lFile, 2));
    // More than its size says, as from a file that grows while it is read.
    QFile lEndless("/dev/zero");
    // The device reports a size of 0, so the limit has to be applied to the bytes read and not to
    // the size.
    ASSERT_TRUE(lEndless.open(QIODevice::ReadOnly));
    EXPECT_FALSE(tSharedFiles::ReadAtMost(lEndless, (qint64{1} << 20) + 5));

    // A device has no size and never ends; a pipe that nobody writes to never begins.
    const QString lDevice = gPath.GetDataFolder() + "Zero.da7";
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a careless
    // attempt would hang here.
    const QString lPipe = gPath.GetDataFolder() + "Pipe.da7";
    ASSERT_TRUE(QFile::link("/dev/zero", lDevice));
    ASSERT_EQ(mkfifo(QFile::encodeName(lPipe).constData(), 0600), 0);
    for (const QString& lName : {lDevice, lPipe}) {
        EXPECT_FALSE(tSharedFiles::OpenForRead(lName)) << lName;
        EXPECT_FALSE(tSharedFiles::ReadAll(lName, 1024)) << lName;
    }
}

TEST_F(SharedFiles, ASaveThatRunsOutOfSpaceLeavesTheOldFile)
{
    const bool lSaved = OnAFullDisk([&] { return tSharedFiles::SaveAtomically(fFile, cTooMuch); });

    test::ExpectReport(fFile);
    EXPECT_FALSE(lSaved);
    EXPECT_EQ(test::ReadFile(fFile), "old");
    EXPECT_TRUE(tSharedFiles::SaveAtomically(fFile, "new"));
    EXPECT_EQ(test::ReadFile(fFile), "new");
    // Nothing else that begins with "Shared" may remain, such as a partly written file from the
    // failed save.
    EXPECT_EQ(QDir(gPath.GetDataFolder()).entryList({"Shared*"}).size(), 1);
}

TEST_F(SharedFiles, CopyingOrWritingLinesOnAFullDiskFailsAndLeavesTheOldFile)
{
    const QString lSource = gPath.GetDataFolder() + "Source.da7";
    test::WriteFile(lSource, cTooMuch);
    // The source is written before the limit applies, so it is the copy that fails.
    const bool lCopied = OnAFullDisk([&] { return OSCopyFile(lSource, fFile); });

    test::ExpectReport(fFile);
    EXPECT_FALSE(lCopied);
    EXPECT_FALSE(OnAFullDisk([&] { return WriteLines(fFile, {cTooMuch}); }));
    EXPECT_EQ(test::ReadFile(fFile), "old");
}

} // namespace
} // namespace velkora
