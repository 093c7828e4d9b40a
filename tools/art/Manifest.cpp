/*
 * Turns the lines of the manifests below a folder into entries. ReadManifests goes through the
 * sorted paths, skips blank lines and those that start with "#", and passes the words of each
 * other line to ParseEntry, which looks for the files beside that manifest. The first faulty line
 * ends the whole reading with a tArtError that names its path and line.
 */
#include "Manifest.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

namespace velkora::art {
namespace {

// Text that is no size gives an empty one, as "80x" gives 80 by 0; ParseEntry refuses it through
// IsPicture.
QSize ParseSize(const QString& aText)
{
    const QStringList lSides = aText.split('x');
    return lSides.size() == 2 ? QSize(lSides[0].toInt(), lSides[1].toInt()) : QSize();
}

tEntry ParseEntry(const QStringList& aWords, const QDir& aFolder, const QString& aPlace)
{
    // Pictures and sounds are "AID_", the page templates that a program fills in "Tpl_".
    static const QRegularExpression cIdForm("^(AID|Tpl)_\\w+$");
    if (aWords.size() < 2 || !cIdForm.match(aWords[0]).hasMatch())
        throw tArtError(aPlace + ": expected \"AID_Name file [WIDTHxHEIGHT [state...]]\"");

    tEntry lEntry{.Id = aWords[0]};
    for (const QString& lName : aWords[1].split('+'))
        lEntry.Files << aFolder.filePath(lName);
    // Two drawings joined by "+" are always a picture, so without a size they fail below.
    if (aWords.size() == 2 && lEntry.Files.size() == 1)
        return lEntry;

    lEntry.PartSize = ParseSize(aWords.value(2));
    if (!lEntry.IsPicture())
        throw tArtError(aPlace + ": expected a size such as 80x80 after the drawing");
    // "normal hover+down" makes two parts, the second with two states.
    for (const QString& lPart : aWords.size() > 3 ? aWords.mid(3) : QStringList{"normal"})
        lEntry.Parts.push_back(lPart.split('+'));
    return lEntry;
}

QStringList FindManifests(const QString& aFolder)
{
    QStringList lPaths;
    for (QDirIterator lFiles(aFolder, {"*.manifest"}, QDir::Files, QDirIterator::Subdirectories); lFiles.hasNext();)
        lPaths << lFiles.next();
    // The iterator promises no order of its own.
    lPaths.sort();
    return lPaths;
}

} // namespace

QByteArray ReadFile(const QString& aPath)
{
    QFile lFile(aPath);
    if (!lFile.open(QIODevice::ReadOnly))
        throw tArtError(aPath + ": " + lFile.errorString());
    return lFile.readAll();
}

std::vector<tEntry> ReadManifests(const QString& aFolder)
{
    std::vector<tEntry> lEntries;
    for (const QString& lPath : FindManifests(aFolder)) {
        const QStringList lLines = QString::fromUtf8(ReadFile(lPath)).split('\n');
        for (qsizetype lIndex = 0; lIndex < lLines.size(); ++lIndex) {
            // Runs of blanks become one space, so the split below yields no empty words.
            const QString lLine = lLines[lIndex].simplified();
            if (lLine.isEmpty() || lLine.startsWith('#'))
                continue;
            const QString lPlace = lPath + ':' + QString::number(lIndex + 1);
            lEntries.push_back(ParseEntry(lLine.split(' '), QFileInfo(lPath).dir(), lPlace));
        }
    }
    return lEntries;
}

} // namespace velkora::art
