#include "server/Spool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>

namespace velkora::server {
namespace {

std::atomic<std::uint64_t> gNextSpoolFile{0};

/// Closes the handle when it ends.
struct tHandle {
    ~tHandle()
    {
        if (Descriptor >= 0)
            close(Descriptor);
    }
    int Descriptor;
};

constexpr std::uint64_t cLeastReserve = std::uint64_t{64} << 20;
constexpr std::uint64_t cReadEvery = std::uint64_t{1} << 20;

std::optional<tDiskSpace> SpaceByStatvfs(const std::string& aFolder)
{
    struct statvfs lSpace {};
    if (statvfs(aFolder.c_str(), &lSpace) != 0)
        return std::nullopt;
    return tDiskSpace{.Whole = std::uint64_t{lSpace.f_blocks} * lSpace.f_frsize,
                      .Free = std::uint64_t{lSpace.f_bavail} * lSpace.f_frsize};
}

/// The room that the spool files of one folder may still take, as last read less what they took since.
struct tRoom {
    std::uint64_t Left = 0;
    std::uint64_t SinceRead = cReadEvery;
};

std::mutex gRoomLock;
tDiskSpaceReader gReadSpace;
std::map<std::string, tRoom> gRooms;

/// Takes `aSize` bytes of the room of `aFolder`, or none where they would take the disk into its reserve. The space is
/// read again once the files have grown by a MiB since it was last read, and before a refusal, so that what was
/// removed since counts; the store's writes meanwhile count at the next reading.
bool TakeRoom(const std::string& aFolder, std::uint64_t aSize)
{
    const std::scoped_lock lLock(gRoomLock);
    tRoom& lRoom = gRooms[aFolder];
    const auto lRead = [&] {
        const std::optional<tDiskSpace> lSpace = gReadSpace ? gReadSpace(aFolder) : SpaceByStatvfs(aFolder);
        // Where the space cannot be read, the writes themselves find out whether there is room.
        const std::uint64_t lReserve = lSpace ? std::max(cLeastReserve, lSpace->Whole / 100 * 3) : 0;
        lRoom.Left = !lSpace ? UINT64_MAX : lSpace->Free > lReserve ? lSpace->Free - lReserve : 0;
        lRoom.SinceRead = 0;
    };
    if (lRoom.SinceRead + aSize > cReadEvery || aSize > lRoom.Left)
        lRead();
    if (aSize > lRoom.Left)
        return false;
    lRoom.Left -= aSize;
    lRoom.SinceRead += aSize;
    return true;
}

/// Gives back what a write that failed took.
void GiveRoom(const std::string& aFolder, std::uint64_t aSize)
{
    const std::scoped_lock lLock(gRoomLock);
    tRoom& lRoom = gRooms[aFolder];
    lRoom.Left += std::min(aSize, UINT64_MAX - lRoom.Left);
}

std::string FolderOf(const std::string& aPath)
{
    return aPath.substr(0, aPath.rfind('/'));
}

} // namespace

void ReadDiskSpaceWith(tDiskSpaceReader aReader)
{
    const std::scoped_lock lLock(gRoomLock);
    gReadSpace = std::move(aReader);
    gRooms.clear();
}

std::unique_ptr<tSpoolFile> tSpoolFile::Make(const std::string& aFolder)
{
    // Named for this process too, and never one that is there already: so a second server started by mistake on the
    // same folder writes into no file of the first's.
    std::string lPath = aFolder + '/' + std::to_string(getpid()) + '-' + std::to_string(++gNextSpoolFile);
    const tHandle lFile{open(lPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (lFile.Descriptor < 0)
        return nullptr;
    return std::unique_ptr<tSpoolFile>(new tSpoolFile(std::move(lPath)));
}

tSpoolFile::tSpoolFile(std::string aPath)
    : fPath(std::move(aPath))
{
}

tSpoolFile::~tSpoolFile()
{
    unlink(fPath.c_str());
}

bool tSpoolFile::Append(std::string_view aBytes)
{
    if (aBytes.empty())
        return true;
    // Where the disk would be left with less than its reserve, the file can grow no further, as on a full disk.
    const std::string lFolder = FolderOf(fPath);
    if (!TakeRoom(lFolder, aBytes.size()))
        return false;
    const tHandle lFile{open(fPath.c_str(), O_WRONLY | O_CLOEXEC)};
    if (lFile.Descriptor < 0) {
        GiveRoom(lFolder, aBytes.size());
        return false;
    }
    std::size_t lWritten = 0;
    while (lWritten < aBytes.size()) {
        const ssize_t lNow = pwrite(lFile.Descriptor, aBytes.data() + lWritten, aBytes.size() - lWritten,
                                    static_cast<off_t>(fSize + lWritten));
        if (lNow <= 0) {
            // What was written in part is cut off again, so that the file holds what it held.
            [[maybe_unused]] const int lCut = ftruncate(lFile.Descriptor, static_cast<off_t>(fSize));
            GiveRoom(lFolder, aBytes.size());
            return false;
        }
        lWritten += static_cast<std::size_t>(lNow);
    }
    fSize += lWritten;
    return true;
}

std::string tSpoolFile::Read(std::uint64_t aAt, std::size_t aSize) const
{
    if (aAt >= fSize)
        return {};
    const tHandle lFile{open(fPath.c_str(), O_RDONLY | O_CLOEXEC)};
    if (lFile.Descriptor < 0)
        return {};
    std::string lBytes(static_cast<std::size_t>(std::min<std::uint64_t>(aSize, fSize - aAt)), '\0');
    std::size_t lRead = 0;
    while (lRead < lBytes.size()) {
        const ssize_t lNow =
            pread(lFile.Descriptor, lBytes.data() + lRead, lBytes.size() - lRead, static_cast<off_t>(aAt + lRead));
        if (lNow <= 0)
            return {};
        lRead += static_cast<std::size_t>(lNow);
    }
    return lBytes;
}

std::string PrepareSpool(const std::string& aDataFolder)
{
    const std::filesystem::path lFolder = std::filesystem::path(aDataFolder) / "spool";
    std::error_code lError;
    std::filesystem::create_directory(lFolder, lError);
    std::filesystem::permissions(lFolder, std::filesystem::perms::owner_all, lError);
    if (!std::filesystem::is_directory(lFolder, lError)) {
        std::cerr << "Cannot make the folder " << lFolder.string() << "; large requests and replies wait in memory\n";
        return {};
    }
    for (const auto& lLeft : std::filesystem::directory_iterator(lFolder, lError))
        std::filesystem::remove_all(lLeft.path(), lError);
    return lFolder.string();
}

} // namespace velkora::server
