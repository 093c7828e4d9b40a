/*
 * Tests the file helpers on real files below the home folder: moving, copying and deleting by
 * pattern, backups, the reshaping of names, and the splitting of text into lines. The common
 * concern is that nothing is lost, whether an operation fails, source and destination are the same
 * folder, or a file is empty.
 */
#include "foundation/files/Files.h"
#include "foundation/files/TextFiles.h"

#include "support/Files.h"
#include "support/Reports.h"

#include <QDir>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using test::ReadFile;
using test::WriteFile;
using testing::ElementsAre;

QString Home(const QString& aPath)
{
    return QDir::homePath() + '/' + aPath;
}

TEST(Files, MovesTheVisibleMatchesOfATree)
{
    // Each file holds its own name, so its content later tells where it came from.
    for (const char* lName : {"from/a.da6", "from/sub/B.DA6", "from/c.txt", "from/.hidden.da6", "elsewhere/d.da6"})
        WriteFile(Home(lName), lName);
    // A recursive move that followed this link would take files from outside the tree.
    QFile::link(Home("elsewhere"), Home("from/link"));
    WriteFile(Home("to/a.da6"), "old");

    // Both arguments name the same folder, one with a slash at the end; the files must survive
    // being moved onto themselves.
    EXPECT_TRUE(OSMoveFolderFiles(Home("from"), Home("from/"), "*", true));
    // The pattern ignores case, so B.DA6 goes along and keeps its subfolder. The hidden file is
    // passed over, and the old a.da6 at the destination is replaced.
    EXPECT_TRUE(OSMoveFolderFiles(Home("from"), Home("to"), "*.da6", true));
    EXPECT_THAT(OSFindFiles(Home("to"), "*", true), ElementsAre(Home("to/a.da6"), Home("to/sub/B.DA6")));
    EXPECT_THAT(OSListFilesSorted(Home("from/*.*"), false), ElementsAre("c"));
    EXPECT_EQ(ReadFile(Home("to/a.da6")), "from/a.da6");
    EXPECT_TRUE(OSFileExists(Home("elsewhere/d.da6")));

    // Nothing to delete counts as success, a missing folder as failure.
    EXPECT_TRUE(OSDeleteFiles(Home("to"), "*.none"));
    EXPECT_FALSE(OSDeleteFiles(Home("missing"), "*"));
    EXPECT_TRUE(OSFindFiles("", "*").isEmpty());
}

TEST(Files, AFailedCopyLosesNothing)
{
    WriteFile(Home("from/sub/a"), "new");
    // A plain file stands where the move needs a folder, so sub/a cannot be placed.
    WriteFile(Home("to/sub"), "in the way");
    EXPECT_FALSE(OSCopyFile(Home("missing"), Home("to/sub")));
    EXPECT_FALSE(OSCopyFile(Home("from/sub/a"), Home("to/sub"), true));
    EXPECT_FALSE(OSMoveFolderFiles(Home("from"), Home("to"), "*", true));
    EXPECT_EQ(test::TakeReports().size(), 3);
    EXPECT_EQ(ReadFile(Home("to/sub")), "in the way");
    EXPECT_EQ(ReadFile(Home("from/sub/a")), "new");
}

TEST(Files, AnEmptyFileNeverReplacesItsBackup)
{
    const QString lPath = Home("Res007.da6");
    EXPECT_FALSE(OSRestoreBackup(lPath, ""));
    WriteFile(lPath, "good");
    EXPECT_EQ(OSRenameToBackup(lPath, ""), Home("Res007.bak"));
    // The second rename meets an empty file and must leave the backup alone, or "good" would be
    // lost.
    WriteFile(lPath, "");
    OSRenameToBackup(lPath, "");
    EXPECT_TRUE(OSRestoreBackup(lPath, ""));
    EXPECT_EQ(ReadFile(lPath), "good");
}

TEST(Files, ReshapesNames)
{
    // A dot in a folder name, as in "/7.0/Data", starts no extension, and neither does the dot
    // that begins ".velkora". From "b.c.d" only the last part goes.
    const struct {
        QString Actual;
        const char* Expected;
    } cCases[] = {
        {OSValidFileName("a:b*c."), "abc"},
        {OSValidFileName("a:b c", 3), "ab"},
        {OSValidFilePath("/x:y/a?b"), "/x:y/ab"},
        {OSRemoveFileExt("/7.0/Data"), "/7.0/Data"},
        {OSExtractFileName("/a/.velkora", true), ".velkora"},
        {OSExtractFileName("/a/b.c.d", true), "b.c"},
        {OSGoUpFolders(" /a/b/c/ ", 2), "/a/"},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(lCase.Actual, lCase.Expected);
}

TEST(TextFiles, BreakLinesOnlyAtALineFeedAndKeepALoneCarriageReturn)
{
    // One carriage return directly before the line feed belongs to the line break, so "a\r\r\n"
    // keeps the other one. A line feed at the very end starts no further line, and a leading byte
    // order mark is dropped.
    const struct {
        const char* Bytes;
        QStringList Lines;
    } cCases[] = {
        {"15=a\rb\n16=p\r17=q\r\n", {"15=a\rb", "16=p\r17=q"}},
        {"\xEF\xBB\xBF"
         "a\r\n\r\nb\r",
         {"a", "", "b\r"}},
        {"a\r\r\n\n", {"a\r", ""}},
        {"", {}},
    };
    // Percent-encoding makes the control characters visible when a case fails.
    for (const auto& lCase : cCases)
        EXPECT_EQ(DecodeLines(lCase.Bytes), lCase.Lines) << QByteArray(lCase.Bytes).toPercentEncoding().toStdString();
}

} // namespace
} // namespace velkora
