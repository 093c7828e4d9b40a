#include "foundation/platform/FileLock.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>

namespace velkora {
namespace {

bool StillHasItsName(const QFile& aFile)
{
    using tStatus = struct stat;
    tStatus lOpened{};
    tStatus lNamed{};
    return fstat(aFile.handle(), &lOpened) == 0 && stat(QFile::encodeName(aFile.fileName()), &lNamed) == 0
           && lOpened.st_dev == lNamed.st_dev && lOpened.st_ino == lNamed.st_ino;
}

} // namespace

bool TryLockFile(QFile& aFile, tFileLock aLock)
{
    const int lOperation = aLock == tFileLock::flExclusive ? LOCK_EX : LOCK_SH;
    // Any other error means a file system without locks, which must not keep the user from saving.
    const bool lIsTaken = flock(aFile.handle(), lOperation | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    return !lIsTaken && StillHasItsName(aFile);
}

} // namespace velkora
