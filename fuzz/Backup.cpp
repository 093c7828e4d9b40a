// A backup of a user's document and results, which the user restores from wherever it was kept.

#include "Rig.h"
#include "World.h"

#include "foundation/streams/Checksums.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"
#include "users/results/ResultFile.h"
#include "users/results/ResultInfo.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    PrepareUsers();
    tResultFileList lResults(LoginUser()->ResultsFileName());
    lResults.SaveResult(ChordResult(45000.25, 80));
    const QString lPath = ScratchFolder() + "/Seed.bak";
    if (!LoginUser()->ExportAllToFile(lPath))
        std::abort();
    QFile lFile(lPath);
    if (lFile.open(QIODevice::ReadOnly))
        WriteSeed(aFolder, "Backup.dat", lFile.readAll());
}

namespace {

/// The final checksum, and every size and count before it, are 32 bits.
constexpr qsizetype cChecksum = 4;
constexpr qsizetype cSize = 4;

/// Mends the checksum at the end, as anyone who makes a backup can, so that the mutations reach what it covers.
QByteArray WithRightChecksum(QByteArray aBackup)
{
    if (aBackup.size() >= cChecksum)
        qToLittleEndian(Crc32(QByteArrayView(aBackup).chopped(cChecksum)), aBackup.data() + aBackup.size() - cChecksum);
    return aBackup;
}

/// The frame's size at the offset, or what is left before the final checksum when that is less, so that a frame cut
/// short is still taken as far as it goes. Moves the offset past the size; -1 when not even that is left.
qsizetype ReadFrameSize(const QByteArray& aBackup, qsizetype& aOffset)
{
    const qsizetype lEnd = aBackup.size() - cChecksum;
    if (lEnd - aOffset < cSize)
        return -1;
    const auto lSize = static_cast<qsizetype>(qFromLittleEndian<std::uint32_t>(aBackup.constData() + aOffset));
    aOffset += cSize;
    return std::min(lSize, lEnd - aOffset);
}

/// Walks the frames as leniently as it can: the mark and version, the user document, the count and every result
/// record, and writes into each record the checksum of its contents, so that the mutations reach the reader of the
/// records rather than stop at their checksums. The final checksum is mended last.
QByteArray WithRightRecordChecksums(QByteArray aBackup)
{
    constexpr qsizetype cMarkAndVersion = 8 + 2;
    qsizetype lOffset = cMarkAndVersion;
    const qsizetype lDocument = ReadFrameSize(aBackup, lOffset);
    if (lDocument >= 0 && aBackup.size() - cChecksum - (lOffset + lDocument) >= cSize) {
        lOffset += lDocument;
        auto lCount = qFromLittleEndian<std::uint32_t>(aBackup.constData() + lOffset);
        lOffset += cSize;
        for (; lCount > 0; --lCount) {
            const qsizetype lRecord = ReadFrameSize(aBackup, lOffset);
            if (lRecord < 0)
                break;
            QByteArray lBytes = aBackup.mid(lOffset, lRecord);
            if (tResultInfo::SealBytes(lBytes))
                aBackup.replace(lOffset, lRecord, lBytes);
            lOffset += lRecord;
        }
    }
    return WithRightChecksum(aBackup);
}

/// Restores the backup into a user without results, so that one input gives the same run every time.
void Restore(const QByteArray& aBackup)
{
    QFile::remove(LoginUser()->ResultsFileName());
    bool lDoUploadToCloud = false;
    LoginUser()->ImportAllFromFile(WriteScratchFile("Backup.dat", aBackup), lDoUploadToCloud);
}

} // namespace

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareUsers();
    // The input as it came, and once more with every record sealed when that changed it.
    const QByteArray lPlain = fuzz::WithRightChecksum(fuzz::Bytes(aData, aSize));
    fuzz::Restore(lPlain);
    if (const QByteArray lSealed = fuzz::WithRightRecordChecksums(lPlain); lSealed != lPlain)
        fuzz::Restore(lSealed);
    return velkora::fuzz::Finish();
}
