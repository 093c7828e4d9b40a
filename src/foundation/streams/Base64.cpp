/*
 * Turns bytes, text and streams into Base64 and back, with the byte functions doing the work for
 * the others; `tEncoder` writes numbers in a digit set of its own.
 */
#include "foundation/streams/Base64.h"

#include "foundation/core/Check.h"

namespace velkora {

QString BytesToBase64(const QByteArray& aBytes)
{
    constexpr int cLineLength = 76;
    const QByteArray lEncoded = aBytes.toBase64();
    QByteArrayList lLines;
    // 58 bytes encode to 80 characters, giving lines of 76 and 4 with no line break at the end.
    for (qsizetype lStart = 0; lStart < lEncoded.size(); lStart += cLineLength)
        lLines.append(lEncoded.mid(lStart, cLineLength));
    return QString::fromLatin1(lLines.join("\r\n"));
}

QString StreamToBase64(tStream& aStream)
{
    return BytesToBase64(OSStreamContents(aStream));
}

QString StringToBase64(const QString& aText)
{
    return BytesToBase64(aText.toUtf8());
}

QByteArray Base64ToBytes(const QString& aBase64)
{
    constexpr int cGroupLength = 4;
    // Strict decoding would reject the line breaks that `BytesToBase64` inserts, so white space
    // goes first.
    QByteArray lEncoded = aBase64.simplified().remove(u' ').toUtf8();
    const auto lResult = QByteArray::fromBase64Encoding(lEncoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!Check(lResult, "_WARNINTERNAL_Base64ToBytes: The text is not valid Base64"))
        return {};
    if (lEncoded.size() % cGroupLength == 0)
        return lResult.decoded;

    // An unfinished last group holds no bytes.
    lEncoded.chop(lEncoded.size() % cGroupLength);
    return QByteArray::fromBase64(lEncoded);
}

QString Base64ToString(const QString& aBase64)
{
    return QString::fromUtf8(Base64ToBytes(aBase64));
}

void Base64ToStream(const QString& aBase64, tStream& aStream)
{
    OSStreamWriteBytes(aStream, Base64ToBytes(aBase64));
}

QString tEncoder::Encode64(std::uint64_t aValue)
{
    constexpr std::string_view cDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_";
    QString lText;
    // Prepending puts the highest digit first: 64 gives "10". Zero gives an empty text.
    for (; aValue != 0; aValue /= cDigits.size())
        lText.prepend(QLatin1Char(cDigits[aValue % cDigits.size()]));
    return lText;
}

} // namespace velkora
