/*
 * Plays starts of the program against a site that offers a list with one file, and checks what is
 * installed, stored and left on disk. StartProgram is one run: it replaces the tDownloadFiles
 * object, finishes what waited for a restart, then reads the list, answers the question for
 * permission and downloads. The runs are thus linked by the stored state and the files, not by the
 * object. Install plays the part of the installer and notes the content of each file in
 * fInstalled.
 */
#include "cloud/downloads/DownloadFiles.h"

#include "foundation/core/Format.h"
#include "foundation/files/Files.h"
#include "foundation/messages/Progress.h"
#include "foundation/streams/Checksums.h"
#include "support/Reports.h"
#include "support/cloud/ScriptedSite.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tDownloadState;

// 100 bytes, so that a break after 40 leaves a part that is easy to tell from the whole.
const QByteArray cBank = QByteArray("0123456789").repeated(10);
constexpr char cListPath[] = "/download/qv_download_file_info.txt";
constexpr char cBankPath[] = "/download/dynamiccontent/bank.zip";

class Downloads : public testing::Test {
protected:
    Downloads() { Offer(cBank); }

    void Offer(const QByteArray& aBank)
    {
        // The line holds the id, the size, the checksum as eight hexadecimal digits, two empty
        // fields and the address, in which $DC$ leads to the folder of cBankPath.
        const QString lLine = OSFormat("bank;%d;%.8x;;;$DC$bank.zip", aBank.size(), Crc32(aBank));
        // List and file are replaced together, so size and checksum match the content. The new
        // replies also drop a BreakOffAfter that a test has set.
        fSite.Replies[cListPath] = {.Body = (QString(cDownloadListHeader) + '\n' + lLine).toUtf8()};
        fSite.Replies[cBankPath] = {.Body = aBank};
    }

    void Install(const tDownloadFileInfo& aInfo)
    {
        QFile lFile(aInfo.GetLocalFilepath());
        ASSERT_TRUE(lFile.open(QIODevice::ReadOnly));
        fInstalled << lFile.readAll();
        fNeedsRestart ? fDownloads->InstallationRequiresRestart(aInfo.Id)
                      : fDownloads->ConfirmInstallationComplete(aInfo.Id);
    }

    /// One run of the program in which the user answers the question for permission as given.
    void StartProgram(bool aPermits = true)
    {
        const auto lInstall = [this](const tDownloadFileInfo& aInfo) { Install(aInfo); };
        // Destroys the object of the previous run before the new one starts, as the end of the
        // program would.
        fDownloads.emplace();
        fDownloads->CheckForPendingRestart(lInstall);
        fDownloads->CheckForDownloads(
            {"bank"}, false, [&](const auto&) { fDownloads->DownloadPermissionGranted(aPermits); }, lInstall);
        test::FinishRequests();
        test::RunUntil([&] { return !fDownloads->IsDownloadInProgress(); });
        EXPECT_FALSE(ProgressGUI().PFVisible());
    }

    static tDownloadFileInfo Stored() { return LoadDownloadState().at(0); }

    test::tScriptedSite fSite;
    std::optional<tDownloadFiles> fDownloads;
    QByteArrayList fInstalled;
    bool fNeedsRestart = false;
};

TEST_F(Downloads, InstallsEachVersionOnceAndOnlyWithPermission)
{
    // A refusal leaves the file as not downloaded, so the next start can ask again.
    StartProgram(false);
    EXPECT_EQ(Stored().DownloadState, dlsNotDownloaded);

    StartProgram();
    // This start finds the version already installed and adds nothing; the changed size and
    // checksum under the same id then count as a new version.
    StartProgram();
    Offer("a newer bank");
    StartProgram();
    EXPECT_THAT(fInstalled, testing::ElementsAre(cBank, "a newer bank"));
    EXPECT_EQ(Stored().DownloadState, dlsComplete);
}

TEST_F(Downloads, GoesOnWhereTheNetworkFailed)
{
    fSite.Replies[cBankPath].BreakOffAfter = 40;
    StartProgram();
    EXPECT_EQ(OSFileSize(Stored().GetLocalFilepath()), 40);

    Offer(cBank);
    StartProgram();
    // Bytes 0 to 39 are on disk, so the request goes on at offset 40, and what is installed must
    // equal the whole bank.
    EXPECT_TRUE(fSite.Requests.back().Headers.contains("Range: bytes=40-"));
    EXPECT_THAT(fInstalled, testing::ElementsAre(cBank));
}

TEST_F(Downloads, InstallsAFileThatWasCompleteOnDisk)
{
    StartProgram();
    tDownloadFileInfo lInfo = Stored();
    // Puts the state back as if the program had ended after the last byte but before noting it.
    lInfo.DownloadState = dlsInProgress;
    SaveDownloadState({lInfo});

    // With the reply gone from the site, the second installation can only come from the file on
    // disk.
    fSite.Replies.erase(cBankPath);
    StartProgram();
    EXPECT_THAT(fInstalled, testing::ElementsAre(cBank, cBank));
}

TEST_F(Downloads, DeletesACorruptFile)
{
    // The first has the right length but another checksum, the second is 50 bytes short, and the
    // third is twice as long.
    for (const QByteArray& lWrong : {QByteArray(cBank.size(), 'x'), cBank.first(50), cBank + cBank}) {
        fSite.Replies[cBankPath].Body = lWrong;
        // The report comes up during the run, so it is announced before each start.
        test::ExpectReport("DoEndDownload: Failed");
        StartProgram();
        EXPECT_EQ(Stored().DownloadState, dlsNotDownloaded);
        EXPECT_FALSE(OSFileExists(Stored().GetLocalFilepath()));
    }
    EXPECT_THAT(fInstalled, testing::IsEmpty());
}

TEST_F(Downloads, InstallsAtTheNextStartWhatCouldNotBeInstalledNow)
{
    fNeedsRestart = true;
    StartProgram();
    EXPECT_EQ(Stored().DownloadState, dlsCompletePendingRestart);

    fNeedsRestart = false;
    StartProgram();
    EXPECT_EQ(Stored().DownloadState, dlsComplete);
    // One installation for each start: the first asked for a restart, the second was confirmed.
    EXPECT_EQ(fInstalled.size(), 2);
}

TEST_F(Downloads, KeepsItsStateWhenTheListIsNoList)
{
    StartProgram();
    fSite.Replies[cListPath].Body = "<html>Please sign in to this network</html>";
    test::ExpectReport("no header line");
    StartProgram();
    EXPECT_EQ(Stored().DownloadState, dlsComplete);
}

TEST_F(Downloads, RefusesMalformedAndHostileLines)
{
    // Among the faults are an empty checksum, an unknown folder mark, an empty id, a size that is
    // no number, and addresses that do not end in a plain file name.
    for (const char* lLine : {"id;1;;;;$DC$a.zip", "id;1;FF;;;$XY$a.zip", ";1;FF;;;$DC$a.zip", "id;one;FF;;;$DC$a.zip",
                              "id;1;FF;;", "id;1;FF;;;https://a.example/..", "id;1;FF;;;https://a.example/",
                              "id;1;FF;;;https://a.example/..\\x", "id;1;FF;;;$DC$DownloadsInfo.csv"})
        EXPECT_FALSE(tDownloadFileInfo::FromLine(lLine)) << lLine;

    // Reading and writing brings a line into one form: ff becomes 000000FF, and the P with blanks
    // around it becomes Paused.
    EXPECT_EQ(tDownloadFileInfo::FromLine("id;5;ff;2; P ;https://a.example/b.zip;Big").value().AsLine(),
              "id;5;000000FF;2;Paused;https://a.example/b.zip;Big");
}

} // namespace
} // namespace velkora
