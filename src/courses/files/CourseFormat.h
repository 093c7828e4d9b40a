#pragma once

#include "foundation/core/Enums.h"
#include "foundation/core/Exception.h"
#include "foundation/streams/Stream.h"
#include "foundation/types/Versions.h"

#include <functional>

namespace velkora {

// A course file is "VKCS", one byte for the lesson version, and chunks. Behind each chunk stands the CRC-32 of all its
// bytes. The header comes first, and an empty chunk marks the end, so that a file that was cut short anywhere is
// known for it.

inline constexpr std::uint32_t cCourseHeaderChunkID = ChunkID("HEAD");
inline constexpr std::uint32_t cCourseModulesChunkID = ChunkID("MODS");
inline constexpr std::uint32_t cCourseAssetsChunkID = ChunkID("ASST");

struct tCourseChunk {
    std::uint32_t ID = 0;
    QByteArray Content;
};

/// Hands out the chunks of a course file one by one. Files come from strangers: whatever is wrong with one throws.
class tCourseFileReader {
public:
    /// Also reads a file that the cloud cache has wrapped.
    static tCourseFileReader Open(const QString& aPath);
    explicit tCourseFileReader(std::unique_ptr<tStream> aPlainFile);

    /// The chunks of a file of `lvFuture` cannot be read.
    tLessonVersion Version() const { return fVersion; }
    /// The content of the first chunk.
    QByteArray ReadHeader();
    /// Nothing at the end.
    std::optional<tCourseChunk> ReadChunk();

private:
    std::unique_ptr<tStream> fFile;
    tLessonVersion fVersion = tLessonVersion::lvNotSet;
};

class tCourseFileWriter {
public:
    using tWrite = std::function<void(tStream&)>;

    explicit tCourseFileWriter(tLessonVersion aVersion);

    void AddChunk(std::uint32_t aID, const tWrite& aWriteContent);
    /// For a writer that puts the id and the size before its content itself.
    void AddWholeChunk(const tWrite& aWriteChunk);
    QByteArray Finish();

private:
    tMemoryStream fFile;
};

/// The form in which the cloud cache keeps the courses of the authoring accounts.
QByteArray WrapCourseFile(const QByteArray& aPlain);
/// A plain file stays as it is. Throws for bytes that are neither.
QByteArray UnwrapCourseFile(const QByteArray& aBytes);
/// The plain bytes of a course file, plain or wrapped. Throws, in words, for a wrapped file larger than any wrap.
QByteArray ReadPlainCourseFile(const QString& aPath);

// The fields of the chunks. The readers throw for one that is cut short or out of range.

template <StreamValue T>
T ReadField(tStream& aStream)
{
    T lValue{};
    if (!OSStreamRead(aStream, lValue))
        Raise("The data ends too early");
    return lValue;
}

template <class tEnum>
tEnum ReadEnumField(tStream& aStream, tEnum aLast)
{
    const auto lValue = ReadField<tEnum>(aStream);
    if (lValue > aLast)
        Raise("Value %d is out of range", lValue);
    return lValue;
}

/// Sixteen bits with a sign.
int ReadNumberField(tStream& aStream, int aMin, int aMax);
void WriteNumberField(tStream& aStream, int aValue);
/// UTF-8 behind a 32-bit size, for a description can be long.
QString ReadTextField(tStream& aStream);
void WriteTextField(tStream& aStream, const QString& aText);

} // namespace velkora
