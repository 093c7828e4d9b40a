#pragma once

#include <QStringList>

#include <cstdint>

namespace velkora {

// These never throw: a failure gives false. Masks ("*.da6") match without regard to case. Folders that they answer
// end in "/".

/// Whether the path names a regular file.
bool OSFileExists(const QString& aPath);
/// 0 for a missing file.
std::int64_t OSFileSize(const QString& aPath);
/// A missing file is an internal warning.
bool OSDeleteFile(const QString& aPath);
/// Replaces the destination in one step, so that a failure, which is logged, leaves it as it was.
bool OSCopyFile(const QString& aSource, const QString& aDestination, bool aFailIfExists = false);

/// The full paths of the files that match, sorted within each folder. Hidden files and folders are passed over.
QStringList OSFindFiles(const QString& aFolder, const QString& aMask, bool aRecursive = false);
/// The names alone for a path that ends in a mask, in the order of their character codes.
QStringList OSListFilesSorted(const QString& aPathWithMask, bool aKeepExtension);
/// Goes on after a failure.
bool OSDeleteFileList(const QStringList& aPaths);
/// False for a missing folder; true when nothing matches.
bool OSDeleteFiles(const QString& aFolder, const QString& aMask, bool aRecursive = false);
/// Copies files that lie below one folder to the same places below another. Stops at the first failure.
bool OSCopyFiles(const QString& aSourceFolder, const QString& aDestinationFolder, const QStringList& aPaths);
bool OSCopyFolderFiles(const QString& aSourceFolder, const QString& aDestinationFolder, const QString& aMask,
                       bool aRecursive = false);
/// Deletes the sources only when all were copied.
bool OSMoveFolderFiles(const QString& aSourceFolder, const QString& aDestinationFolder, const QString& aMask,
                       bool aRecursive = false);

/// Renames a file that is not empty to the extension ".bak", and answers that path in any case. Files that differ only
/// in their extension share it, so prefer an atomic save.
QString OSRenameToBackup(const QString& aPath, const QString& aCaller);
/// Puts the backup in the file's place. False when there is none.
bool OSRestoreBackup(const QString& aPath, const QString& aCaller, const QString& aBackupPath = {});

/// Makes sure of a folder and all its parents.
bool OSForceDirectoriesAll(const QString& aFolder);
/// Makes sure of a folder whose parent exists.
bool OSForceDirectories(const QString& aFolder);

/// An empty text stays empty.
[[nodiscard]] QString OSIncludeTrailingPathDelimiter(const QString& aFolder);
/// What follows the last "/" of a path or an address.
QString OSExtractFileName(const QString& aPath, bool aRemoveExtension = false);
/// A point that begins the name is no extension.
[[nodiscard]] QString OSRemoveFileExt(const QString& aPath);
QString OSGoUpFolders(const QString& aFolder, int aLevels);
/// Whether a name from outside can be joined to a folder without leading out of it.
bool IsPlainFileName(const QString& aName);
/// The name without the characters that some file system forbids, cut to a positive maximum length.
QString OSValidFileName(const QString& aName, int aMaxLength = -1);
/// Leaves the folder as it is.
QString OSValidFilePath(const QString& aPath);

} // namespace velkora
