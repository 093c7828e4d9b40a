// Turns one module's folder of resources/art/ into files to pack, and lists them for velkora-pack.

#include "Drawing.h"
#include "Manifest.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>

#include <iostream>

namespace velkora::art {
namespace {

/// The PNG text that tells what a picture was drawn from.
const QString cDigestKey = "Source";

/// Changes with everything that the picture depends on, this program included.
QString SourceDigest(const tEntry& aEntry)
{
    // The program's file time is part of the recipe, so rebuilding the tool redraws every picture.
    QStringList lRecipe{QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString(Qt::ISODateWithMs),
                        QString::number(aEntry.PartSize.width()), QString::number(aEntry.PartSize.height())};
    // '+' joins the states of one part and a space separates parts: "hover+down" is one part,
    // "hover down" two.
    for (const QStringList& lStates : aEntry.Parts)
        lRecipe << lStates.join('+');

    QCryptographicHash lHash(QCryptographicHash::Sha1);
    lHash.addData(lRecipe.join(' ').toUtf8());
    // Hashes the contents, so merely touching a source redraws nothing.
    for (const QString& lPath : aEntry.Files)
        lHash.addData(ReadFile(lPath));
    return lHash.result().toHex();
}

void WriteFile(const QString& aPath, const QByteArray& aBytes)
{
    QDir().mkpath(QFileInfo(aPath).path());
    // Writes to a temporary file that replaces the old one on commit, so a failed write leaves the
    // old file whole.
    QSaveFile lFile(aPath);
    if (!lFile.open(QIODevice::WriteOnly) || lFile.write(aBytes) != aBytes.size() || !lFile.commit())
        throw tArtError(aPath + ": " + lFile.errorString());
}

void UpdatePicture(const tEntry& aEntry, const QString& aPath)
{
    const QString lDigest = SourceDigest(aEntry);
    // A missing picture yields an empty text, which equals no digest, and so gets drawn. An
    // up-to-date one is not rewritten.
    if (QImageReader(aPath).text(cDigestKey) == lDigest)
        return;
    QImage lPicture = DrawPicture(aEntry);
    lPicture.setText(cDigestKey, lDigest);
    if (!lPicture.save(aPath))
        throw tArtError(aPath + ": cannot be written");
}

/// An asset's type comes from its extension, and only "txt", "xml" and "svg" can be asked for as strings.
QString PackedExtension(const tEntry& aEntry)
{
    const QString lExtension = aEntry.IsPicture() ? "png" : QFileInfo(aEntry.Files.first()).suffix();
    // A "css" source is thus packed as ID.txt, its contents unchanged.
    return QStringList{"css", "csv", "html"}.contains(lExtension) ? "txt" : lExtension;
}

void Build(const QString& aArtFolder, const QDir& aOutput, const QString& aListFile)
{
    // Saving a picture creates no folders, so the output folder must exist first.
    aOutput.mkpath(".");
    QString lList;
    for (const tEntry& lEntry : ReadManifests(aArtFolder)) {
        const QString lName = lEntry.Id + '.' + PackedExtension(lEntry);
        if (lEntry.IsPicture())
            UpdatePicture(lEntry, aOutput.filePath(lName));
        else
            WriteFile(aOutput.filePath(lName), ReadFile(lEntry.Files.first()));
        // An entry "logo" with a picture gives "M,logo,logo.png".
        lList += QString("M,%1,%2\n").arg(lEntry.Id, lName);
    }
    // Written last, so an entry that throws leaves the former list in place.
    WriteFile(aListFile, lList.toUtf8());
}

} // namespace
} // namespace velkora::art

int main(int aArgumentCount, char* aArguments[])
try {
    // Has to be set before the application object exists, which reads it when constructed.
    // "offscreen" lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    const QGuiApplication lApplication(aArgumentCount, aArguments);
    const QStringList lArguments = QGuiApplication::arguments();
    // The program's own name counts as the first of the four.
    if (lArguments.size() != 4)
        throw velkora::art::tArtError("usage: velkora-art ART-FOLDER OUTPUT-FOLDER LIST-FILE");
    velkora::art::Build(lArguments[1], lArguments[2], lArguments[3]);
    return 0;
} catch (const std::exception& aError) {
    std::cerr << aError.what() << '\n';
    return 1;
}
