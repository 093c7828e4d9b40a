#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <span>
#include <type_traits>

namespace velkora {

/// An open, seekable device: a `tMemoryStream` or a file.
using tStream = QIODevice;

/// A stream in memory, open for reading and writing and positioned at its start. `data()` gives its bytes.
class tMemoryStream : public QBuffer {
public:
    explicit tMemoryStream(const QByteArray& aBytes = {});

    /// Refuses a position outside the data, where a plain buffer would grow to whatever size a damaged file names.
    bool seek(qint64 aPosition) override;
    void Clear();
};

// Readers answer false at the end of the stream, and then leave their output alone unless they say otherwise.
// Writers answer the number of bytes written. Everything is little-endian, without padding.

/// The number of bytes after the position.
std::int64_t OSStreamRemaining(const tStream& aStream);
/// Moves forward. False, without moving, when the count is negative or leads past the end.
bool OSStreamSkip(tStream& aStream, std::int64_t aCount);
/// Safe with a count that was read: one that is negative or too large reads and allocates nothing.
bool OSStreamReadBytes(tStream& aStream, std::int64_t aCount, QByteArray& aBytes);
int OSStreamWriteBytes(tStream& aStream, QByteArrayView aBytes);
/// The whole stream from its start. The position is kept.
QByteArray OSStreamContents(tStream& aStream);

/// What is stored in as many bytes as its type has. Reading does not check the range of an enumeration.
template <class T>
concept StreamValue = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// Reads a value and answers the number of bytes that were there.
template <StreamValue T>
int OSStreamReadCount(tStream& aStream, T& aValue)
{
    char lBytes[sizeof(T)];
    const auto lCount = aStream.read(lBytes, sizeof lBytes);
    if (lCount != sizeof lBytes)
        return lCount > 0 ? static_cast<int>(lCount) : 0;
    if constexpr (std::is_same_v<T, bool>)
        aValue = lBytes[0] != 0;
    else
        qFromLittleEndian<T>(lBytes, 1, &aValue);
    return sizeof lBytes;
}

/// Reads the values in turn: `OSStreamRead(aStream, lTone, lLength)`.
template <StreamValue... T>
bool OSStreamRead(tStream& aStream, T&... aValues)
{
    return ((OSStreamReadCount(aStream, aValues) == sizeof(T)) && ...);
}

/// Reads a value that is stored in another type: `OSStreamReadAs<std::uint16_t>(aStream, lCount)`.
template <StreamValue tStored, StreamValue T>
bool OSStreamReadAs(tStream& aStream, T& aValue)
{
    tStored lStored{};
    if (!OSStreamRead(aStream, lStored))
        return false;
    aValue = static_cast<T>(lStored);
    return true;
}

/// Writes a value in the given type: `OSStreamWriteAs<std::uint16_t>(aStream, lNotes.size())`.
template <StreamValue tStored, StreamValue T>
int OSStreamWriteAs(tStream& aStream, T aValue)
{
    const auto lStored = static_cast<tStored>(aValue);
    char lBytes[sizeof(tStored)];
    qToLittleEndian<tStored>(&lStored, 1, lBytes);
    return OSStreamWriteBytes(aStream, QByteArrayView(lBytes, sizeof lBytes));
}

/// Writes the values in turn, each in the width of its type.
template <StreamValue... T>
int OSStreamWrite(tStream& aStream, T... aValues)
{
    int lCount = 0;
    ((lCount += OSStreamWriteAs<T>(aStream, aValues)), ...);
    return lCount;
}

/// Three bytes, without a sign.
bool OSStreamReadInt24(tStream& aStream, int& aValue);
int OSStreamWriteInt24(tStream& aStream, int aValue);

/// A 16-bit byte count and that much UTF-8. The text is empty after a short read; invalid UTF-8 throws.
bool OSStreamReadUTF8String(tStream& aStream, QString& aText);
/// The same, answering the number of bytes consumed: 0 when not even the count was there.
int OSStreamReadUTF8StringSize(tStream& aStream, QString& aText);
/// A text that the count cannot describe is cut after the last whole character that fits.
int OSStreamWriteUTF8String(tStream& aStream, const QString& aText);
/// Passes over a 16-bit count and that many bytes.
bool OSStreamSkipBlock16(tStream& aStream);

/// The id of a chunk, whose characters stand in the file in this order.
constexpr std::uint32_t ChunkID(const char (&aName)[5])
{
    const auto lByte = [&](int aIndex) { return std::uint32_t{static_cast<std::uint8_t>(aName[aIndex])}; };
    return lByte(0) | lByte(1) << 8 | lByte(2) << 16 | lByte(3) << 24;
}

inline constexpr int cChunkHeaderSize = 8;

/// The header of a chunk. The size, which counts the content alone, is 0 after a failure and is not checked.
bool OSStreamReadIDAndSize(tStream& aStream, std::uint32_t& aID, std::uint32_t& aSize);
/// Writes a placeholder for a size and remembers where.
int OSStreamBeginSizeField(tStream& aStream, std::int64_t& aPosition);
/// Fills the placeholder, and returns to where the stream stood.
bool OSStreamEndSizeField(tStream& aStream, std::int64_t aPosition, std::uint32_t aSize);

/// Writes a 4-byte size, followed by whatever the function writes.
template <class tWriter>
int OSStreamWriteSized(tStream& aStream, tWriter&& aWriteContent)
{
    std::int64_t lSizePosition = 0;
    const int lFieldSize = OSStreamBeginSizeField(aStream, lSizePosition);
    aWriteContent();
    const auto lSize = static_cast<int>(aStream.pos() - lSizePosition) - lFieldSize;
    OSStreamEndSizeField(aStream, lSizePosition, lSize);
    return lFieldSize + lSize;
}

/// Writes a chunk whose content is whatever the function writes.
template <class tWriter>
int OSStreamWriteChunk(tStream& aStream, std::uint32_t aID, tWriter&& aWriteContent)
{
    const int lIdSize = OSStreamWrite(aStream, aID);
    return lIdSize + OSStreamWriteSized(aStream, aWriteContent);
}

/// Throws for bytes that are not valid UTF-8.
QString DecodeUTF8(QByteArrayView aBytes);

/// Fills a text field of fixed size with as many whole characters as fit, then zeros. Answers the bytes used.
int StringToUTF8FixedArray(const QString& aText, std::span<char> aField);
/// The text before the field's first zero. Invalid UTF-8 is logged with the caller's name and gives "error".
QString OSUTF8FixedArrayToString(std::span<const char> aField, const QString& aCaller);
/// The quiet form: false for invalid UTF-8.
bool TryUTF8FixedArrayToString(std::span<const char> aField, QString& aText);

} // namespace velkora
