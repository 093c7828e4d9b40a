// A backup is one file: a mark, the format's version, the user data as XML, every result record, and a checksum of
// all that comes before it, so that a file that was cut short or changed is refused as a whole.

#include "users/people/LoginUser.h"

#include "foundation/core/Guarded.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/files/TextFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/messages/Notifications.h"
#include "foundation/streams/Checksums.h"
#include "foundation/streams/Stream.h"
#include "foundation/texts/Texts.h"
#include "users/TextIds.h"
#include "users/results/ResultFile.h"

#include <QFile>
#include <QFileInfo>

namespace velkora {
namespace {

constexpr char cMark[] = "VKBACKUP";
constexpr std::uint16_t cVersion = 1;
constexpr char cRoot[] = "backup";
constexpr char cUserDataElement[] = "userdata";
constexpr auto cResultVersion = tResultDataVersion::rdv21;
/// Far beyond any real backup; a larger file is not read into memory.
constexpr std::int64_t cLargestBackup = std::int64_t{1} << 30;

/// A damaged user document has been reported already, with its reason.
enum class tBackupCheck : std::uint8_t { bcOk, bcInvalid, bcTooNew, bcTooLarge, bcReported };
using enum tBackupCheck;

/// What a backup holds once it has been read and checked throughout.
struct tBackup {
    tXmlDocument Document;
    std::vector<tResultInfoPtr> Results;
};

QByteArray Encode(const QByteArray& aUserDocument, const tResultMemoryList& aResults)
{
    tMemoryStream lStream;
    OSStreamWriteBytes(lStream, QByteArrayView(cMark, sizeof cMark - 1));
    OSStreamWrite(lStream, cVersion, static_cast<std::uint32_t>(aUserDocument.size()));
    OSStreamWriteBytes(lStream, aUserDocument);
    OSStreamWrite(lStream, static_cast<std::uint32_t>(aResults.Count()));
    for (const tResultInfoPtr& lResult : aResults.Items()) {
        const QByteArray lRecord = lResult->ToBytes(cResultVersion);
        OSStreamWrite(lStream, static_cast<std::uint32_t>(lRecord.size()));
        OSStreamWriteBytes(lStream, lRecord);
    }
    OSStreamWrite(lStream, Crc32(lStream.data()));
    return lStream.data();
}

bool ReadBlock(tStream& aStream, QByteArray& aBytes)
{
    std::uint32_t lSize = 0;
    return OSStreamRead(aStream, lSize) && OSStreamReadBytes(aStream, lSize, aBytes);
}

bool ReadResults(tStream& aStream, std::vector<tResultInfoPtr>& aResults)
{
    std::uint32_t lCount = 0;
    if (!OSStreamRead(aStream, lCount))
        return false;
    for (std::uint32_t lIndex = 0; lIndex < lCount; ++lIndex) {
        QByteArray lRecord;
        auto lResult = std::make_shared<tResultInfo>();
        if (!ReadBlock(aStream, lRecord) || !lResult->ReadFromBytes(lRecord, cResultVersion)
            || lResult->ChecksumState() != tChecksumState::crcOk)
            return false;
        aResults.push_back(std::move(lResult));
    }
    return true;
}

bool HasValidChecksum(const QByteArray& aBytes)
{
    constexpr auto cChecksumSize = static_cast<qsizetype>(sizeof(std::uint32_t));
    if (aBytes.size() < cChecksumSize)
        return false;
    const QByteArrayView lContent(aBytes.constData(), aBytes.size() - cChecksumSize);
    return qFromLittleEndian<std::uint32_t>(aBytes.constData() + lContent.size()) == Crc32(lContent);
}

tBackupCheck Decode(const QByteArray& aBytes, tBackup& aBackup)
{
    tMemoryStream lStream(aBytes);
    QByteArray lMark;
    std::uint16_t lVersion = 0;
    if (!OSStreamReadBytes(lStream, sizeof cMark - 1, lMark) || lMark != cMark || !OSStreamRead(lStream, lVersion))
        return bcInvalid;
    if (lVersion > cVersion)
        return bcTooNew;
    QByteArray lDocument;
    if (!HasValidChecksum(aBytes) || !ReadBlock(lStream, lDocument) || !ReadResults(lStream, aBackup.Results)
        || OSStreamRemaining(lStream) != sizeof(std::uint32_t))
        return bcInvalid;
    if (!Guarded(omtGeneral, Text(text::BackupInvalid), [&] { aBackup.Document = tXmlDoc::Parse(lDocument); }))
        return bcReported;
    return aBackup.Document->child(cRoot).child(cUserDataElement) ? bcOk : bcInvalid;
}

tBackupCheck ReadBackup(const QString& aFileName, tBackup& aBackup)
{
    // Only a plain file can be a backup: a device or a pipe would never end, or never begin.
    QFile lFile(aFileName);
    if (!QFileInfo(aFileName).isFile() || !lFile.open(QIODevice::ReadOnly))
        return bcInvalid;
    if (lFile.size() > cLargestBackup)
        return bcTooLarge;
    // It may grow while it is read.
    const std::optional<QByteArray> lBytes = tSharedFiles::ReadAtMost(lFile, cLargestBackup);
    return lBytes ? Decode(*lBytes, aBackup) : bcTooLarge;
}

/// Null, after a message, when the file cannot be read at all.
std::unique_ptr<tResultFileList> LoadedResults(const QString& aFileName)
{
    auto lResults = std::make_unique<tResultFileList>(aFileName);
    if (!Guarded(omtGeneral, Text(text::BackupResultsUnreadable), [&] { lResults->LoadResults(); }))
        return nullptr;
    return lResults;
}

} // namespace

bool tLoginUser::ExportAllToFile(const QString& aFileName)
{
    const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc(cRoot);
    WriteUserData(xml::AddChild(lDocument->child(cRoot), cUserDataElement), xmlLocal);
    const auto lResults = LoadedResults(ResultsFileName());
    if (!lResults)
        return false;
    const QByteArray lBackup = Encode(tXmlDoc::ToBytes(*lDocument), *lResults);
    // A backup that could not be restored is none.
    if (lBackup.size() > cLargestBackup) {
        OSShowMessage(omtGeneral, Text(text::BackupWouldBeTooLarge), aFileName);
        return false;
    }
    if (!WriteFileBytes(aFileName, lBackup)) {
        OSShowMessage(omtGeneral, Text(text::BackupNotWritten), aFileName);
        return false;
    }
    return true;
}

bool tLoginUser::ImportAllFromFile(const QString& aFileName, bool& aDoUploadToCloud)
{
    aDoUploadToCloud = false;
    tBackup lBackup;
    const tBackupCheck lCheck = ReadBackup(aFileName, lBackup);
    if (lCheck == bcInvalid || lCheck == bcTooNew || lCheck == bcTooLarge)
        OSShowMessage(omtGeneral,
                      Text(lCheck == bcTooNew     ? text::BackupTooNew
                           : lCheck == bcTooLarge ? text::BackupTooLarge
                                                  : text::BackupInvalid),
                      aFileName);
    const auto lResults = lCheck == bcOk ? LoadedResults(ResultsFileName()) : nullptr;
    if (!lResults)
        return false;

    ReadUserData(lBackup.Document->child(cRoot).child(cUserDataElement), xmlLocal);
    bool lSaved = SaveToFile();
    int lAdded = 0;
    for (const tResultInfoPtr& lResult : lBackup.Results) {
        if (lResults->FindByDateTime(lResult->DateTimeFixed()))
            continue;
        lResult->SetUserID(fUserID);
        lResult->SetOption(tResultOption::roDoUpload, IsCloudUser());
        if (!lResults->SaveResult(*lResult)) {
            lSaved = false;
            break;
        }
        ++lAdded;
    }
    if (gResultsLoginUser)
        gResultsLoginUser->Clear();

    aDoUploadToCloud = IsCloudUser();
    // A failure to save was shown already, and is not followed by a word of success.
    if (lSaved)
        OSShowMessage(omtGeneral,
                      Text(text::BackupRestored, lAdded, static_cast<int>(lBackup.Results.size()) - lAdded));
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyPreferencesChanged);
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyUserCourseChanged);
    tGUINotify::NotifyAll(tGUINotifyEventType::gnyUpdateOrganizedResults);
    return lSaved;
}

} // namespace velkora
