/*
 * Turns a plain or zipped score file into a parsed and checked XML document, in two steps. The
 * reading step yields raw bytes, and empty bytes stand for a file that cannot be opened or an
 * archive that names no score. The parsing step rejects those empty bytes as invalid XML, so a
 * caller may hand them on untested. It then checks syntax, root element and XML version, in that
 * order.
 */
#include "library/musicxml/ScoreFile.h"

#include "foundation/core/Format.h"
#include "foundation/files/Files.h"
#include "foundation/files/ZipReader.h"
#include "library/musicxml/ImportReport.h"
#include "library/musicxml/Nodes.h"

#include <QFile>

namespace velkora::musicxml {
namespace {

/// A container that is not XML leaves the archive as unreadable as an entry that cannot be inflated.
tXmlDocument ReadContainer(const tZipReader& aArchive, qint64 aLimit)
{
    const QString cName = "META-INF/container.xml";
    const QByteArray lBytes = aArchive.Read(cName, aLimit);
    // Errors of Read itself pass by this block unchanged; a failed parse is turned into the
    // archive's own error type.
    try {
        return tXmlDoc::Parse(lBytes);
    } catch (const tException& aError) {
        throw tZipError(cName + ": " + ExceptionMessage(aError));
    }
}

QByteArray ReadRootFile(const tZipReader& aArchive, qint64 aLimit)
{
    const tXmlDocument lContainer = ReadContainer(aArchive, aLimit);
    // In pugixml a missing child gives a null node, whose children and attributes are null too, so
    // a container without these elements ends in the empty result below. Of several rootfile
    // elements the first counts.
    const tXmlNode lRootFile = lContainer->child("container").child("rootfiles").child("rootfile");
    return lRootFile.attribute("full-path") ? aArchive.Read(xml::Attribute(lRootFile, "full-path"), aLimit)
                                            : QByteArray();
}

/// This is the version in the XML declaration. The score's own is 4.0 in most files of today, and is not looked at.
bool CheckVersion(const pugi::xml_document& aDocument)
{
    constexpr int cFirstUnknownMajor = 4;
    const tXmlNode lFirst = aDocument.first_child();
    const QByteArray lVersion = lFirst.type() == pugi::node_declaration ? lFirst.attribute("version").value() : "";
    if (lVersion.isEmpty())
        return true;

    const QByteArrayList lNumbers = lVersion.split('.');
    const std::optional<int> lMajor = ToInteger(lNumbers.value(0).toStdString());
    // The minor number must be readable, but its value does not matter: "1.0" passes, and "4.0"
    // fails because 4 is not below 4.
    return lMajor && *lMajor < cFirstUnknownMajor && ToInteger(lNumbers.value(1).toStdString());
}

} // namespace

bool IsArchive(const QString& aFileName)
{
    return aFileName.endsWith(".mxl", Qt::CaseInsensitive);
}

QByteArray ReadScoreFile(const QString& aFileName, qint64 aLimit)
{
    if (IsArchive(aFileName))
        return ReadRootFile(tZipReader(aFileName), aLimit);
    QFile lFile(aFileName);
    if (!lFile.open(QIODevice::ReadOnly))
        return {};
    const auto lRejectSize = [&](qint64 aSize) {
        if (aSize > aLimit)
            Raise("%s: The file is too large", OSExtractFileName(aFileName));
    };
    lRejectSize(lFile.size());
    // Also a file without a size, as a pipe, is read no further than the limit.
    constexpr qint64 cBlockSize = 1 << 20;
    QByteArray lBytes;
    lBytes.reserve(lFile.size());
    for (QByteArray lBlock; !(lBlock = lFile.read(cBlockSize)).isEmpty();) {
        // The new block is counted before it is appended, so lBytes never grows past the limit.
        lRejectSize(lBytes.size() + lBlock.size());
        lBytes += lBlock;
    }
    return lBytes;
}

tXmlDocument ParseScoreDocument(const QByteArray& aBytes, tImportReport& aReport)
{
    if (aBytes.isEmpty())
        aReport.RejectDocument(xiRejectInvalidXML);

    tXmlDocument lDocument = tXmlDoc::CreateXMLDoc();
    // Without parse_declaration pugixml drops the declaration from the tree, and CheckVersion
    // would find no version and accept the document.
    const pugi::xml_parse_result lResult =
        lDocument->load_buffer(aBytes.data(), aBytes.size(), pugi::parse_default | pugi::parse_declaration);
    if (!lResult)
        aReport.RejectDocument(xiRejectInvalidXML, OSFormat("%s at byte %d", lResult.description(), lResult.offset));
    if (!IsNamed(lDocument->document_element(), "score-partwise"))
        aReport.RejectDocument(xiRejectNotPartwise);
    if (!CheckVersion(*lDocument))
        aReport.RejectDocument(xiRejectMusicXMLVersion);
    return lDocument;
}

} // namespace velkora::musicxml
