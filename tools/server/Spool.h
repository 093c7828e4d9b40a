#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velkora::server {

/// A file of its own, in the spool folder, for what may be too large to keep in memory: a request's body as it
/// arrives, or a reply as it is written, so that a slow sender or reader holds disk, not memory. It holds no file
/// handle between its calls, so that thousands of them take none of the connections' handles, and it is removed when
/// it ends. Used by one thread at a time.
class tSpoolFile {
public:
    /// None where the folder takes no new file, as when the disk is full.
    static std::unique_ptr<tSpoolFile> Make(const std::string& aFolder);
    ~tSpoolFile();
    tSpoolFile(const tSpoolFile&) = delete;
    tSpoolFile& operator=(const tSpoolFile&) = delete;

    /// False where the bytes could not be written whole; the file then holds what it held.
    bool Append(std::string_view aBytes);
    /// Up to `aSize` bytes from `aAt`, fewer at the end; empty where they cannot be read.
    std::string Read(std::uint64_t aAt, std::size_t aSize) const;
    std::uint64_t Size() const { return fSize; }

private:
    explicit tSpoolFile(std::string aPath);

    const std::string fPath;
    std::uint64_t fSize = 0;
};

/// The size of a file system and the room on it that the server may take, in bytes.
struct tDiskSpace {
    std::uint64_t Whole = 0;
    std::uint64_t Free = 0;
};

/// How the spool reads the space of the file system of a folder: with statvfs, where none is given. None where it
/// cannot be read. Spool files keep the larger of 64 MiB and 3 percent of their file system free for the store, read
/// again after each MiB they grow by and before one is refused room.
using tDiskSpaceReader = std::function<std::optional<tDiskSpace>(const std::string& aFolder)>;
void ReadDiskSpaceWith(tDiskSpaceReader aReader);

/// The spool folder of a data folder, made where it is missing and emptied of what a server that ended left there;
/// none, with a warning, where it cannot be made, as on a full disk.
std::string PrepareSpool(const std::string& aDataFolder);

} // namespace velkora::server
