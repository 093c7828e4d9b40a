/*
 * Checks how XML documents are written to bytes, optionally enciphered, and read back. One small
 * document made by UserFile serves most cases: it is written in either form, then loaded intact,
 * damaged or under another key. Failures must yield no document and a report that tells what went
 * wrong.
 */
#include "foundation/xml/XmlDoc.h"
#include "foundation/settings/ProductSettings.h"
#include "support/Reports.h"

namespace velkora {
namespace {

QByteArray UserFile(tXMLEncryption aEncryption)
{
    const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc("user");
    // Quotes, a line break and angle brackets must survive the round trip; the control character
    // at the end is dropped, as the loading case expects.
    xml::SetAttribute(lDocument->document_element(), "name", "Zoë \"Z\"\n<1>\1");
    // A text of one space is easily lost to indentation or to whitespace trimming.
    xml::AddChild(lDocument->document_element(), "separator", " ");
    return tXmlDoc::ToBytes(*lDocument, aEncryption);
}

TEST(XmlDoc, IsWrittenIndentedWithADeclaration)
{
    EXPECT_THAT(UserFile(xePlainText).toStdString(),
                testing::AllOf(testing::StartsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<user "),
                               testing::EndsWith(">\n  <separator> </separator>\n</user>\n")));
    EXPECT_FALSE(UserFile(xeEncryptedAES).contains("user"));
}

TEST(XmlDoc, LoadsAgainWhetherEncipheredOrPlain)
{
    for (const tXMLEncryption lSavedAs : {xePlainText, xeEncryptedAES}) {
        // Asks for AES both times, as a plain file must load even when an enciphered one is
        // expected.
        const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc(UserFile(lSavedAs), xeEncryptedAES);
        ASSERT_TRUE(lDocument);
        const tXmlNode lRoot = lDocument->document_element();
        EXPECT_EQ(xml::Attribute(lRoot, "name"), "Zoë \"Z\"\n<1>");
        EXPECT_EQ(xml::Text(lRoot.first_child()), " ");
    }
}

TEST(XmlDoc, DamageOrAWrongKeyGivesNoDocumentAndAReport)
{
    const QByteArray lEnciphered = UserFile(xeEncryptedAES);
    const auto lExpectFailure = [](const QByteArray& aBytes, tXMLEncryption aEncryption, const QString& aReport) {
        EXPECT_FALSE(tXmlDoc::CreateXMLDoc(aBytes, aEncryption)) << aReport;
        // Exactly one report may contain the given text.
        EXPECT_EQ(test::TakeReports().filter(aReport).size(), 1) << aReport;
    };
    lExpectFailure(lEnciphered, xePlainText, "Encrypted:PlainText (PlainText)");
    lExpectFailure({}, xeEncryptedAES, "Encrypted:EncryptedAES (EncryptedAES)");
    // AES works on blocks of 16 bytes, so one byte less leaves an incomplete block.
    lExpectFailure(lEnciphered.chopped(1), xeEncryptedAES, "Invalid buffer size");
    // Cuts off "ser>" and the line feed, which leaves the closing tag as "</u".
    lExpectFailure(UserFile(xePlainText).chopped(5), xeEncryptedAES, "Malformed XML");
    // The key is changed last, after lEnciphered was made and the cases that rely on the first key
    // are done.
    gProductSettings.SetValue("DataFileKey", QString(32, '7'));
    lExpectFailure(lEnciphered, xeEncryptedAES, "tXmlDoc.CreateXMLDoc");
}

TEST(XmlDoc, ParsesForeignEncodings)
{
    // UTF-8 with a byte order mark, Latin-1 by declaration and UTF-16 by byte order mark. The last
    // needs its length of 18 spelled out, because it contains zero bytes.
    for (const QByteArray& lBytes : {QByteArray("\xEF\xBB\xBF<a>\xC3\xA9</a>"),
                                     QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>"),
                                     QByteArray("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18)})
        EXPECT_EQ(xml::Text(tXmlDoc::Parse(lBytes)->document_element()), "é");
}

TEST(XmlDoc, TextBeyondTheBasicPlaneIsNotValid)
{
    EXPECT_TRUE(tXmlDoc::IsValidXMLtext("B♭ 音"));
    // The clef is U+1D11E, outside the basic plane, unlike the flat sign and the ideograph above.
    EXPECT_FALSE(tXmlDoc::IsValidXMLtext("𝄞"));
}

} // namespace
} // namespace velkora
