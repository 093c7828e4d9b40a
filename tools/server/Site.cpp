#include "server/Site.h"

#include "foundation/core/Exception.h"
#include "foundation/files/Files.h"
#include "foundation/files/TextFiles.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/streams/Checksums.h"

#include <QFileInfo>

namespace velkora::server {
namespace {

struct tPage {
    const char* Path;
    const char* Title;
    const char* Text;
};

constexpr tPage cPages[] = {
    {"index.html", "Velkora", "This server keeps the results, courses and assignments of your school."},
    {"update.html", "Updating Velkora", "Ask your teacher or your administrator for the newest version."},
    {"cloud/index.html", "Velkora Cloud",
     "Log in from Velkora with the account, user name and password you were given."},
    {"cloud/userpw-reset/index.html", "Forgotten password",
     "The administrator of your account can give you a new one."},
    {"support/index.html", "Support", "Press F1 on any screen of Velkora for help, or ask your teacher."},
};

void Write(const QString& aPath, const QStringList& aLines)
{
    if (!OSForceDirectoriesAll(QFileInfo(aPath).path()) || !WriteLines(aPath, aLines))
        Raise("Cannot write %s", aPath);
}

void WriteIfMissing(const QString& aPath, const QString& aLine)
{
    if (!OSFileExists(aPath))
        Write(aPath, {aLine});
}

QStringList DownloadList(const QString& aBankPath)
{
    QStringList lLines("id;size;hash;version;dlstate;url;comment");
    if (QFile lBank(aBankPath); lBank.open(QIODevice::ReadOnly)) {
        const std::uint32_t lHash = Crc32Stream(lBank, lBank.size());
        for (const char* lID : {"play_sf_complete", "playtest_sf_complete"})
            lLines << OSFormat("%s;%d;%.8x;;;$DC$%s;The complete sound bank", lID, lBank.size(), lHash,
                               OSExtractFileName(aBankPath));
    }
    return lLines;
}

} // namespace

void PrepareSite(const QString& aFolder)
{
    for (const tPage& lPage : cPages)
        WriteIfMissing(aFolder + lPage.Path,
                       OSFormat("<!DOCTYPE html><title>%0:s</title><h1>%0:s</h1><p>%1:s</p>", lPage.Title, lPage.Text));
    WriteIfMissing(aFolder + "download/qv_homeinfo.txt",
                   "MD;;;;;;;#Ten minutes a day train the ear better than an hour a week.");
    WriteIfMissing(aFolder + "download/qv_homeinfo_test.txt", "MD;;;;;;;#This text is for trying the news out.");
    WriteIfMissing(aFolder + "download/studio7.txt", QString::number(tVersionInfo::OfThisProgram().Build));
    Write(aFolder + "download/qv_download_file_info.txt", DownloadList(aFolder + cSoundBankPath));
}

QString SiteFile(const QString& aFolder, const QString& aAddressPath)
{
    const QStringList lNames = aAddressPath.split('/', Qt::SkipEmptyParts);
    if (!std::ranges::all_of(lNames, IsPlainFileName))
        return {};
    for (const QString& lFile : {aFolder + lNames.join('/'), aFolder + lNames.join('/') + "/index.html"}) {
        if (OSFileExists(lFile))
            return lFile;
    }
    return {};
}

const char* ContentTypeOf(const QString& aFile)
{
    if (aFile.endsWith(".html"))
        return "text/html; charset=utf-8";
    return aFile.endsWith(".txt") ? "text/plain; charset=utf-8" : "application/octet-stream";
}

} // namespace velkora::server
