/*
 * Reads and writes XML data files, plain or encrypted; a caller that gets null from reading goes
 * on with defaults or a new document.
 */
#include "users/storage/DataFile.h"

#include "foundation/core/Exception.h"
#include "foundation/files/Files.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "users/TextIds.h"

namespace velkora {
namespace {

tXmlDocument TryParse(const QByteArray& aBytes)
{
    const auto lPlain = tSharedFiles::IsEncrypted(aBytes) ? tSharedFiles::Decrypt(aBytes) : aBytes;
    return lPlain ? tXmlDoc::Parse(*lPlain) : nullptr;
}

} // namespace

tXmlDocument NewDataDocument(const char* aRootName)
{
    tXmlDocument lDocument = tXmlDoc::CreateXMLDoc(aRootName);
    xml::SetAttribute(lDocument->document_element(), "version", "1");
    return lDocument;
}

tXmlDocument ReadDataFile(const QString& aPath, const char* aRootName)
{
    if (OSFileSize(aPath) == 0)
        return nullptr;
    try {
        // `value()` throws when there is no content to return, and the catch then leads to the
        // same path as a document that lacks the root.
        if (tXmlDocument lDocument = TryParse(tSharedFiles::ReadAll(aPath).value());
            lDocument && lDocument->child(aRootName))
            return lDocument;
    } catch (const std::exception& aError) {
        OSShowMessage("ReadDataFile: " + aPath, aError);
    }
    const QString lBackup = aPath + ".bak";
    // The file is emptied only once the copy exists, so its content is not lost. Being empty, it
    // then counts as having no settings, and the next read gives no alert.
    if (OSCopyFile(aPath, lBackup))
        tSharedFiles::CreateEmptyFile(aPath);
    OSShowMessage(omtAlert, Text(text::DataFileDamaged), lBackup);
    return nullptr;
}

bool WriteDataFile(const QString& aPath, const pugi::xml_document& aDocument, tXMLEncryption aEncryption)
{
    return tSharedFiles::SaveAtomically(aPath, tXmlDoc::ToBytes(aDocument, aEncryption), Text(text::DataFileNotSaved));
}

} // namespace velkora
