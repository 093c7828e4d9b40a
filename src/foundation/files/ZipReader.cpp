/*
 * Opens a zip archive read-only through libzip and hands out its entries, either whole in memory
 * or streamed to a file. `Read` and `Extract` both go through `ReadBlocks`, which feeds one block
 * at a time to a callback and compares the bytes that arrive with the size from `EntrySize`.
 * Failures become a `tZipError` whose text begins with the archive, entry or destination
 * concerned.
 */
#include "foundation/files/ZipReader.h"

#include <QSaveFile>

#include <zip.h>

namespace velkora {
namespace {

constexpr qsizetype cBlockSize = 64 << 10;

tZipError Failure(const QString& aName, const QString& aReason)
{
    return tZipError(aName + ": " + aReason);
}

QString ErrorText(int aCode)
{
    zip_error_t lError;
    zip_error_init_with_code(&lError, aCode);
    // The text may belong to `lError`, so it is copied into a QString before `zip_error_fini`
    // releases it.
    const QString lText = zip_error_strerror(&lError);
    zip_error_fini(&lError);
    return lText;
}

zip* OpenArchive(const QString& aPath)
{
    int lCode = 0;
    if (zip* lArchive = zip_open(QFile::encodeName(aPath), ZIP_RDONLY, &lCode))
        return lArchive;
    throw Failure(aPath, ErrorText(lCode));
}

} // namespace

// Only opening is tried. No entry is read, so a damaged one still shows up later, in `Read` or
// `Extract`.
bool tZipReader::IsValid(const QString& aPath)
try {
    const tZipReader lReader(aPath);
    return true;
} catch (const tZipError&) {
    return false;
}

// `zip_discard` closes the archive without writing anything back. If `OpenArchive` throws, there
// is no handle to release yet.
tZipReader::tZipReader(const QString& aPath)
    : fArchive(OpenArchive(aPath), zip_discard)
{
}

QStringList tZipReader::EntryNames() const
{
    QStringList lNames;
    const zip_int64_t lCount = zip_get_num_entries(fArchive.get(), 0);
    for (zip_int64_t lIndex = 0; lIndex < lCount; ++lIndex)
        if (const QString lName = zip_get_name(fArchive.get(), lIndex, 0); !lName.isEmpty() && !lName.endsWith('/'))
            lNames << lName;
    return lNames;
}

QByteArray tZipReader::Read(const QString& aEntryName, qint64 aLimit) const
{
    const std::uint64_t lSize = EntrySize(aEntryName);
    // A negative limit counts as 0, so just an empty entry passes; cast directly, -1 would become
    // the largest limit there is.
    if (lSize > std::uint64_t(std::max<qint64>(aLimit, 0)))
        throw Failure(aEntryName, "The file is too large");
    QByteArray lBytes;
    lBytes.reserve(qsizetype(lSize));
    ReadBlocks(aEntryName, [&](QByteArrayView aBlock) { lBytes.append(aBlock); });
    return lBytes;
}

void tZipReader::Extract(const QString& aEntryName, const QString& aDestinationFile) const
{
    // The data goes to a temporary file until the commit. An exception from `ReadBlocks` or
    // `lRequire` skips the commit, and the destructor then drops that file.
    QSaveFile lFile(aDestinationFile);
    const auto lRequire = [&](bool aSucceeded) {
        if (!aSucceeded)
            throw Failure(aDestinationFile, lFile.errorString());
    };
    // Unbuffered, because a commit overlooks a buffer that could not be flushed to a full disk.
    lRequire(lFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ReadBlocks(aEntryName,
               [&](QByteArrayView aBlock) { lRequire(lFile.write(aBlock.data(), aBlock.size()) == aBlock.size()); });
    lRequire(lFile.commit());
}

std::uint64_t tZipReader::EntrySize(const QString& aEntryName) const
{
    zip_stat_t lStat;
    if (zip_stat(fArchive.get(), aEntryName.toUtf8(), 0, &lStat) != 0)
        throw Failure(aEntryName, zip_strerror(fArchive.get()));
    // libzip marks which fields it could fill in; without this flag `size` holds nothing usable.
    if (!(lStat.valid & ZIP_STAT_SIZE))
        throw Failure(aEntryName, ErrorText(ZIP_ER_INCONS));
    return lStat.size;
}

void tZipReader::ReadBlocks(const QString& aEntryName, const std::function<void(QByteArrayView)>& aTake) const
{
    // What the directory says, which a hostile archive may belie: reading stops where the entry outgrows it.
    const std::uint64_t lSize = EntrySize(aEntryName);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> lEntry(zip_fopen(fArchive.get(), aEntryName.toUtf8(), 0),
                                                                    zip_fclose);
    if (!lEntry)
        throw Failure(aEntryName, zip_strerror(fArchive.get()));

    // One buffer serves all blocks, so `aTake` must use or copy its view before it returns.
    QByteArray lBlock(cBlockSize, Qt::Uninitialized);
    zip_uint64_t lTotal = 0;
    while (const zip_int64_t lCount = zip_fread(lEntry.get(), lBlock.data(), cBlockSize)) {
        if (lCount < 0)
            throw Failure(aEntryName, zip_file_strerror(lEntry.get()));
        lTotal += zip_uint64_t(lCount);
        // With a stated size of 100000, a block of 65536 bytes is passed on; a further 50000 would
        // make 115536, so that block is withheld and the check after the loop throws.
        if (lTotal > lSize)
            break;
        aTake(QByteArrayView(lBlock).first(lCount));
    }
    // The library checks neither size nor checksum of an entry that the directory gives no compressed bytes, and
    // reads it as empty.
    if (lTotal != lSize)
        throw Failure(aEntryName, ErrorText(ZIP_ER_INCONS));
}

} // namespace velkora
