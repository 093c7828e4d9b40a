#pragma once

#include <QString>

#include <map>
#include <optional>

namespace velkora {

/// A UTF-8 file of "[section]" and "key=value" lines. Names are compared without regard to case and may hold
/// backslashes; values are one line of plain text. Lines that begin with ";" or "#" are remarks, and are not kept.
class tIniFile {
public:
    /// A missing file reads as an empty one.
    explicit tIniFile(const QString& aFileName);

    /// Keys above the first section line have the empty section.
    std::optional<QString> Find(const QString& aSection, const QString& aKey) const;
    QString ReadString(const QString& aSection, const QString& aKey, const QString& aDefault = {}) const;
    int ReadInteger(const QString& aSection, const QString& aKey, int aDefault = 0) const;
    bool ReadBool(const QString& aSection, const QString& aKey, bool aDefault = false) const;

    /// Each change is saved at once, on top of what other programs have written meanwhile. False: it was not saved.
    bool WriteString(const QString& aSection, const QString& aKey, const QString& aValue);
    bool WriteInteger(const QString& aSection, const QString& aKey, int aValue);
    bool WriteBool(const QString& aSection, const QString& aKey, bool aValue);
    bool DeleteKey(const QString& aSection, const QString& aKey);

private:
    struct tLessIgnoringCase {
        bool operator()(const QString& aLeft, const QString& aRight) const;
    };
    using tSection = std::map<QString, QString, tLessIgnoringCase>;

    void Load();
    bool Save() const;

    QString fFileName;
    std::map<QString, tSection, tLessIgnoringCase> fSections;
};

} // namespace velkora
