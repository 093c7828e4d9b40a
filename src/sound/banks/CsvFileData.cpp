/*
 * Converts between lines of text and lists of fields, and loads and saves files of such lines.
 * Load hands the decoded lines to StrToEntry, and Save builds its text with EntryToStr. The two
 * belong together: EntryToStr has to quote whatever StrToEntry would split or lose.
 */
#include "sound/banks/CsvFileData.h"

#include "foundation/core/Check.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/files/TextFiles.h"

#include <QFile>
#include <QRegularExpression>

namespace velkora {
namespace {

constexpr QChar cComma = u',';

QString Quoted(QString aField)
{
    // Quotes inside the field are doubled, so 5" becomes "5""".
    return '"' + aField.replace('"', "\"\"") + '"';
}

} // namespace

// Matches one field after another, each from where the last one ended. A quote that is never
// closed takes the rest of the line.
tCsvInfoEntry StrToEntry(const QString& aLine, QChar aDelimiter)
{
    // A quoted or a bare field, and what ends it.
    const QRegularExpression lField(
        QString(R"re(\s*(?:"(?<quoted>(?:[^"]|"")*)"?|(?<bare>[^\s%1]*))\s*(?<delimiter>%1?))re")
            .arg(QRegularExpression::escape(QString(aDelimiter))));
    tCsvInfoEntry lEntry;
    qsizetype lPosition = 0;
    // A blank line gives an entry without fields.
    for (bool lMore = !aLine.trimmed().isEmpty(); lMore;) {
        const QRegularExpressionMatch lMatch = lField.match(aLine, lPosition);
        lEntry << lMatch.captured("quoted").replace("\"\"", "\"") + lMatch.captured("bare");
        lPosition = lMatch.capturedEnd();
        // A delimiter at the very end announces one more, empty field: "x," gives x and an empty
        // field, while "x" stops after one match.
        lMore = lMatch.hasMatch() && (lPosition < aLine.size() || lMatch.capturedLength("delimiter") > 0);
    }
    return lEntry;
}

QString EntryToStr(const tCsvInfoEntry& aEntry, QChar aDelimiter)
{
    const auto lNeedsQuotes = [&](QChar aCharacter) {
        return aCharacter == aDelimiter || aCharacter == '"' || aCharacter.isSpace();
    };
    QStringList lFields;
    for (const QString& lField : aEntry) {
        // A lone empty field is written as two quotes, because an empty line would be read back as
        // no field at all.
        const bool lWouldVanish = lField.isEmpty() && aEntry.size() == 1;
        lFields << (lWouldVanish || std::ranges::any_of(lField, lNeedsQuotes) ? Quoted(lField) : lField);
    }
    return lFields.join(aDelimiter);
}

tCsvFileData::tCsvFileData(QString aPath, QString aFileName)
    : fPath(std::move(aPath))
    , fFileName(std::move(aFileName))
{
}

bool tCsvFileData::Load(const QString& aFilePath)
{
    QFile lFile(aFilePath);
    if (!Check(!aFilePath.isEmpty(), "_WARNINTERNAL_tCsvFileData.Load: aFilePath:%s", aFilePath)
        || !lFile.open(QIODevice::ReadOnly))
        return false;

    List.clear();
    const QStringList lLines = DecodeLines(lFile.readAll());
    // Only a first line that equals Header exactly is passed over; another first line is taken as
    // data.
    for (qsizetype lIndex = 0; lIndex < lLines.size(); ++lIndex)
        if (lIndex > 0 || Header.isEmpty() || lLines[lIndex] != Header)
            List.push_back(StrToEntry(lLines[lIndex], cComma));
    return true;
}

bool tCsvFileData::Save(const QString& aFilePath) const
{
    if (!Check(!aFilePath.isEmpty(), "_WARNINTERNAL_tCsvFileData.Save: aFilePath:%s", aFilePath))
        return false;
    QString lText = Header.isEmpty() ? QString() : Header + '\n';
    for (const tCsvInfoEntry& lEntry : List)
        lText += EntryToStr(lEntry, cComma) + '\n';
    return tSharedFiles::SaveAtomically(aFilePath, lText.toUtf8());
}

} // namespace velkora
