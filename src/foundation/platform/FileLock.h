#pragma once

class QFile;

namespace velkora {

enum class tFileLock { flShared, flExclusive };

/// Takes an advisory lock on an open file, until that is closed. It does not wait: false when another opening of the
/// file, also in this process, holds a lock that conflicts, or when the name has meanwhile passed to another file.
bool TryLockFile(QFile& aFile, tFileLock aLock);

} // namespace velkora
