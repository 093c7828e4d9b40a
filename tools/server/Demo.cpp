#include "server/Demo.h"

#include "courses/model/Course.h"
#include "foundation/files/Files.h"
#include "foundation/settings/ProductSettings.h"
#include "server/Site.h"
#include "setup/tones/ToneLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <zip.h>

namespace velkora::server {

std::optional<tSampleCourse> DemoCourse()
{
    constexpr char cFileName[] = "FirstSteps.tut";
    const QString lResources = QCoreApplication::applicationDirPath() + "/../share/velkora/";
    const QString lSource = lResources + "Courses/English_US/" + cFileName;
    if (!OSFileExists(lSource))
        return std::nullopt;
    // The shipped settings hold the key of the course files.
    gProductSettings.Load(lResources, lResources);

    // The course lends its tone definitions to the library while it is read.
    gToneLibrary = std::make_unique<tToneLibrary>();
    const auto lDropLibrary = qScopeGuard([] { gToneLibrary.reset(); });
    tCourse lCourse;
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    const QTemporaryDir lFolder;
    const QString lCopy = lFolder.filePath(cFileName);
    // Saved under another path, the course takes an id of its own, so that the students' results stay apart from
    // those of the built-in one.
    if (!lFolder.isValid() || !lCourse.LoadFromFile(lSource, lVersion) || !lCourse.SaveToFile(lCopy))
        return std::nullopt;
    QFile lFile(lCopy);
    if (!lFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    return tSampleCourse{lCourse.GetUniqueId(), lCourse.Header().GetTitle(), cFileName, lFile.readAll()};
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
