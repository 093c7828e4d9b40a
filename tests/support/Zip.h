#pragma once

#include <QString>

#include <map>

namespace velkora::test {

/// Makes or replaces a zip archive with these names and contents.
void WriteZip(const QString& aPath, const std::map<QString, QByteArray>& aEntries);

} // namespace velkora::test
