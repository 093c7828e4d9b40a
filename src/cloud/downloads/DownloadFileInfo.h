#pragma once

#include <QStringList>

#include <optional>
#include <vector>

namespace velkora {

enum class tDownloadState : std::uint8_t {
    dlsNotSet,
    dlsCompletePending,        ///< Received and verified; to be installed.
    dlsCompletePendingRestart, ///< To be installed at the next start.
    dlsComplete,
    dlsInProgress,
    dlsPaused,
    dlsNotDownloaded
};

/// A file that the web site offers, and how far this installation has come with it.
struct tDownloadFileInfo {
    static constexpr int cNoVersion = -1;

    /// None for a malformed line, and for one whose address does not end in a plain file name.
    static std::optional<tDownloadFileInfo> FromLine(const QString& aLine);
    QString AsLine() const;

    QString GetLocalFilename() const;
    QString GetLocalFilepath() const;

    QString Id;
    std::int64_t Size = 0;
    /// The file's CRC-32.
    std::uint32_t Hash = 0;
    int Version = cNoVersion;
    tDownloadState DownloadState = tDownloadState::dlsNotSet;
    QString Url;
    QString Comment;

    bool operator==(const tDownloadFileInfo&) const = default;
};

using tDownloadFileInfoList = std::vector<tDownloadFileInfo>;

/// The first line of the web site's list and of the state file.
inline constexpr char cDownloadListHeader[] = "id;size;hash;version;dlstate;url;comment";

/// Passes over the header and malformed lines.
tDownloadFileInfoList ParseDownloadList(const QStringList& aLines);

/// The state file, in the downloads folder. A missing one reads as an empty list.
tDownloadFileInfoList LoadDownloadState();
void SaveDownloadState(const tDownloadFileInfoList& aFiles);

} // namespace velkora
