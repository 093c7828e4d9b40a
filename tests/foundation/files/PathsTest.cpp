/*
 * Checks where the program keeps its data and that names from outside cannot lead elsewhere. The
 * tests work on the global gPath, whose tree already exists when a test begins, and compare whole
 * folders as maps from path to content. The cloud tests log an account in first, because that
 * decides which folder cached names belong to. The import tests replace the data folder with one
 * from version 6 and look at both the result and the backup.
 */
#include "foundation/files/Paths.h"
#include "support/Files.h"
#include "support/Reports.h"

#include <QDirIterator>

namespace velkora {
namespace {

using enum tCloudApiVersion;

/// Every file and folder below a folder, by its path from there; a file with its content.
std::map<QString, QByteArray> Tree(const QString& aFolder)
{
    std::map<QString, QByteArray> lTree;
    // QDir lists hidden entries only when asked with QDir::Hidden, so they are not part of the
    // map.
    QDirIterator lEntries(aFolder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (lEntries.hasNext()) {
        const QFileInfo lEntry = lEntries.nextFileInfo();
        const QString lName = QDir(aFolder).relativeFilePath(lEntry.filePath());
        // The slash tells a folder from an empty file, as both have empty content.
        lTree[lEntry.isDir() ? lName + '/' : lName] = lEntry.isDir() ? QByteArray() : test::ReadFile(lEntry.filePath());
    }
    return lTree;
}

TEST(Paths, FirstStartCreatesTheTreeAndASecondChangesNothing)
{
    const QString lRoot = QDir::homePath() + "/.local/share/Velkora/7.0/";
    std::map<QString, QByteArray> lExpected;
    for (const char* lName :
         {"CloudCache/", "Data/", "Data/Chord.da7", "Data/Class.da6", "Data/Common.da7", "Data/Confact.da6",
          "Data/Results/", "Data/Results/Userindx.re6", "Data/Setting.da6", "Data/SongDatabase/", "Data/Temp/",
          "Data/Userindx.da6", "Data/Users/", "Downloads/", "DynamicContent/", "DynamicContent/Soundfonts/",
          "InstallContent/", "InstallContent/Soundfonts/", "ReportTemplates/"})
        lExpected[lName] = {};
    EXPECT_EQ(Tree(lRoot), lExpected);

    // The assignment inside the call puts the same content into the file and into the expected
    // map. Init runs again afterwards and must not replace the file with an empty one.
    test::WriteFile(gPath.GetSettingFile(), lExpected["Data/Setting.da6"] = "settings");
    gPath.Init(tRootFolders::Standard());
    EXPECT_EQ(Tree(lRoot), lExpected);
}

TEST(Paths, RootThatNamesTheDataFolderIsCorrected)
{
    const QString lRoot = gPath.SharedRootFolder();
    // The root ends with a slash, so this passes ".../Data", and Init is expected to step back to
    // its parent.
    gPath.Init({.DataRoot = lRoot + "Data"});
    EXPECT_EQ(gPath.SharedRootFolder(), lRoot);
}

TEST(Paths, RootThatCannotBeMadeIsAnAlert)
{
    test::ExpectReport("Unable to create data directories");
    // The chord file is a plain file, so no folder can be created below it.
    gPath.Init({.DataRoot = gPath.GetChordFile()});
}

TEST(Paths, TemporaryFolderIsPrivate)
{
    EXPECT_FALSE(QFile::permissions(gPath.GetTempFolder()) & (QFile::ReadOther | QFile::WriteOther | QFile::ExeGroup));
    // An ID with parent steps must still give a file directly in the temporary folder.
    EXPECT_EQ(QFileInfo(gPath.GetTempCourseLibraryFile("/../../id")).path() + '/', gPath.GetTempFolder());
}

TEST(Paths, ResultFilesAreNumberedAndDeletedInPairs)
{
    // Numbers are filled up to three digits and longer ones stay whole. User 0 has no file: it is
    // reported and gets an empty name.
    EXPECT_EQ(gPath.GetResultsFile(7), gPath.GetDataFolder() + "Results/Res007.da6");
    EXPECT_EQ(gPath.GetResultsFile(1234), gPath.GetDataFolder() + "Results/Res1234.da6");
    test::ExpectReport("aUserID:0");
    EXPECT_EQ(gPath.GetResultsFile(0), "");

    for (const char* lName : {"Res007.da6", "Res007.er2", "Res008.er2"})
        test::WriteFile(gPath.GetResultsFolder() + lName, "x");
    // Both files of user 7 go, the .da6 and the .er2, and those of user 8 stay.
    EXPECT_TRUE(gPath.DeleteResultsFile(7));
    EXPECT_EQ(QDir(gPath.GetResultsFolder()).entryList({"Res*"}), QStringList{"Res008.er2"});
}

TEST(CloudCache, NamesFromTheServerStayInsideTheAccountsFolder)
{
    // The slash is taken out of the account name, which gives the folder "school" and not two
    // nested ones.
    gPath.SetCloudAccountLoggedIn(true, "sch/ool", cavApi12);
    const QString lFolder = gPath.CloudCacheRootFolder() + "school/";
    const QString lPath = gPath.AddCloudCachePath("a/../Jazz.tut", "test");
    EXPECT_EQ(lPath, lFolder + "Jazz.tut");
    // A path that is already in the cache comes back as it is, so adding twice does no harm.
    EXPECT_EQ(gPath.AddCloudCachePath(lPath, "test"), lPath);
    EXPECT_EQ(gPath.RemoveCloudCachePath(lPath, "test"), "Jazz.tut");
    // An absolute path is treated as relative to the account's folder.
    EXPECT_EQ(gPath.AddCloudCachePath("/etc/passwd", "test"), lFolder + "etc/passwd");

    test::ExpectReport("Outside the cache");
    // "../school2/x" shares its beginning with the account's folder, so comparing text without the
    // final slash would let it through. "a/../../x" goes down one level and up two, and "." names
    // the folder itself and no file in it.
    for (const QString& lHostile :
         QStringList{"..", ".", "../school2/x", "a/../../x", lFolder + "../../Data/Chord.da7"})
        EXPECT_EQ(gPath.AddCloudCachePath(lHostile, "test"), "") << lHostile;
    EXPECT_FALSE(gPath.IsCloudCachePath(lFolder + "../other/x"));
    // The flag widens the question from the account's folder to the whole cache: another account's
    // folder then counts, the data folder still does not.
    EXPECT_TRUE(gPath.IsCloudCachePath(lFolder + "../other/x", true));
    EXPECT_FALSE(gPath.IsCloudCachePath(lFolder + "../../Data/x", true));
}

TEST(CloudCache, EveryAccountNameGetsAFolderOfItsOwn)
{
    // Removing dots, slashes or spaces could leave several of these names equal, and accounts
    // would then share files. A folder whose name begins with a dot would be missing from the
    // count as well, since hidden ones are not listed.
    const QStringList lNames{"...", "..", ".", "//", " ", ""};
    for (const QString& lName : lNames)
        gPath.SetCloudAccountLoggedIn(true, lName, cavApi11);
    EXPECT_EQ(QDir(gPath.CloudCacheRootFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), lNames.size());
}

TEST(CloudCache, HoldsTheClassesOfAnAccountAndIsClearedOnlyAfterLogout)
{
    gPath.SetCloudAccountLoggedIn(true, "school", cavApi12);
    const QString lCached = gPath.GetClassFile();
    test::WriteFile(lCached, "classes");
    // Clearing is refused while the account is logged in, because its class file is in use from
    // there.
    EXPECT_FALSE(gPath.ClearCloudCache());
    EXPECT_TRUE(QFile::exists(lCached));

    gPath.SetCloudAccountLoggedIn(false);
    EXPECT_EQ(gPath.GetClassFile(), gPath.GetDataFolder() + "Class.da6");
    // Without an account there is no folder to compare with, so even a path that was cached before
    // is not recognised.
    EXPECT_FALSE(gPath.IsCloudCachePath(lCached));
    EXPECT_TRUE(gPath.ClearCloudCache());
    EXPECT_FALSE(QFile::exists(lCached));
}

TEST(CloudCache, PlayAccountsGetTheirBankAndNewerResults)
{
    using enum tResultDataVersion;
    // Account names are compared with regard to case: "Play" gets neither the download nor the
    // newer result version, although its API version is the same as that of "play". The file ID is
    // the account name with a suffix.
    const struct {
        const char* Account;
        tCloudApiVersion Api;
        tResultDataVersion Results;
        QStringList Downloads;
    } cCases[] = {{"play", cavApi12, rdv21, {"play_sf_complete"}},
                  {"playtest", cavApi11, rdv10, {"playtest_sf_complete"}},
                  {"Play", cavApi12, rdv10, {}}};
    for (const auto& lCase : cCases) {
        gPath.SetCloudAccountLoggedIn(true, lCase.Account, lCase.Api);
        EXPECT_EQ(gPath.CloudResultVersion(), lCase.Results) << lCase.Account;
        EXPECT_EQ(gPath.GetFilesIdsOfInterest(), lCase.Downloads) << lCase.Account;
    }
}

// Lays out a version 6 folder in which each file holds its own name, beside a current data folder
// with a client ID and the results of user 2.
class Version6Import : public testing::Test {
protected:
    Version6Import()
    {
        for (const char* lName : {"Chord.da6", "Common.da6", "Userindx.da6", "Class.da6", "Results/RES001.DA6",
                                  "Results/Other.da6", "Users/User1.da6", "SongDatabase/songdatabase.db"})
            test::WriteFile(fSource + '/' + lName, lName);
        test::WriteFile(gPath.GetClientIdFile(), "client");
        test::WriteFile(gPath.GetResultsFile(2), "newer results");
    }

    const QString fSource = QDir::homePath() + "/Six";
};

TEST_F(Version6Import, ReplacesTheDataButKeepsTheClientIdAndABackup)
{
    // Taken before the import, so that the backup can be compared with it file by file.
    const auto lBefore = Tree(gPath.GetDataFolder());
    // With these two names taken, the backup has to become Data.bak3 and must not overwrite or
    // merge with either.
    QDir(gPath.SharedRootFolder()).mkdir("Data.bak");
    QDir(gPath.SharedRootFolder()).mkdir("Data.bak2");
    ASSERT_TRUE(gPath.ImportDataFilesV6toV7(fSource));

    auto lFiles = Tree(gPath.GetDataFolder());
    // Folders are dropped from the map, so that only files and their contents are compared.
    std::erase_if(lFiles, [](const auto& aEntry) { return aEntry.first.endsWith('/'); });
    // Chord.da6 arrives under its new extension, while Common.da6 keeps its name beside an empty
    // Common.da7. "client" stays because the ID is carried over. Results/Other.da6 does not have
    // the name of a results file and is left behind, and the results of user 2 now exist in the
    // backup alone.
    const decltype(lFiles) lExpected{{"Chord.da7", "Chord.da6"},
                                     {"Class.da6", "Class.da6"},
                                     {"Common.da6", "Common.da6"},
                                     {"Common.da7", ""},
                                     {"Confact.da6", "client"},
                                     {"Results/RES001.DA6", "Results/RES001.DA6"},
                                     {"Setting.da6", ""},
                                     {"SongDatabase/songdatabase.db", "SongDatabase/songdatabase.db"},
                                     {"Userindx.da6", "Userindx.da6"},
                                     {"Users/User1.da6", "Users/User1.da6"}};
    EXPECT_EQ(lFiles, lExpected);
    EXPECT_EQ(Tree(gPath.SharedRootFolder() + "Data.bak3"), lBefore);
}

TEST_F(Version6Import, FailingCopyLeavesEverythingAsItWas)
{
    // The song database is one of the files that the import insists on.
    QFile::remove(fSource + "/SongDatabase/songdatabase.db");
    const auto lBefore = Tree(gPath.SharedRootFolder());
    test::ExpectReport("songdatabase.db");
    EXPECT_FALSE(gPath.ImportDataFilesV6toV7(fSource));
    // The whole root is compared and not just Data, so a leftover backup or a half-filled folder
    // would be noticed too.
    EXPECT_EQ(Tree(gPath.SharedRootFolder()), lBefore);
}

} // namespace
} // namespace velkora
