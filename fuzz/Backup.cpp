// A backup of a user's document and results, which the user restores from wherever it was kept.

#include "Rig.h"
#include "World.h"

#include "foundation/streams/Checksums.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"
#include "users/results/ResultFile.h"

#include <QFile>
#include <QtEndian>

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

/// Mends the checksum at the end, as anyone who makes a backup can, so that the mutations reach what it covers.
QByteArray WithRightChecksum(QByteArray aBackup)
{
    constexpr qsizetype cChecksum = 4;
    if (aBackup.size() >= cChecksum)
        qToLittleEndian(Crc32(QByteArrayView(aBackup).chopped(cChecksum)), aBackup.data() + aBackup.size() - cChecksum);
    return aBackup;
}

} // namespace

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareUsers();
    // Each input starts from a user without results, so that one input gives the same run every time.
    QFile::remove(LoginUser()->ResultsFileName());
    bool lDoUploadToCloud = false;
    LoginUser()->ImportAllFromFile(
        fuzz::WriteScratchFile("Backup.dat", fuzz::WithRightChecksum(fuzz::Bytes(aData, aSize))), lDoUploadToCloud);
    return velkora::fuzz::Finish();
}
