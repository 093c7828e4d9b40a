#include "server/Spool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <iostream>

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

} // namespace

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
    const tHandle lFile{open(fPath.c_str(), O_WRONLY | O_CLOEXEC)};
    if (lFile.Descriptor < 0)
        return false;
    std::size_t lWritten = 0;
    while (lWritten < aBytes.size()) {
        const ssize_t lNow = pwrite(lFile.Descriptor, aBytes.data() + lWritten, aBytes.size() - lWritten,
                                    static_cast<off_t>(fSize + lWritten));
        if (lNow <= 0) {
            // What was written in part is cut off again, so that the file holds what it held.
            [[maybe_unused]] const int lCut = ftruncate(lFile.Descriptor, static_cast<off_t>(fSize));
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
