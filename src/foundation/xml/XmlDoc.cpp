/*
 * Wraps pugixml for reading and writing documents. All input ends up in `Parse`, which throws;
 * data files pass through `ReadDataFile` first, under a guard that turns the exception into a null
 * document. All output is made by `ToBytes`. The functions in `xml` convert between `QString` and
 * the UTF-8 of the nodes, and filter what they write.
 */
#include "foundation/xml/XmlDoc.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/SharedFiles.h"

namespace velkora {
namespace {

constexpr auto cEncryptionNames = EnumNames<tXMLEncryption>("PlainText", "EncryptedAES");

// Appends, because pugixml may deliver a document in several pieces.
struct tByteWriter : pugi::xml_writer {
    void write(const void* aData, std::size_t aSize) override
    {
        Bytes.append(static_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    }

    QByteArray Bytes;
};

// The bytes decide before the request does: plain data is read as it is even if encryption was
// asked for. Encrypted data with a request for plain text is left undeciphered, fails the check
// and gives null. A failed decryption leaves an empty array, in which the parser finds no root
// element.
tXmlDocument ReadDataFile(const QByteArray& aBytes, tXMLEncryption aRequested)
{
    const tXMLEncryption lFound = tSharedFiles::IsEncrypted(aBytes) ? aRequested : xePlainText;
    const QByteArray lPlain = lFound == xePlainText ? aBytes : tSharedFiles::Decrypt(aBytes).value_or(QByteArray());
    if (!Check(!tSharedFiles::IsEncrypted(lPlain),
               "_WARNINTERNAL_tXmlDoc.CreateXMLDoc: Error reading XML data Encrypted:%s (%s)",
               cEncryptionNames.Name(lFound), cEncryptionNames.Name(aRequested)))
        return nullptr;
    return tXmlDoc::Parse(lPlain);
}

QByteArray StorableUtf8(QString aText)
{
    aText.removeIf([](QChar aChar) { return aChar < ' ' && aChar != '\t' && aChar != '\n' && aChar != '\r'; });
    return aText.toUtf8();
}

} // namespace

tXmlDocument tXmlDoc::CreateXMLDoc()
{
    return std::make_unique<pugi::xml_document>();
}

tXmlDocument tXmlDoc::CreateXMLDoc(const QString& aRootName)
{
    tXmlDocument lDocument = CreateXMLDoc();
    lDocument->append_child(aRootName.toUtf8().constData());
    return lDocument;
}

tXmlDocument tXmlDoc::CreateXMLDoc(const QByteArray& aBytes, tXMLEncryption aEncryption)
{
    tXmlDocument lDocument;
    // When `Parse` throws, the assignment does not take place and the document stays null.
    Guarded("tXmlDoc.CreateXMLDoc", [&] { lDocument = ReadDataFile(aBytes, aEncryption); });
    return lDocument;
}

tXmlDocument tXmlDoc::Parse(const QByteArray& aBytes)
{
    tXmlDocument lDocument = CreateXMLDoc();
    // `load_buffer` works on its own copy, so the bytes need not outlive the call. The default
    // options skip comments and processing instructions, so reading a file and saving it again
    // loses them.
    const pugi::xml_parse_result lResult =
        lDocument->load_buffer(aBytes.data(), aBytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!lResult)
        Raise("Malformed XML at byte %d: %s", lResult.offset, lResult.description());
    return lDocument;
}

QByteArray tXmlDoc::ToBytes(const pugi::xml_document& aDocument, tXMLEncryption aEncryption)
{
    tByteWriter lWriter;
    lWriter.Bytes = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    // The declaration is already in the buffer, and without `format_no_declaration` pugixml would
    // add a second one.
    aDocument.save(lWriter, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return aEncryption == xePlainText ? lWriter.Bytes : tSharedFiles::Encrypt(lWriter.Bytes);
}

tXmlDocument tXmlDoc::LoadFromFile(const QString& aPath, const QString& aRootName)
{
    const auto lBytes = tSharedFiles::ReadAll(aPath);
    tXmlDocument lDocument = lBytes ? CreateXMLDoc(*lBytes, xePlainText) : nullptr;
    // The null test must come first, since the name is read through the pointer.
    return lDocument && xml::Name(lDocument->document_element()) == aRootName ? std::move(lDocument) : nullptr;
}

bool tXmlDoc::SaveToFile(const pugi::xml_document& aDocument, const QString& aPath)
{
    return tSharedFiles::SaveAtomically(aPath, ToBytes(aDocument));
}

bool tXmlDoc::IsValidXMLtext(const QString& aText)
{
    // UTF-16 stores a character beyond U+FFFF as two surrogates, so finding one is enough.
    return std::ranges::none_of(aText, [](QChar aChar) { return aChar.isSurrogate(); });
}

namespace xml {

QString Name(tXmlNode aNode)
{
    return QString::fromUtf8(aNode.name());
}

// Reads the first piece of text directly inside the element: for `<a>x<b/>y</a>` that is "x".
QString Text(tXmlNode aNode)
{
    return QString::fromUtf8(aNode.text().get());
}

QString Attribute(tXmlNode aNode, const char* aName, const QString& aDefault)
{
    const pugi::xml_attribute lAttribute = aNode.attribute(aName);
    // The default is for a missing attribute; one that is present but empty gives an empty text.
    return lAttribute ? QString::fromUtf8(lAttribute.value()) : aDefault;
}

// The handles point into the document and must not be used after it is destroyed.
std::vector<tXmlNode> Elements(tXmlNode aParent)
{
    std::vector<tXmlNode> lElements;
    for (const tXmlNode lChild : aParent.children())
        if (lChild.type() == pugi::node_element)
            lElements.push_back(lChild);
    return lElements;
}

tXmlNode AddChild(tXmlNode aParent, const char* aName, const QString& aText)
{
    const tXmlNode lChild = aParent.append_child(aName);
    // Without text the element gets no text node at all.
    if (!aText.isEmpty())
        SetText(lChild, aText);
    return lChild;
}

void SetText(tXmlNode aNode, const QString& aText)
{
    aNode.text().set(StorableUtf8(aText).constData());
}

void SetAttribute(tXmlNode aNode, const char* aName, const QString& aValue)
{
    pugi::xml_attribute lAttribute = aNode.attribute(aName);
    // Reuses an existing attribute, as XML forbids the same name twice in an element.
    if (!lAttribute)
        lAttribute = aNode.append_attribute(aName);
    lAttribute.set_value(StorableUtf8(aValue).constData());
}

} // namespace xml
} // namespace velkora
