/*
 * Takes paths apart and cleans names as plain text, without a look at the disk.
 */
#include "foundation/files/Files.h"

namespace velkora {

namespace {

qsizetype NameStart(const QString& aPath)
{
    // Without a slash the search gives -1, so the name starts at 0; `a/b` gives 2.
    return aPath.lastIndexOf(u'/') + 1;
}

} // namespace

QString OSIncludeTrailingPathDelimiter(const QString& aFolder)
{
    return aFolder.isEmpty() || aFolder.endsWith(u'/') ? aFolder : aFolder + u'/';
}

QString OSExtractFileName(const QString& aPath, bool aRemoveExtension)
{
    const QString lName = aPath.sliced(NameStart(aPath));
    return aRemoveExtension ? OSRemoveFileExt(lName) : lName;
}

QString OSRemoveFileExt(const QString& aPath)
{
    const auto lPoint = aPath.lastIndexOf(u'.');
    // The point must come after the name's first character: `a/b.txt` loses its extension, while
    // `a/.rc` and `a.b/c` stay whole.
    return lPoint > NameStart(aPath) ? aPath.first(lPoint) : aPath;
}

QString OSGoUpFolders(const QString& aFolder, int aLevels)
{
    QString lFolder = aFolder.trimmed();
    if (lFolder.endsWith(u'/'))
        lFolder.chop(1);
    // Up one level from `/a/b` gives `/a/`. Once no separator is left, further levels change
    // nothing.
    for (int lLevel = 0; lLevel < aLevels; ++lLevel)
        if (const auto lLast = std::max(lFolder.lastIndexOf(u'/'), lFolder.lastIndexOf(u'\\')); lLast >= 0)
            lFolder.truncate(lLast);
    return lFolder + u'/';
}

bool IsPlainFileName(const QString& aName)
{
    const auto lIsForbidden = [](QChar aCharacter) {
        return aCharacter < ' ' || aCharacter == '/' || aCharacter == '\\';
    };
    return !aName.isEmpty() && aName != "." && aName != ".." && std::ranges::none_of(aName, lIsForbidden);
}

QString OSValidFileName(const QString& aName, int aMaxLength)
{
    constexpr QStringView cForbidden = uR"(:*/|\<>?")";
    QString lName = aName;
    lName.removeIf([&](QChar aCharacter) { return aCharacter < u' ' || cForbidden.contains(aCharacter); });
    if (lName.endsWith(u'.'))
        lName.chop(1);
    // Cut before the trimming, which only shortens, so the limit holds and no space is left at the
    // cut. Nothing but forbidden characters gives an empty name.
    if (aMaxLength > 0)
        lName.truncate(aMaxLength);
    return lName.trimmed();
}

QString OSValidFilePath(const QString& aPath)
{
    const auto lNameStart = NameStart(aPath) > 1 ? NameStart(aPath) : 0;
    return aPath.first(lNameStart) + OSValidFileName(aPath.sliced(lNameStart));
}

} // namespace velkora
