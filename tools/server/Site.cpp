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

constexpr tPage cPages[] = {
    {"index.html", "Velkora", "This server keeps the results, courses and assignments of your school."},
    {"update.html", "Updating Velkora", "Ask your teacher or your administrator for the newest version."},
    {"cloud/index.html", "Velkora Cloud",
     "Log in from Velkora with the account, user name and password you were given."},
    // The cloud's page in the languages that have one of their own.
    {"da/cloud/index.html", "Velkora Cloud",
     "Log ind fra Velkora med den konto, det brugernavn og den adgangskode, som du har fået."},
    {"de/cloud/index.html", "Velkora Cloud",
     "Melden Sie sich in Velkora mit dem Konto, dem Benutzernamen und dem Passwort an, die Sie erhalten haben."},
    {"es/cloud/index.html", "Velkora Cloud",
     "Inicia sesión desde Velkora con la cuenta, el nombre de usuario y la contraseña que te han dado."},
    {"fr/cloud/index.html", "Velkora Cloud",
     "Connectez-vous depuis Velkora avec le compte, le nom d'utilisateur et le mot de passe qui vous ont été remis."},
    {"ja/cloud/index.html", "Velkora Cloud",
     "Velkora から、受け取ったアカウント、ユーザー名、パスワードでログインしてください。"},
    {"cloud-expired/index.html", "Account closed",
     "The cloud account that you log in with is no longer open on this server. Ask your teacher or the "
     "administrator of the server to open it again."},
    {"cloud/userpw-reset/index.html", "Forgotten password",
     "The administrator of your account can give you a new one."},
    {"support/index.html", "Support", "Press F1 on any screen of Velkora for help, or ask your teacher."},
    // The import report of the music library links here.
    {"support/musicxml-import.html", "Importing MusicXML",
     "The Scores page of the music library imports the MusicXML files that notation programs export: .musicxml and "
     ".xml files, and compressed .mxl files. Export a partwise score; a timewise one is refused with \"Partwise "
     "score expected\".\n"
     "Each part of the file becomes a voice of the score, with its notes and rests, ties and tuplets, clef, key, time "
     "signature, tempo, dynamics and chord symbols. Melodic and rhythmic lessons then take their questions from "
     "excerpts of these voices.\n"
     "What a voice cannot hold is left out: lyrics, repeat signs and first and second endings (the music is read "
     "once, as written), and all but one line where a part plays several voices at once. The report names the "
     "repeats and voices that it left out, such as \"Polyphonic voices found and converted to monophonic\". Where "
     "the time signature changes, only the music before the change is taken (\"Imported first part of score until "
     "new time signature\").\n"
     "A file is refused when it is not MusicXML (\"Invalid MusicXML\"), when it holds notes shorter than a 32nd "
     "(\"Contains unsupported note values\"), or when its time signature cannot be written (\"Contains "
     "unsupported MusicXML features\").\n"
     "A file that is imported alone and only in part opens in its properties first: OK keeps it in the library, "
     "Cancel leaves it out. To keep what was left out, simplify the score in the program that wrote it, for "
     "instance by writing out its repeats, and import it again."},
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

/// The pages too long for a line here, such as the theory guide, are files in the program's resources, placed as in
/// the site.
void WriteLongPagesIfMissing(const QString& aFolder)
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
                       OSFormat("<!DOCTYPE html><title>%0:s</title><h1>%0:s</h1><p>%1:s</p>", lPage.Title,
                                QString(lPage.Text).toHtmlEscaped().replace('\n', "</p><p>")));
    WriteLongPagesIfMissing(aFolder);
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
    return aFile.endsWith(".txt") ? "text/plain; charset=utf-8" : "application/octet-stream";
}

} // namespace velkora::server
