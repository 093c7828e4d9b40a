/*
 * Opens data files under a lock, and reads, replaces and encrypts their contents. TryOpen is the
 * one place that opens and locks; OpenPatiently repeats it for the readers and writers that may
 * wait. The lock belongs to the open QFile, so whoever holds the returned pointer decides how long
 * others are kept out. Encrypt and Decrypt work on bytes alone and touch no file, so callers
 * combine them with reading and saving.
 */
#include "foundation/files/SharedFiles.h"

#include "foundation/cipher/Aes.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/platform/FileLock.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/time/Clock.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace velkora {
namespace {

// Ten attempts have nine pauses between them: 9 x 200 ms, or 1.8 seconds at most, besides the time
// of the attempts.
constexpr int cAttempts = 10;
constexpr int cPauseMilliseconds = 200;

/// Memory taken at once for a file's stated size; beyond it, memory grows with what is read.
constexpr qint64 cLargestReservation = qint64{1} << 30;

constexpr QIODevice::OpenMode cReadMode = QIODevice::ReadOnly;
// Write-only would empty the file before the lock is held.
constexpr QIODevice::OpenMode cWriteMode = QIODevice::ReadWrite;

// Holds either an open, locked file or the reason why there is none. A null File is the sign of
// failure.
struct tOpened {
    std::unique_ptr<QFile> File;
    QString Error;
};

tOpened TryOpen(const QString& aFileName, QIODevice::OpenMode aMode)
{
    auto lFile = std::make_unique<QFile>(aFileName);
    if (!lFile->open(aMode))
        return {.Error = lFile->errorString()};
    // Compared with the read mode because a write mode may carry further flags, such as
    // Unbuffered. If the lock is refused, the file closes as its pointer goes out of scope.
    if (!TryLockFile(*lFile, aMode == cReadMode ? tFileLock::flShared : tFileLock::flExclusive))
        return {.Error = "The file is in use by another program"};
    return {.File = std::move(lFile)};
}

tOpened OpenPatiently(const QString& aFileName, QIODevice::OpenMode aMode)
{
    tOpened lOpened = TryOpen(aFileName, aMode);
    // Every failure is tried again, not only a lock that is taken. The error kept is that of the
    // last attempt.
    for (int lAttempt = 1; lAttempt < cAttempts && !lOpened.File; ++lAttempt) {
        Pause(cPauseMilliseconds);
        lOpened = TryOpen(aFileName, aMode);
    }
    return lOpened;
}

bool MakeSureOfFile(const QString& aFileName)
{
    // Opening for reading and writing creates the file without emptying one that another program
    // has just made. It closes again at once, and no lock is taken.
    return QFile::exists(aFileName) || QFile(aFileName).open(cWriteMode);
}

void ShowWriteFailure(const QString& aFileName, const QString& aMessageText, const QString& aError)
{
    OSShowMessage(omtAlert, aMessageText.isEmpty() ? aMessageText : aMessageText + '\n', aError + '\n' + aFileName);
}

tAESHandler DataFileCipher()
{
    tAESHandler lCipher;
    Check(lCipher.SetAESHexKey(gProductSettings.DataFileKey()),
          "_ERR_tSharedFiles.DataFileCipher: DataFileKey in Product.ini must be 32 hexadecimal digits");
    return lCipher;
}

[[noreturn]] void RaiseTooLarge(const QFile& aFile, qint64 aSize, qint64 aLimit)
{
    // The size is rounded up, so that a file one byte over a limit of 10 MB is reported as 11 MB
    // and not as 10.
    constexpr int cMegabyte = 20;
    Raise("%s is too large to read: %d MB, where a file of its kind holds at most %d MB", aFile.fileName(),
          (aSize + (1 << cMegabyte) - 1) >> cMegabyte, aLimit >> cMegabyte);
}

} // namespace

bool tSharedFiles::CreateEmptyFile(const QString& aFileName)
{
    const tOpened lOpened = TryOpen(aFileName, cWriteMode);
    return lOpened.File && lOpened.File->resize(0);
}

std::unique_ptr<QFile> tSharedFiles::OpenForWrite(const QString& aFileName, const QString& aMessageText, bool aTruncate)
{
    // Unbuffered, so that a write that fails is known at once and can be undone: a buffer that cannot be flushed to a
    // full disk also stops the file from being cut back.
    tOpened lOpened = MakeSureOfFile(aFileName) ? OpenPatiently(aFileName, cWriteMode | QIODevice::Unbuffered)
                                                : tOpened{.Error = "Error creating file"};
    // The error text is read before the assignment destroys the file, which also gives up the
    // lock.
    if (lOpened.File && aTruncate && !lOpened.File->resize(0))
        lOpened = {.Error = lOpened.File->errorString()};
    if (!lOpened.File)
        ShowWriteFailure(aFileName, aMessageText, lOpened.Error);
    return std::move(lOpened.File);
}

std::unique_ptr<QFile> tSharedFiles::OpenForRead(const QString& aFileName, bool aCreate)
{
    const bool lExists = aCreate ? MakeSureOfFile(aFileName) : QFile::exists(aFileName);
    // The kind is tested before opening, as opening a pipe that has no writer can block.
    return lExists && QFileInfo(aFileName).isFile() ? OpenPatiently(aFileName, cReadMode).File : nullptr;
}

std::optional<QByteArray> tSharedFiles::ReadAll(const QString& aFileName, qint64 aLimit)
{
    const auto lFile = OpenForRead(aFileName);
    if (!lFile)
        return std::nullopt;
    RequireAtMost(*lFile, aLimit);
    // The test above goes by the stated size; this one also catches a file that has grown since.
    const std::optional<QByteArray> lBytes = ReadAtMost(*lFile, aLimit);
    if (!lBytes)
        RaiseTooLarge(*lFile, aLimit + 1, aLimit);
    // ReadAtMost ends alike at the end of the file and at a read error, so only the file's error
    // state tells a whole file from a part.
    return lFile->error() == QFile::NoError ? lBytes : std::nullopt;
}

void tSharedFiles::RequireAtMost(const QFile& aFile, qint64 aLimit)
{
    if (aFile.size() > aLimit)
        RaiseTooLarge(aFile, aFile.size(), aLimit);
}

std::optional<QByteArray> tSharedFiles::ReadAtMost(QFile& aFile, qint64 aLimit)
{
    constexpr qint64 cStep = qint64{1} << 20;
    QByteArray lBytes;
    // The stated size only saves reallocations; it may be zero or wrong, so it is kept between 0
    // and the smaller of the two limits.
    lBytes.reserve(std::clamp<qint64>(aFile.size() - aFile.pos(), 0, std::min(aLimit, cLargestReservation)));
    // With a limit of 10, the first round asks for 11 bytes. Getting 11 means too much; getting 10
    // leads to another round that asks for 1 and, at the end of the file, gets none. Subtracting
    // before comparing keeps the largest possible limit from overflowing.
    for (;;) {
        // One byte beyond the limit tells a file that has more.
        const qint64 lWanted = aLimit - lBytes.size() < cStep ? aLimit - lBytes.size() + 1 : cStep;
        const qsizetype lBefore = lBytes.size();
        lBytes.resize(lBefore + lWanted);
        const qint64 lRead = aFile.read(lBytes.data() + lBefore, lWanted);
        // A failed read gives -1, which must not shorten what was read before.
        lBytes.resize(lBefore + std::max<qint64>(lRead, 0));
        if (lBytes.size() > aLimit)
            return std::nullopt;
        if (lRead <= 0)
            return lBytes;
    }
}

bool tSharedFiles::SaveAtomically(const QString& aFileName, const QByteArray& aBytes, const QString& aMessageText)
{
    // Declared outside the block so that the lock on the old file lasts until the commit is done.
    // A new file has nothing to lock.
    std::unique_ptr<QFile> lLockOnOldFile;
    if (QFile::exists(aFileName)) {
        lLockOnOldFile = OpenForWrite(aFileName, aMessageText, false);
        if (!lLockOnOldFile)
            return false;
    }

    // Unbuffered, because a commit overlooks a buffer that could not be flushed to a full disk.
    QSaveFile lFile(aFileName);
    // A short write counts as a failure and skips the commit; QSaveFile then discards its
    // temporary file and the old one stays.
    const bool lSaved = lFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && lFile.write(aBytes) == aBytes.size()
                        && lFile.commit();
    if (!lSaved)
        ShowWriteFailure(aFileName, aMessageText, lFile.errorString());
    return lSaved;
}

QByteArray tSharedFiles::Encrypt(const QByteArray& aPlain, bool aCompress)
{
    return DataFileCipher().EncodeAES(aPlain, aCompress);
}

std::optional<QByteArray> tSharedFiles::Decrypt(const QByteArray& aWrapped)
{
    return DataFileCipher().DecodeAES(aWrapped);
}

} // namespace velkora
