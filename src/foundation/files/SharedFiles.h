#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <limits>
#include <memory>
#include <optional>

namespace velkora {

/// Data files that several running programs may want at once: one writer, or any number of readers.
///
/// A file that is taken is tried for about two seconds, during which timers and queued closures run. The lock lasts
/// while the returned file is open, and holds against this program too: close a file before saving over it.
struct tSharedFiles {
    /// Empties a file that exists. Does not wait.
    static bool CreateEmptyFile(const QString& aFileName);

    /// Creates a missing file. On failure the user sees the message text with the reason, and the result is null.
    /// Writes go straight to the file.
    static std::unique_ptr<QFile> OpenForWrite(const QString& aFileName, const QString& aMessageText = {},
                                               bool aTruncate = true);
    /// Null, without a message, for a file that is missing or stays taken, and for what is no plain file: a device or a
    /// pipe would never end, or never begin.
    static std::unique_ptr<QFile> OpenForRead(const QString& aFileName, bool aCreate = false);

    /// All of what `OpenForRead` opens. A file larger than the limit throws, as `RequireAtMost` does, before a byte of
    /// it is read.
    static std::optional<QByteArray> ReadAll(const QString& aFileName,
                                             qint64 aLimit = std::numeric_limits<qint64>::max());
    /// Throws, in words for the user, when the open file is larger than the limit of its kind.
    static void RequireAtMost(const QFile& aFile, qint64 aLimit);
    /// The rest of the open file, read no further than the limit: nothing when there is more, also where a file grows
    /// while it is read or a device never ends.
    static std::optional<QByteArray> ReadAtMost(QFile& aFile, qint64 aLimit);
    /// Replaces or creates the file in one step: after a failure or a crash it is as it was. Waits and reports like
    /// `OpenForWrite`.
    static bool SaveAtomically(const QString& aFileName, const QByteArray& aBytes, const QString& aMessageText = {});

    /// Wraps with the product's data-file key, which hides text and protects no secret.
    static QByteArray Encrypt(const QByteArray& aPlain, bool aCompress = true);
    /// Fails like `tAESHandler::DecodeAES`.
    static std::optional<QByteArray> Decrypt(const QByteArray& aWrapped);
    /// Whatever does not begin with "<", as XML does; so also no bytes at all.
    static bool IsEncrypted(const QByteArray& aBytes) { return !aBytes.startsWith('<'); }
};

} // namespace velkora
