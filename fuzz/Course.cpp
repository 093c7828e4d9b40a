// A course file, from the program's own courses, a teacher or the cloud.

#include "Rig.h"
#include "World.h"

#include "courses/model/Course.h"
#include "foundation/files/Files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    PrepareUsers();
    const QString lEmptyPath = ScratchFolder() + "/Empty.tut";
    tCourse lEmpty;
    lEmpty.Header().InitNewCourse("A. Teacher");
    if (!lEmpty.SaveToFile(lEmptyPath))
        std::abort();
    // The built-in courses, as the build compiled them.
    QStringList lPaths = {lEmptyPath};
    const QString lBuilt = QCoreApplication::applicationDirPath() + "/../share/velkora/Courses/English_US/";
    for (const QString& lFile : OSFindFiles(lBuilt, "*.tut"))
        lPaths << lFile;
    for (const QString& lPath : lPaths) {
        QFile lFile(lPath);
        if (lFile.open(QIODevice::ReadOnly))
            WriteSeed(aFolder, QFileInfo(lPath).fileName(), lFile.readAll());
    }
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareUsers();
    tCourse lCourse;
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    lCourse.LoadFromFile(fuzz::WriteScratchFile("Course.tut", fuzz::Bytes(aData, aSize)), lVersion);
    return velkora::fuzz::Finish();
}
