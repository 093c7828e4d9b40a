/*
 * Finds, copies, moves, deletes and backs up files through Qt. The searches give full paths, and
 * the operations on whole folders feed such a list into the ones for lists. A copy raises its
 * errors internally, and the public functions around it run it under `Guarded` and give a bool.
 */
#include "foundation/files/Files.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"

#include <QDir>
#include <QSaveFile>

namespace velkora {

namespace {

/// Throws when it fails.
void CopyFileOver(const QString& aSource, const QString& aDestination)
{
    constexpr qint64 cBlockSize = 1024 * 1024;
    const auto lRequire = [](bool aSucceeded, const QFileDevice& aFile) {
        if (!aSucceeded)
            Raise("%s: %s", aFile.fileName(), aFile.errorString());
    };

    QFile lSource(aSource);
    lRequire(lSource.open(QIODevice::ReadOnly), lSource);
    // Writes to a temporary file that takes the destination's place only at the commit, so a throw
    // on the way leaves an existing destination as it was.
    QSaveFile lDestination(aDestination);
    // Unbuffered, because a commit overlooks a buffer that could not be flushed to a full disk.
    lRequire(lDestination.open(QIODevice::WriteOnly | QIODevice::Unbuffered), lDestination);
    while (!lSource.atEnd()) {
        const QByteArray lBlock = lSource.read(cBlockSize);
        // The end was not reached, so an empty block is a failed read; without this the loop would
        // never end.
        lRequire(!lBlock.isEmpty(), lSource);
        lRequire(lDestination.write(lBlock) == lBlock.size(), lDestination);
    }
    lRequire(lDestination.commit(), lDestination);
}

QStringList MatchingNames(const QString& aFolder, const QString& aMask)
{
    // To Qt, an empty path is the current folder.
    if (aFolder.isEmpty())
        return {};
    // To Qt `*.*` needs a point in the name; here it stands for all files. Hidden ones are not
    // listed.
    return QDir(aFolder).entryList({aMask == "*.*" ? "*" : aMask}, QDir::Files, QDir::Name);
}

QString BackupPathOf(const QString& aPath)
{
    // `a/b.txt` and `a/b.ini` share the backup `a/b.bak`.
    return OSRemoveFileExt(aPath) + ".bak";
}

bool RenameOver(const QString& aFrom, const QString& aTo, const QString& aCaller)
{
    // Qt does not rename onto an existing file, so the target goes first; with equal paths that
    // would delete the file itself.
    if (aFrom != aTo)
        QFile::remove(aTo);
    return Check(QFile::rename(aFrom, aTo), "_WARNINTERNAL_%s: Renamefile failed", aCaller);
}

} // namespace

bool OSFileExists(const QString& aPath)
{
    return !OSExtractFileName(aPath).isEmpty() && QFileInfo(aPath).isFile();
}

std::int64_t OSFileSize(const QString& aPath)
{
    return OSFileExists(aPath) ? QFileInfo(aPath).size() : 0;
}

bool OSDeleteFile(const QString& aPath)
{
    return Check(OSFileExists(aPath), "_WARNINTERNAL_OSDeleteFile: OSFileExists failed Path:%s", aPath)
           && QFile::remove(aPath);
}

bool OSCopyFile(const QString& aSource, const QString& aDestination, bool aFailIfExists)
{
    const auto lReport = [&] {
        return OSFormat("OSCopyFile: SourceFilePath:%s DestFilePath:%s FailIfExists:%d", aSource, aDestination,
                        aFailIfExists);
    };
    return Guarded(omtExceptionInternal, lReport, [&] {
        if (aFailIfExists && QFileInfo::exists(aDestination))
            Raise("The file exists already");
        CopyFileOver(aSource, aDestination);
    });
}

QStringList OSFindFiles(const QString& aFolder, const QString& aMask, bool aRecursive)
{
    // An empty folder stays empty and finds nothing, instead of turning into the root.
    const QString lFolder = OSIncludeTrailingPathDelimiter(aFolder);
    QStringList lPaths;
    for (const QString& lName : MatchingNames(lFolder, aMask))
        lPaths.append(lFolder + lName);

    // A link to a folder could lead round in a circle, or have files deleted that lie somewhere else.
    if (aRecursive && !lFolder.isEmpty())
        for (const QString& lName : QDir(lFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            lPaths += OSFindFiles(lFolder + lName, aMask, true);
    return lPaths;
}

QStringList OSListFilesSorted(const QString& aPathWithMask, bool aKeepExtension)
{
    const QFileInfo lPath(aPathWithMask);
    QStringList lNames = MatchingNames(lPath.path(), lPath.fileName());
    if (!aKeepExtension)
        std::ranges::transform(lNames, lNames.begin(), OSRemoveFileExt);
    // Cutting the extensions can change the order: `a-b.txt` comes before `a.txt`, but `a` before
    // `a-b`. Names that become equal all stay.
    lNames.sort();
    return lNames;
}

bool OSDeleteFileList(const QStringList& aPaths)
{
    // Counts instead of stopping at the first failure, so the remaining files are still deleted.
    // An empty list succeeds.
    return std::ranges::count_if(aPaths, OSDeleteFile) == aPaths.size();
}

bool OSDeleteFiles(const QString& aFolder, const QString& aMask, bool aRecursive)
{
    return QFileInfo(aFolder).isDir() && OSDeleteFileList(OSFindFiles(aFolder, aMask, aRecursive));
}

bool OSCopyFiles(const QString& aSourceFolder, const QString& aDestinationFolder, const QStringList& aPaths)
{
    const QString lFrom = OSIncludeTrailingPathDelimiter(aSourceFolder);
    const QString lTo = OSIncludeTrailingPathDelimiter(aDestinationFolder);
    const auto lReport = [&] {
        return OSFormat("OSCopyFiles: SourceDir:%s DestDir:%s FileNameList:%s", lFrom, lTo, aPaths.join(u','));
    };
    return Guarded(omtExceptionInternal, lReport, [&] {
        // A throw ends the loop; files copied before it stay.
        for (const QString& lPath : aPaths) {
            Check(lPath.startsWith(lFrom), "OSCopyFiles: %s", lPath);
            // From `/a/` to `/b/`, the path `/a/x/1.txt` becomes `/b/x/1.txt`.
            const QString lDestination = lTo + lPath.sliced(lFrom.size());
            OSForceDirectoriesAll(QFileInfo(lDestination).path());
            CopyFileOver(lPath, lDestination);
        }
    });
}

bool OSCopyFolderFiles(const QString& aSourceFolder, const QString& aDestinationFolder, const QString& aMask,
                       bool aRecursive)
{
    return OSCopyFiles(aSourceFolder, aDestinationFolder, OSFindFiles(aSourceFolder, aMask, aRecursive));
}

bool OSMoveFolderFiles(const QString& aSourceFolder, const QString& aDestinationFolder, const QString& aMask,
                       bool aRecursive)
{
    // Copying a file onto itself and then deleting the source would lose it.
    if (QFileInfo(aSourceFolder) == QFileInfo(aDestinationFolder))
        return true;
    const QStringList lPaths = OSFindFiles(aSourceFolder, aMask, aRecursive);
    // One list serves both steps: nothing is deleted before the copying succeeded, nor a file that
    // turned up meanwhile.
    return OSCopyFiles(aSourceFolder, aDestinationFolder, lPaths) && OSDeleteFileList(lPaths);
}

QString OSRenameToBackup(const QString& aPath, const QString& aCaller)
{
    QString lBackup = BackupPathOf(aPath);
    // An empty or missing file must not replace a good backup. The path is given in either case.
    if (OSFileSize(aPath) > 0)
        RenameOver(aPath, lBackup, aCaller);
    return lBackup;
}

bool OSRestoreBackup(const QString& aPath, const QString& aCaller, const QString& aBackupPath)
{
    const QString lBackup = aBackupPath.isEmpty() ? BackupPathOf(aPath) : aBackupPath;
    return OSFileExists(lBackup) && RenameOver(lBackup, aPath, aCaller);
}

bool OSForceDirectoriesAll(const QString& aFolder)
{
    return !aFolder.isEmpty() && QDir().mkpath(aFolder);
}

bool OSForceDirectories(const QString& aFolder)
{
    // Makes just the last folder, unlike the function above. An existing one is asked for first
    // because `mkdir` fails for it.
    return !aFolder.isEmpty() && (QFileInfo(aFolder).isDir() || QDir().mkdir(aFolder));
}

} // namespace velkora
