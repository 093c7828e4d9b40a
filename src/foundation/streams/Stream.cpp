/*
 * Reads and writes little-endian values, counted texts, size fields and fixed text fields on
 * seekable devices. OSStreamReadBytes and OSStreamSkip compare a count with what remains before
 * they read or move. Decoding goes through TryDecodeUTF8, whose callers decide whether invalid
 * bytes throw, fail quietly or are logged, and both text writers cut through EncodeUTF8Within. A
 * size field takes two steps, a zero first and the true size once the content is written, so the
 * position from the first step must be kept for the second.
 */
#include "foundation/streams/Stream.h"

#include "foundation/core/Exception.h"
#include "foundation/messages/Messages.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <optional>

namespace velkora {

namespace {

using tTextLength = std::uint16_t;

constexpr int cInt24Size = 3;
constexpr auto cInvalidUtf8 = "The text is not valid UTF-8";

std::optional<QString> TryDecodeUTF8(QByteArrayView aBytes)
{
    // Stateless makes a character cut off at the end an error instead of something to finish
    // later. The other flag keeps a leading byte order mark in the text.
    QStringDecoder lDecoder(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The decoder works only when its result is turned into a QString. With auto here, hasError
    // would be asked before anything was decoded.
    const QString lText = lDecoder(aBytes);
    return lDecoder.hasError() ? std::nullopt : std::optional(lText);
}

/// The UTF-8 form of as many whole characters as fit.
QByteArray EncodeUTF8Within(const QString& aText, qsizetype aSize)
{
    const auto lContinuesCharacter = [](char aByte) { return (aByte & 0xC0) == 0x80; };
    QByteArray lBytes = aText.toUtf8();
    if (lBytes.size() > aSize) {
        // The byte at aSize is the first to be cut off. While it continues a character, the cut
        // moves back to that character's first byte: 61 C3 A9 with a size of 2 would be cut before
        // A9, so the cut moves to C3 and leaves 61.
        while (aSize > 0 && lContinuesCharacter(lBytes.at(aSize)))
            --aSize;
        lBytes.truncate(aSize);
    }
    return lBytes;
}

struct tTextRead {
    int Consumed = 0;
    bool IsComplete = false;
};

// Serves both text readers: one wants the completeness, the other the byte count. A count of 5
// with only 3 bytes behind it gives 5 consumed, 2 of them for the count, and an incomplete, empty
// text. Invalid UTF-8 throws after the stream has moved past it.
tTextRead ReadText(tStream& aStream, QString& aText)
{
    aText.clear();
    tTextLength lLength = 0;
    if (!OSStreamRead(aStream, lLength))
        return {};
    const QByteArray lBytes = aStream.read(lLength);
    const bool lIsComplete = lBytes.size() == lLength;
    if (lIsComplete)
        aText = DecodeUTF8(lBytes);
    return {static_cast<int>(sizeof lLength + lBytes.size()), lIsComplete};
}

} // namespace

tMemoryStream::tMemoryStream(const QByteArray& aBytes)
{
    // Must come before opening, as an open QBuffer does not accept new data.
    setData(aBytes);
    QBuffer::open(ReadWrite);
}

bool tMemoryStream::seek(qint64 aPosition)
{
    return aPosition >= 0 && aPosition <= size() && QBuffer::seek(aPosition);
}

void tMemoryStream::Clear()
{
    // Goes first, or the position could lie beyond the emptied data.
    seek(0);
    buffer().clear();
}

std::int64_t OSStreamRemaining(const tStream& aStream)
{
    return std::max<std::int64_t>(aStream.size() - aStream.pos(), 0);
}

bool OSStreamSkip(tStream& aStream, std::int64_t aCount)
{
    // Compared with the remainder before adding, so a huge count cannot overflow the position.
    return aCount >= 0 && aCount <= OSStreamRemaining(aStream) && aStream.seek(aStream.pos() + aCount);
}

bool OSStreamReadBytes(tStream& aStream, std::int64_t aCount, QByteArray& aBytes)
{
    if (aCount < 0 || aCount > OSStreamRemaining(aStream))
        return false;
    // A device may deliver less than its size promised, so the bytes reach aBytes only once they
    // are complete.
    QByteArray lBytes = aStream.read(aCount);
    if (lBytes.size() != aCount)
        return false;
    aBytes = std::move(lBytes);
    return true;
}

int OSStreamWriteBytes(tStream& aStream, QByteArrayView aBytes)
{
    // A failed write answers -1, which becomes 0 so that callers can add up the counts.
    return aBytes.isEmpty() ? 0 : std::max(static_cast<int>(aStream.write(aBytes.data(), aBytes.size())), 0);
}

QByteArray OSStreamContents(tStream& aStream)
{
    const auto lPosition = aStream.pos();
    aStream.seek(0);
    QByteArray lBytes = aStream.readAll();
    aStream.seek(lPosition);
    return lBytes;
}

bool OSStreamReadInt24(tStream& aStream, int& aValue)
{
    // The fourth byte stays zero, which keeps the value from 0 to 16777215: the bytes 01 02 03
    // give 197121, and FF FF FF is not -1.
    char lBytes[sizeof(std::int32_t)] = {};
    if (aStream.read(lBytes, cInt24Size) != cInt24Size)
        return false;
    aValue = qFromLittleEndian<std::int32_t>(lBytes);
    return true;
}

int OSStreamWriteInt24(tStream& aStream, int aValue)
{
    char lBytes[sizeof(std::int32_t)];
    // Only the low three bytes go out, so a value beyond 24 bits loses its top byte.
    qToLittleEndian<std::int32_t>(aValue, lBytes);
    return OSStreamWriteBytes(aStream, QByteArrayView(lBytes, cInt24Size));
}

bool OSStreamReadUTF8String(tStream& aStream, QString& aText)
{
    return ReadText(aStream, aText).IsComplete;
}

int OSStreamReadUTF8StringSize(tStream& aStream, QString& aText)
{
    return ReadText(aStream, aText).Consumed;
}

int OSStreamWriteUTF8String(tStream& aStream, const QString& aText)
{
    const QByteArray lBytes = EncodeUTF8Within(aText, std::numeric_limits<tTextLength>::max());
    const int lLengthSize = OSStreamWriteAs<tTextLength>(aStream, lBytes.size());
    return lLengthSize + OSStreamWriteBytes(aStream, lBytes);
}

bool OSStreamSkipBlock16(tStream& aStream)
{
    std::uint16_t lCount = 0;
    return OSStreamRead(aStream, lCount) && OSStreamSkip(aStream, lCount);
}

bool OSStreamReadIDAndSize(tStream& aStream, std::uint32_t& aID, std::uint32_t& aSize)
{
    aSize = 0;
    return OSStreamRead(aStream, aID, aSize);
}

int OSStreamBeginSizeField(tStream& aStream, std::int64_t& aPosition)
{
    aPosition = aStream.pos();
    return OSStreamWriteAs<std::uint32_t>(aStream, 0);
}

bool OSStreamEndSizeField(tStream& aStream, std::int64_t aPosition, std::uint32_t aSize)
{
    const auto lEnd = aStream.pos();
    if (!aStream.seek(aPosition))
        return false;
    // The result is held back until after the next seek, so the stream returns to where it stood
    // even when this write fails.
    const bool lWritten = OSStreamWrite(aStream, aSize) == sizeof aSize;
    return aStream.seek(lEnd) && lWritten;
}

QString DecodeUTF8(QByteArrayView aBytes)
{
    const auto lText = TryDecodeUTF8(aBytes);
    if (!lText)
        Raise(cInvalidUtf8);
    return *lText;
}

int StringToUTF8FixedArray(const QString& aText, std::span<char> aField)
{
    const QByteArray lBytes = EncodeUTF8Within(aText, std::ssize(aField));
    // Zeros start where the copy ended. A text that fills the field exactly has no closing zero,
    // and the search in TryUTF8FixedArrayToString then stops at the field's end.
    std::fill(std::ranges::copy(lBytes, aField.begin()).out, aField.end(), '\0');
    return static_cast<int>(lBytes.size());
}

bool TryUTF8FixedArrayToString(std::span<const char> aField, QString& aText)
{
    const auto lLength = std::ranges::find(aField, '\0') - aField.begin();
    const auto lText = TryDecodeUTF8(QByteArrayView(aField.data(), lLength));
    aText = lText.value_or(QString());
    return lText.has_value();
}

QString OSUTF8FixedArrayToString(std::span<const char> aField, const QString& aCaller)
{
    if (QString lText; TryUTF8FixedArrayToString(aField, lText))
        return lText;

    constexpr int cBytesShown = 8;
    const QString lStart = QByteArray(aField.data(), std::ssize(aField)).left(cBytesShown).toHex(' ').toUpper();
    OSShowMessage(omtExceptionInternal,
                  OSFormat("OSUTF8FixedArrayToStringGeneric: UTF8Array[0..7]:%s Length:%d Caller:%s", lStart,
                           aField.size(), aCaller),
                  cInvalidUtf8);
    return "error";
}

} // namespace velkora
