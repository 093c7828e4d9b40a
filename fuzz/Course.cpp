// A course file, from the program's own courses, a teacher or the cloud.

#include "Rig.h"
#include "World.h"

#include "courses/model/Course.h"
#include "foundation/files/Files.h"
#include "foundation/streams/Checksums.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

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

namespace {

/// Mends the checksum behind each chunk, as anyone who makes a file can, so that the mutations reach the readers of
/// the chunks. The name, one byte of version, then chunks of an id, a size, the content and the checksum.
QByteArray WithRightChecksums(QByteArray aFile)
{
    constexpr qsizetype cFirstChunk = 5;
    constexpr qsizetype cHeader = 8;
    constexpr qsizetype cChecksum = 4;
    for (qsizetype lChunk = cFirstChunk; lChunk + cHeader <= aFile.size();) {
        const auto lSize = static_cast<qsizetype>(qFromLittleEndian<std::uint32_t>(aFile.constData() + lChunk + 4));
        if (lSize > aFile.size() - lChunk - cHeader - cChecksum)
            break;
        const qsizetype lChecksumAt = lChunk + cHeader + lSize;
        qToLittleEndian(Crc32(QByteArrayView(aFile).sliced(lChunk, cHeader + lSize)), aFile.data() + lChecksumAt);
        lChunk = lChecksumAt + cChecksum;
    }
    return aFile;
}

} // namespace

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareUsers();
    tCourse lCourse;
    tLessonVersion lVersion = tLessonVersion::lvNotSet;
    lCourse.LoadFromFile(fuzz::WriteScratchFile("Course.tut", fuzz::WithRightChecksums(fuzz::Bytes(aData, aSize))),
                         lVersion);
    return velkora::fuzz::Finish();
}
