/*
 * Turns arrays, lists, paths and streams into a single text each, which reaches the log through
 * `tDebugInfo::Add`. The methods test the group first, although `Add` tests it again, so that a
 * disabled group costs no formatting and leaves a stream unread and where it was. The two dump
 * methods differ only in whether `DumpText` shows characters.
 */
#include "foundation/log/DebugLog.h"

#include "foundation/core/Format.h"
#include "foundation/core/Numbers.h"
#include "foundation/streams/Stream.h"

#include <QPainterPath>

#include <pugixml.hpp>

#include <sstream>

namespace velkora {

namespace {

QByteArray RewoundContents(tStream& aStream)
{
    // The caller may have left the stream anywhere, for instance at its end after writing.
    aStream.seek(0);
    return OSStreamContents(aStream);
}

QString DumpText(const QString& aText, const QByteArray& aBytes, bool aShowCharacters)
{
    constexpr int cBytesPerLine = 30;
    QString lDump;
    for (qsizetype lIndex = 0; lIndex < aBytes.size(); ++lIndex) {
        // This also holds at index 0, so the data begins below the heading; 31 bytes take two
        // lines.
        if (lIndex % cBytesPerLine == 0)
            lDump += u'\n';
        const char lByte = aBytes[lIndex];
        // A shown character has no space after it, but a hexadecimal pair does: "A", "B" and a
        // line feed give "AB0a ". A space lies outside the range and appears as 20.
        if (aShowCharacters && InRange(lByte, '!', '~'))
            lDump += QLatin1Char(lByte);
        else
            lDump += OSFormat("%.2x ", static_cast<std::uint8_t>(lByte));
    }
    return OSFormat("%s, Stream.Size:%d Data:%s", aText, aBytes.size(), lDump);
}

/// What is not XML stays as it is.
QByteArray IndentedXml(QByteArray aXml)
{
    // Works on a copy, so that `aXml` can be returned unchanged if parsing fails. Only CR LF pairs
    // go; a lone line feed stays.
    const QByteArray lUnbroken = QByteArray(aXml).replace("\r\n", "");
    pugi::xml_document lDocument;
    if (!lDocument.load_buffer(lUnbroken.data(), lUnbroken.size()))
        return aXml;
    std::ostringstream lIndented;
    // pugixml skips a declaration when it parses with its defaults, and this flag keeps it from
    // writing one of its own.
    lDocument.save(lIndented, "  ", pugi::format_indent | pugi::format_no_declaration);
    return QByteArray::fromStdString(lIndented.str());
}

} // namespace

void tDebugInfo::AddArrayOfSingle(tDebugGroup aGroup, const QString& aText, std::span<const float> aValues)
{
    if (!IsDebugGroupEnabled(aGroup))
        return;
    QString lLine = aText + u':';
    // Each value brings its separator, the last one too: "Gain" with 1 and 2.5 gives
    // "Gain:1.00;2.50;".
    for (const float lValue : aValues)
        lLine += OSFormat("%.2f;", lValue);
    Add(aGroup, lLine);
}

void tDebugInfo::AddArrayOfInt(tDebugGroup aGroup, const QString& aText, std::span<const int> aValues)
{
    if (!IsDebugGroupEnabled(aGroup))
        return;
    QString lLine = aText + u':';
    for (const int lValue : aValues)
        lLine += OSFormat("%d,", lValue);
    Add(aGroup, lLine);
}

void tDebugInfo::AddStringList(tDebugGroup aGroup, const QString& aText, const QStringList& aLines)
{
    if (!IsDebugGroupEnabled(aGroup))
        return;
    // An empty text still makes one empty heading, so the first line starts on a new row with the
    // same indent as the others.
    const QStringList lHeading(aText.isEmpty() ? aText : aText + u':');
    Add(aGroup, (lHeading + aLines).join("\n  "));
}

void tDebugInfo::AddPathData(tDebugGroup aGroup, const QString& aText, const QPainterPath& aPath)
{
    if (!IsDebugGroupEnabled(aGroup))
        return;
    QString lPoints;
    for (int lIndex = 0; lIndex < aPath.elementCount(); ++lIndex) {
        const QPainterPath::Element lPoint = aPath.elementAt(lIndex);
        // Qt stores a cubic curve as three elements, and all three are shown as "Curve": a move
        // followed by one curve gives Count=4.
        const char* lKind = lPoint.isMoveTo() ? "Move" : lPoint.isLineTo() ? "Line" : "Curve";
        lPoints += OSFormat("%s(%0.1f,%0.1f), ", lKind, lPoint.x, lPoint.y);
    }
    Add(aGroup, OSFormat("%s: Count=%d Data=%s", aText, aPath.elementCount(), lPoints));
}

void tDebugInfo::AddUTF8Stream(tDebugGroup aGroup, const QString& aText, tStream& aStream, bool aTidyXML)
{
    if (!IsDebugGroupEnabled(aGroup))
        return;
    const QByteArray lBytes = RewoundContents(aStream);
    QStringList lLines = QString::fromUtf8(aTidyXML ? IndentedXml(lBytes) : lBytes).remove(u'\r').split(u'\n');
    // A final line feed leaves an empty piece behind it. `split` returns at least one piece, so
    // `last` is valid even for an empty stream, which logs just the heading.
    if (lLines.last().isEmpty())
        lLines.removeLast();
    AddStringList(aGroup, aText, lLines);
}

void tDebugInfo::AddDebugInfoStream(tDebugGroup aGroup, const QString& aText, tStream& aStream)
{
    if (IsDebugGroupEnabled(aGroup))
        Add(aGroup, DumpText(aText, RewoundContents(aStream), false));
}

void tDebugInfo::AddMixedStream(tDebugGroup aGroup, const QString& aText, tStream& aStream)
{
    if (IsDebugGroupEnabled(aGroup))
        Add(aGroup, DumpText(aText, RewoundContents(aStream), true));
}

} // namespace velkora
