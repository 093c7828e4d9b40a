#include "server/Site.h"

#include "foundation/core/Exception.h"
#include "foundation/files/Files.h"
#include "foundation/files/TextFiles.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/streams/Checksums.h"

#include <QDirIterator>
#include <QFileInfo>

#include <iostream>

namespace velkora::server {
namespace {

struct tPage {
    const char* Path;
    const char* Title;
    /// Paragraphs, one a line.
    const char* Text;
};

/// The pages of the server alone.
constexpr tPage cPages[] = {
    {"index.html", "Velkora", "This server keeps the results, courses and assignments of your school."},
    {"update.html", "Updating Velkora", "Ask your teacher or your administrator for the newest version."},
};

/// What cannot be written, as on a full disk, is left as it was, and the site is served as it is.
void Write(const QString& aPath, const QByteArray& aBytes)
{
    if (!OSForceDirectoriesAll(QFileInfo(aPath).path()) || !WriteFileBytes(aPath, aBytes))
        std::cerr << "Cannot write " << aPath.toStdString() << "; the site is served without it\n";
}

void WriteBytesIfMissing(const QString& aPath, const QByteArray& aBytes)
{
    if (!OSFileExists(aPath))
        Write(aPath, aBytes);
}

void WriteIfMissing(const QString& aPath, const QString& aLine)
{
    WriteBytesIfMissing(aPath, aLine.toUtf8() + '\n');
}

void WriteIfChanged(const QString& aPath, const QStringList& aLines)
{
    if (ReadLines(aPath) != aLines)
        Write(aPath, (aLines.join('\n') + '\n').toUtf8());
}

/// The pages that the program links to are files, placed as in the site, which the program carries too: where no site
/// is named it opens its own copy.
void WriteProgramPagesIfMissing(const QString& aFolder)
{
    const QString lRoot = ":/site/";
    for (QDirIterator lPage(lRoot, QDir::Files, QDirIterator::Subdirectories); lPage.hasNext();) {
        const QString lSource = lPage.next();
        if (QFile lFile(lSource); lFile.open(QIODevice::ReadOnly))
            WriteBytesIfMissing(aFolder + lSource.mid(lRoot.size()), lFile.readAll());
    }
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
                       OSFormat("<!DOCTYPE html><link rel=\"stylesheet\" href=\"site.css\"><title>%0:s</title>"
                                "<h1>%0:s</h1><p>%1:s</p>",
                                lPage.Title, QString(lPage.Text).toHtmlEscaped().replace('\n', "</p><p>")));
    WriteProgramPagesIfMissing(aFolder);
    WriteIfMissing(aFolder + "download/qv_homeinfo.txt",
                   "MD;;;;;;;#Ten minutes a day train the ear better than an hour a week.");
    WriteIfMissing(aFolder + "download/qv_homeinfo_test.txt", "MD;;;;;;;#This text is for trying the news out.");
    WriteIfMissing(aFolder + "download/studio7.txt", QString::number(tVersionInfo::OfThisProgram().Build));
    WriteIfChanged(aFolder + "download/qv_download_file_info.txt", DownloadList(aFolder + cSoundBankPath));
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
    // A browser applies a style sheet of a standard page only when it is served as one.
    if (aFile.endsWith(".css"))
        return "text/css; charset=utf-8";
    return aFile.endsWith(".txt") ? "text/plain; charset=utf-8" : "application/octet-stream";
}

} // namespace velkora::server
