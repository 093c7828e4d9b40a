#include "courses/files/CourseFormat.h"

#include "foundation/cipher/Aes.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/streams/Checksums.h"

#include <QFile>

namespace velkora {
namespace {

using enum tLessonVersion;

constexpr QByteArrayView cMagic = "VKCS";
constexpr std::uint32_t cEndChunkID = ChunkID("END ");

tAESHandler CourseCipher()
{
    tAESHandler lCipher;
    lCipher.SetKeyFromString(gProductSettings.CourseFileKey());
    return lCipher;
}

QByteArray ReadBytes(tStream& aStream, std::int64_t aCount)
{
    QByteArray lBytes;
    if (!OSStreamReadBytes(aStream, aCount, lBytes))
        Raise("The data ends too early");
    return lBytes;
}

std::unique_ptr<QFile> OpenCourseFile(const QString& aPath)
{
    std::unique_ptr<QFile> lFile = tSharedFiles::OpenForRead(aPath);
    if (!lFile)
        Raise("The file cannot be opened");
    return lFile;
}

/// The bytes of a wrapped course, which is read whole, but never when it is larger than a wrap can be.
QByteArray UnwrapWholeFile(QFile& aFile)
{
    tSharedFiles::RequireAtMost(aFile, tAESHandler::cLargestWrapSize);
    const std::optional<QByteArray> lBytes = tSharedFiles::ReadAtMost(aFile, tAESHandler::cLargestWrapSize);
    if (!lBytes)
        Raise("The file grew beyond the size of a course while it was read");
    return UnwrapCourseFile(*lBytes);
}

} // namespace

tCourseFileReader tCourseFileReader::Open(const QString& aPath)
{
    std::unique_ptr<QFile> lFile = OpenCourseFile(aPath);
    // A plain course is read chunk by chunk, and no chunk can claim more than the file holds.
    if (lFile->peek(cMagic.size()) == cMagic)
        return tCourseFileReader(std::move(lFile));
    return tCourseFileReader(std::make_unique<tMemoryStream>(UnwrapWholeFile(*lFile)));
}

QByteArray ReadPlainCourseFile(const QString& aPath)
{
    std::unique_ptr<QFile> lFile = OpenCourseFile(aPath);
    return lFile->peek(cMagic.size()) == cMagic ? lFile->readAll() : UnwrapWholeFile(*lFile);
}

tCourseFileReader::tCourseFileReader(std::unique_ptr<tStream> aPlainFile)
    : fFile(std::move(aPlainFile))
{
    if (fFile->read(cMagic.size()) != cMagic)
        Raise("The file is no course");
    fVersion = std::min(ReadField<tLessonVersion>(*fFile), lvFuture);
    if (IsAnyOf(fVersion, lvNotSet, lv63))
        Raise("No course has the lesson version %s", cLessonVersionNames.Name(fVersion));
}

QByteArray tCourseFileReader::ReadHeader()
{
    const auto lChunk = ReadChunk();
    if (!lChunk || lChunk->ID != cCourseHeaderChunkID)
        Raise("The course has no header");
    return lChunk->Content;
}

std::optional<tCourseChunk> tCourseFileReader::ReadChunk()
{
    if (fVersion == lvFuture)
        Raise("The course is of a newer version");
    const std::uint32_t lHeaderChecksum = Crc32(fFile->peek(cChunkHeaderSize));
    tCourseChunk lChunk{.ID = ReadField<std::uint32_t>(*fFile)};
    lChunk.Content = ReadBytes(*fFile, ReadField<std::uint32_t>(*fFile));
    if (ReadField<std::uint32_t>(*fFile) != Crc32(lChunk.Content, lHeaderChecksum))
        Raise("A checksum is wrong");
    if (lChunk.ID == cEndChunkID)
        return std::nullopt;
    return lChunk;
}

tCourseFileWriter::tCourseFileWriter(tLessonVersion aVersion)
{
    OSStreamWriteBytes(fFile, cMagic);
    OSStreamWrite(fFile, aVersion);
}

void tCourseFileWriter::AddChunk(std::uint32_t aID, const tWrite& aWriteContent)
{
    AddWholeChunk([&](tStream& aStream) { OSStreamWriteChunk(aStream, aID, [&] { aWriteContent(aStream); }); });
}

void tCourseFileWriter::AddWholeChunk(const tWrite& aWriteChunk)
{
    tMemoryStream lChunk;
    aWriteChunk(lChunk);
    OSStreamWriteBytes(fFile, lChunk.data());
    OSStreamWrite(fFile, Crc32(lChunk.data()));
}

QByteArray tCourseFileWriter::Finish()
{
    AddChunk(cEndChunkID, [](tStream&) {});
    return fFile.data();
}

QByteArray WrapCourseFile(const QByteArray& aPlain)
{
    return CourseCipher().EncodeAES(aPlain);
}

QByteArray UnwrapCourseFile(const QByteArray& aBytes)
{
    const QByteArray lPlain = aBytes.startsWith(cMagic) ? aBytes : CourseCipher().DecodeAES(aBytes).value_or("");
    if (!lPlain.startsWith(cMagic))
        Raise("The file is no course");
    return lPlain;
}

int ReadNumberField(tStream& aStream, int aMin, int aMax)
{
    const int lValue = ReadField<std::int16_t>(aStream);
    if (!InRange(lValue, aMin, aMax))
        Raise("Value %d is out of range", lValue);
    return lValue;
}

void WriteNumberField(tStream& aStream, int aValue)
{
    OSStreamWriteAs<std::int16_t>(aStream, aValue);
}

QString ReadTextField(tStream& aStream)
{
    return DecodeUTF8(ReadBytes(aStream, ReadField<std::uint32_t>(aStream)));
}

void WriteTextField(tStream& aStream, const QString& aText)
{
    OSStreamWriteSized(aStream, [&] { OSStreamWriteBytes(aStream, aText.toUtf8()); });
}

} // namespace velkora
