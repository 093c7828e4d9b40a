#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace velkora {

enum class tXMLEncryption : std::uint8_t { xePlainText, xeEncryptedAES };
using enum tXMLEncryption;

using tXmlDocument = std::unique_ptr<pugi::xml_document>;
/// A handle into a document. A missing node is a null one that reads as empty.
using tXmlNode = pugi::xml_node;

/// Makes, reads and writes all XML documents, so that they share their options. Text that is only white space is kept
/// when it is all that its element holds. No external entity is ever loaded.
struct tXmlDoc {
    static tXmlDocument CreateXMLDoc();
    static tXmlDocument CreateXMLDoc(const QString& aRootName);
    /// Reads a data file; with `xeEncryptedAES` it may be enciphered or plain. Null after a failure, which is reported.
    static tXmlDocument CreateXMLDoc(const QByteArray& aBytes, tXMLEncryption aEncryption);
    /// Reads a document from elsewhere, in whatever Unicode or Latin-1 encoding it has. Throws when it is malformed.
    static tXmlDocument Parse(const QByteArray& aBytes);

    /// Indented UTF-8 with a declaration.
    static QByteArray ToBytes(const pugi::xml_document& aDocument, tXMLEncryption aEncryption = xePlainText);

    /// Reads a plain data file. Null for one that is missing, that has another root, or that is damaged, which is
    /// reported.
    static tXmlDocument LoadFromFile(const QString& aPath, const QString& aRootName);
    /// Plain and in one step. A failure is shown to the user.
    static bool SaveToFile(const pugi::xml_document& aDocument, const QString& aPath);

    /// False for a text with a character beyond U+FFFF.
    static bool IsValidXMLtext(const QString& aText);
};

/// What the nodes lack: `QString` in and out.
namespace xml {

QString Name(tXmlNode aNode);
QString Text(tXmlNode aNode);
QString Attribute(tXmlNode aNode, const char* aName, const QString& aDefault = {});
/// The children that are elements.
std::vector<tXmlNode> Elements(tXmlNode aParent);

// These leave out the control characters that XML cannot hold.
tXmlNode AddChild(tXmlNode aParent, const char* aName, const QString& aText = {});
void SetText(tXmlNode aNode, const QString& aText);
void SetAttribute(tXmlNode aNode, const char* aName, const QString& aValue);

} // namespace xml
} // namespace velkora
