#pragma once

#include <QStringList>

#include <vector>

namespace velkora {

/// The fields of one line.
using tCsvInfoEntry = QStringList;
using tCsvInfoList = std::vector<tCsvInfoEntry>;

/// Outside quotes, blanks separate fields too.
tCsvInfoEntry StrToEntry(const QString& aLine, QChar aDelimiter);
QString EntryToStr(const tCsvInfoEntry& aEntry, QChar aDelimiter);

/// A comma-separated information file in UTF-8, whose first line may be a header.
class tCsvFileData {
public:
    tCsvFileData(QString aPath, QString aFileName);

    const QString& Path() const { return fPath; }

    /// False, with the list as it was, when the file cannot be read.
    bool Load() { return Load(fPath + fFileName); }
    bool Load(const QString& aFilePath);
    bool Save() const { return Save(fPath + fFileName); }
    bool Save(const QString& aFilePath) const;

    /// Written first, and passed over in a file that begins with it.
    QString Header;
    tCsvInfoList List;

private:
    QString fPath;
    QString fFileName;
};

} // namespace velkora
