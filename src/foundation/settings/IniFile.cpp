/*
 * Holds a whole settings file in memory as sections of keys and values, and answers reads from
 * there. A write loads the file again, changes one entry and saves everything. The maps sort by
 * name, so a saved file does not keep the order of its lines.
 */
#include "foundation/settings/IniFile.h"

#include "foundation/files/SharedFiles.h"
#include "foundation/files/TextFiles.h"

#include <QFile>

namespace velkora {

bool tIniFile::tLessIgnoringCase::operator()(const QString& aLeft, const QString& aRight) const
{
    // Names that differ only in case are one entry, which keeps the spelling it was first stored
    // with.
    return aLeft.compare(aRight, Qt::CaseInsensitive) < 0;
}

tIniFile::tIniFile(const QString& aFileName)
    : fFileName(aFileName)
{
    Load();
}

std::optional<QString> tIniFile::Find(const QString& aSection, const QString& aKey) const
{
    const auto lSection = fSections.find(aSection);
    if (lSection == fSections.end())
        return std::nullopt;
    const auto lEntry = lSection->second.find(aKey);
    return lEntry == lSection->second.end() ? std::nullopt : std::optional(lEntry->second);
}

QString tIniFile::ReadString(const QString& aSection, const QString& aKey, const QString& aDefault) const
{
    return Find(aSection, aKey).value_or(aDefault);
}

int tIniFile::ReadInteger(const QString& aSection, const QString& aKey, int aDefault) const
{
    bool lIsNumber = false;
    const int lValue = ReadString(aSection, aKey).toInt(&lIsNumber);
    // A missing key, text that is no number and a number too large for an int all give the
    // default.
    return lIsNumber ? lValue : aDefault;
}

bool tIniFile::ReadBool(const QString& aSection, const QString& aKey, bool aDefault) const
{
    return ReadInteger(aSection, aKey, aDefault) != 0;
}

bool tIniFile::WriteString(const QString& aSection, const QString& aKey, const QString& aValue)
{
    Load();
    // A line break would end the value and turn its rest into a line of its own.
    fSections[aSection][aKey] = QString(aValue).replace('\r', ' ').replace('\n', ' ');
    return Save();
}

bool tIniFile::WriteInteger(const QString& aSection, const QString& aKey, int aValue)
{
    return WriteString(aSection, aKey, QString::number(aValue));
}

bool tIniFile::WriteBool(const QString& aSection, const QString& aKey, bool aValue)
{
    return WriteInteger(aSection, aKey, aValue);
}

bool tIniFile::DeleteKey(const QString& aSection, const QString& aKey)
{
    Load();
    // Deleting an absent key succeeds without a save. The lookup may add an empty section, which
    // `Save` skips.
    return fSections[aSection].erase(aKey) == 0 || Save();
}

void tIniFile::Load()
{
    QFile lFile(fFileName);
    // Returning before the clearing keeps the values in memory when the file cannot be opened.
    if (!lFile.open(QIODevice::ReadOnly))
        return;

    fSections.clear();
    QString lSection;
    for (const QString& lLine : DecodeLines(lFile.readAll())) {
        const QString lTrimmed = lLine.trimmed();
        if (lTrimmed.startsWith('[') && lTrimmed.endsWith(']'))
            lSection = lTrimmed.sliced(1).chopped(1);
        else if (lLine.contains('=') && !lTrimmed.startsWith(';') && !lTrimmed.startsWith('#'))
            fSections[lSection][lLine.section('=', 0, 0).trimmed()] = lLine.section('=', 1);
    }
}

bool tIniFile::Save() const
{
    QString lText;
    for (const auto& [lName, lSection] : fSections) {
        if (lSection.empty())
            continue;
        // The empty name sorts first, so its keys land above the first section line, where `Load`
        // finds them again.
        if (!lName.isEmpty())
            lText += (lText.isEmpty() ? "[" : "\n[") + lName + "]\n";
        for (const auto& [lKey, lValue] : lSection)
            lText += lKey + '=' + lValue + '\n';
    }
    return tSharedFiles::SaveAtomically(fFileName, lText.toUtf8());
}

} // namespace velkora
