/*
 * Gives the user's languages and standard folders. Home is available both as the environment and
 * as the account database name it, since the two can differ.
 */
#include "foundation/platform/User.h"

#include "foundation/files/Files.h"

#include <QLocale>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace velkora {

QStringList OSPreferredLanguages()
{
    return QLocale().uiLanguages();
}

QString OSHomeDirectory()
{
    return OSIncludeTrailingPathDelimiter(QDir::homePath());
}

QString OSRealHomeDirectory()
{
    const passwd* lEntry = getpwuid(getuid());
    // No delimiter is added without an entry, or the empty answer would turn into a path.
    return lEntry ? OSIncludeTrailingPathDelimiter(QFile::decodeName(lEntry->pw_dir)) : QString();
}

QString OSApplicationSupportFolder()
{
    return OSIncludeTrailingPathDelimiter(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString OSCacheFolder()
{
    return OSIncludeTrailingPathDelimiter(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
}

} // namespace velkora
