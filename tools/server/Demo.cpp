#include "server/Demo.h"

#include "foundation/files/Files.h"
#include "server/Site.h"

#include <QFileInfo>

#include <zip.h>

namespace velkora::server {

std::optional<tSampleCourse> DemoCourse()
{
    return std::nullopt;
}

void OfferSystemSoundBank(const QString& aSiteFolder)
{
    constexpr char cSystemBank[] = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    const QString lZipPath = aSiteFolder + cSoundBankPath;
    if (!OSFileExists(cSystemBank) || !OSForceDirectoriesAll(QFileInfo(lZipPath).path()))
        return;

    zip_t* lZip = zip_open(QFile::encodeName(lZipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!lZip)
        Raise("Cannot write %s", lZipPath);
    const zip_int64_t lEntry =
        zip_file_add(lZip, "play_FluidR3 GM Velkora.sf2", zip_source_file(lZip, cSystemBank, 0, 0), 0);
    // Samples hardly compress, and trying takes many seconds.
    if (lEntry < 0 || zip_set_file_compression(lZip, lEntry, ZIP_CM_STORE, 0) != 0 || zip_close(lZip) != 0) {
        zip_discard(lZip);
        Raise("Cannot write %s", lZipPath);
    }
}

} // namespace velkora::server
