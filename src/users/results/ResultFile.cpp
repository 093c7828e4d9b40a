#include "users/results/ResultFile.h"

#include "foundation/core/Exception.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/messages/Messages.h"
#include "foundation/streams/Stream.h"
#include "foundation/texts/Texts.h"
#include "users/TextIds.h"

#include <QtEndian>

#include <algorithm>

namespace velkora {

std::unique_ptr<tResultsLoginUser> gResultsLoginUser;

// The file: a signature and the version of the file format, then the records one after the other. Each record is a
// marker, the length of what follows, and the result in its latest data version, which carries its own checksum.
// Records are only ever appended; rewriting the file is left to whole saves and repairs, which replace it in one step.
namespace {

constexpr std::uint32_t cFileSignature = ChunkID("VKRS");
constexpr std::uint32_t cFileVersion = 1;
constexpr std::uint32_t cRecordMarker = ChunkID("RREC");
constexpr qsizetype cHeaderSize = 8;
constexpr qsizetype cRecordHeaderSize = 8;
/// Far above any real result; a length beyond it is damage.
constexpr std::uint32_t cMaxRecordSize = 256 * 1024 * 1024;
/// The results are read whole; a backup, which holds them and the user's document, is at most 1 GB.
constexpr qint64 cLargestResultFile = qint64{1} << 30;
constexpr auto cFileDataVersion = tResultDataVersion::rdv21;

QByteArray FileHeader()
{
    QByteArray lHeader(cHeaderSize, '\0');
    qToLittleEndian(cFileSignature, lHeader.data());
    qToLittleEndian(cFileVersion, lHeader.data() + 4);
    return lHeader;
}

QByteArray RecordOf(const tResultInfo& aResult)
{
    const QByteArray lBytes = aResult.ToBytes(cFileDataVersion);
    QByteArray lRecord(cRecordHeaderSize, '\0');
    qToLittleEndian(cRecordMarker, lRecord.data());
    qToLittleEndian(static_cast<std::uint32_t>(lBytes.size()), lRecord.data() + 4);
    return lRecord + lBytes;
}

std::uint32_t WordAt(const QByteArray& aBytes, qsizetype aPosition)
{
    return qFromLittleEndian<std::uint32_t>(aBytes.constData() + aPosition);
}

bool HasValidHeader(const QByteArray& aBytes)
{
    return aBytes.size() >= cHeaderSize && WordAt(aBytes, 0) == cFileSignature && WordAt(aBytes, 4) == cFileVersion;
}

struct tScannedRecord {
    /// Where the record's bytes begin, after its marker and length.
    qsizetype Position = 0;
    qsizetype Size = 0;
    tResultInfoPtr Result;
};

struct tScan {
    std::vector<tScannedRecord> Records;
    int Skipped = 0;
};

qsizetype NextMarker(const QByteArray& aBytes, qsizetype aFrom)
{
    char lMarker[4];
    qToLittleEndian(cRecordMarker, lMarker);
    return aBytes.indexOf(QByteArrayView(lMarker, 4), aFrom);
}

/// Reads every record that is whole and sound. After a damaged one it goes on at the next marker.
tScan ScanRecords(const QByteArray& aBytes)
{
    tScan lScan;
    qsizetype lPosition = cHeaderSize;
    while (lPosition < aBytes.size()) {
        if (aBytes.size() - lPosition < cRecordHeaderSize || WordAt(aBytes, lPosition) != cRecordMarker) {
            ++lScan.Skipped;
            const qsizetype lNext = NextMarker(aBytes, lPosition + 1);
            if (lNext < 0)
                break;
            lPosition = lNext;
            continue;
        }
        const std::uint32_t lSize = WordAt(aBytes, lPosition + 4);
        const qsizetype lStart = lPosition + cRecordHeaderSize;
        const bool lFits = lSize <= cMaxRecordSize && lSize <= aBytes.size() - lStart;
        auto lResult = std::make_shared<tResultInfo>();
        if (lFits && lResult->ReadFromShared(aBytes, lStart, lSize, cFileDataVersion)
            && lResult->ChecksumState() == tChecksumState::crcOk) {
            lScan.Records.push_back({lStart, lSize, std::move(lResult)});
            lPosition = lStart + lSize;
            continue;
        }
        ++lScan.Skipped;
        // A whole record that is damaged inside is passed as a whole; otherwise the length itself is not trusted.
        const qsizetype lAfter = lStart + lSize;
        if (lFits
            && (lAfter == aBytes.size() || (aBytes.size() - lAfter >= 4 && WordAt(aBytes, lAfter) == cRecordMarker)))
            lPosition = lAfter;
        else if (const qsizetype lNext = NextMarker(aBytes, lPosition + 1); lNext >= 0)
            lPosition = lNext;
        else
            break;
    }
    return lScan;
}

/// The file's bytes; none for a missing file. A file that is no result file is set aside as ".bak", and then counts
/// as empty. Throws when the file is there and cannot be read.
QByteArray ReadResultFile(const QString& aFileName)
{
    if (!OSFileExists(aFileName) || OSFileSize(aFileName) == 0)
        return {};
    const std::optional<QByteArray> lBytes = tSharedFiles::ReadAll(aFileName, cLargestResultFile);
    if (!lBytes)
        throw tException("tResultFileList.LoadResults: Cannot read " + aFileName);
    if (HasValidHeader(*lBytes))
        return *lBytes;
    const QString lBackup = aFileName + ".bak";
    if (OSCopyFile(aFileName, lBackup))
        tSharedFiles::CreateEmptyFile(aFileName);
    OSShowMessage(omtAlert, Text(text::DataFileDamaged), lBackup);
    return {};
}

/// The results are read whole and no further than their limit, so none is written beyond it: what was saved before
/// stays readable. Says so when the size would pass the limit.
bool FitsTheLimit(qint64 aSize)
{
    if (aSize <= cLargestResultFile)
        return true;
    OSShowMessage(omtAlert, Text(text::ResultsFull));
    return false;
}

QByteArray FileOf(const std::vector<tResultInfoPtr>& aResults)
{
    QByteArray lBytes = FileHeader();
    for (const tResultInfoPtr& lResult : aResults)
        lBytes += RecordOf(*lResult);
    return lBytes;
}

} // namespace

void tResultMemoryList::Add(tResultInfoPtr aResult)
{
    const std::int64_t lKey = aResult->DateTimeFixed();
    if (const auto lFound = fIndex.find(lKey); lFound != fIndex.end()) {
        fItems[lFound->second] = std::move(aResult);
        return;
    }
    fIndex.emplace(lKey, fItems.size());
    fItems.push_back(std::move(aResult));
}

tResultInfoPtr tResultMemoryList::FindByDateTime(std::int64_t aDateTimeFixed) const
{
    const auto lFound = fIndex.find(aDateTimeFixed);
    return lFound == fIndex.end() ? nullptr : fItems[lFound->second];
}

int tResultMemoryList::RemoveInvalidResults()
{
    const auto lRemoved = std::erase_if(
        fItems, [](const tResultInfoPtr& aResult) { return aResult->ChecksumState() == tChecksumState::crcBad; });
    if (lRemoved > 0)
        RebuildIndex();
    return static_cast<int>(lRemoved);
}

bool tResultMemoryList::MergeResult(const tResultInfoPtr& aResult, bool aRemove)
{
    const std::int64_t lKey = aResult->DateTimeFixed();
    const auto lFound = fIndex.find(lKey);
    if (aRemove) {
        if (lFound == fIndex.end())
            return false;
        fItems.erase(fItems.begin() + static_cast<std::ptrdiff_t>(lFound->second));
        RebuildIndex();
        return true;
    }
    if (lFound == fIndex.end()) {
        Add(aResult);
        return true;
    }
    tResultInfoPtr& lTwin = fItems[lFound->second];
    if (lTwin->IsEqual(*aResult))
        return false;
    lTwin = aResult;
    return true;
}

void tResultMemoryList::UpdateUsedCourseIDs()
{
    fUsedCourseIDs.clear();
    for (const tResultInfoPtr& lResult : fItems)
        if (lResult->IsCourseResult())
            fUsedCourseIDs.insert(lResult->CourseID());
}

void tResultMemoryList::Clear()
{
    fItems.clear();
    fIndex.clear();
    fUsedCourseIDs.clear();
}

void tResultMemoryList::RebuildIndex()
{
    fIndex.clear();
    for (std::size_t lIndex = 0; lIndex < fItems.size(); ++lIndex)
        fIndex[fItems[lIndex]->DateTimeFixed()] = lIndex;
}

tResultFileList::tResultFileList(QString aFileName)
    : fFileName(std::move(aFileName))
{
}

void tResultFileList::LoadResults()
{
    tResultMemoryList::Clear();
    fLoaded = false;
    tScan lScan = ScanRecords(ReadResultFile(fFileName));
    fItems.reserve(lScan.Records.size());
    fIndex.reserve(lScan.Records.size());
    for (tScannedRecord& lRecord : lScan.Records)
        Add(std::move(lRecord.Result));
    fSkippedRecords = lScan.Skipped;
    fLoaded = true;
}

void tResultFileList::LoadUnsubmittedCloudResults()
{
    LoadResults();
    std::erase_if(fItems, [](const tResultInfoPtr& aResult) { return !aResult->GetOption(tResultOption::roDoUpload); });
    RebuildIndex();
}

bool tResultFileList::SaveResult(const tResultInfo& aResult)
{
    try {
        std::unique_ptr<QFile> lFile = tSharedFiles::OpenForWrite(fFileName, Text(text::ResultNotSaved), false);
        if (!lFile)
            return false;
        if (lFile->size() > 0 && !HasValidHeader(lFile->read(cHeaderSize))) {
            // What is there must stay readable: a file of another kind is set aside, and a new one begun.
            lFile.reset();
            ReadResultFile(fFileName);
            lFile = tSharedFiles::OpenForWrite(fFileName, Text(text::ResultNotSaved), false);
            if (!lFile)
                return false;
        }
        const qint64 lOldSize = lFile->size();
        const QByteArray lBytes = (lOldSize == 0 ? FileHeader() : QByteArray()) + RecordOf(aResult);
        if (!FitsTheLimit(lOldSize + lBytes.size()))
            return false;
        if (!lFile->seek(lOldSize) || lFile->write(lBytes) != lBytes.size() || !lFile->flush()) {
            // A full disk leaves no torn record behind.
            const QString lReason = lFile->errorString();
            lFile->resize(lOldSize);
            OSShowMessage(omtAlert, Text(text::ResultNotSaved), lReason);
            return false;
        }
    } catch (const std::exception& aError) {
        OSShowMessage("tResultFileList.SaveResult", aError);
        return false;
    }
    if (fLoaded)
        Add(std::make_shared<tResultInfo>(aResult));
    return true;
}

bool tResultFileList::SaveAllResults()
{
    const QByteArray lBytes = FileOf(fItems);
    return FitsTheLimit(lBytes.size()) && tSharedFiles::SaveAtomically(fFileName, lBytes, Text(text::ResultNotSaved));
}

bool tResultFileList::ClearDoUploadFlag(const tResultMemoryList& aResultList)
{
    try {
        std::unique_ptr<QFile> lFile = tSharedFiles::OpenForWrite(fFileName, {}, false);
        if (!lFile)
            return false;
        tSharedFiles::RequireAtMost(*lFile, cLargestResultFile);
        const std::optional<QByteArray> lRead = tSharedFiles::ReadAtMost(*lFile, cLargestResultFile);
        if (!lRead)
            return false;
        const QByteArray& lBytes = *lRead;
        if (!HasValidHeader(lBytes))
            return aResultList.IsEmpty();
        const tScan lScan = ScanRecords(lBytes);
        bool lWritten = true;
        for (const tScannedRecord& lRecord : lScan.Records) {
            if (!lRecord.Result->GetOption(tResultOption::roDoUpload)
                || !aResultList.FindByDateTime(lRecord.Result->DateTimeFixed()))
                continue;
            // Only the options and the checksum change; the rest of the record stays as it is.
            QByteArray lRecordBytes = lBytes.sliced(lRecord.Position, lRecord.Size);
            tResultInfo::SetStoredOption(lRecordBytes, tResultOption::roDoUpload, false);
            lWritten = lFile->seek(lRecord.Position) && lFile->write(lRecordBytes.first(6)) == 6 && lWritten;
            if (const tResultInfoPtr lMine = FindByDateTime(lRecord.Result->DateTimeFixed()))
                lMine->SetOption(tResultOption::roDoUpload, false);
        }
        return lFile->flush() && lWritten;
    } catch (const std::exception& aError) {
        OSShowMessage("tResultFileList.ClearDoUploadFlag", aError);
        return false;
    }
}

bool tResultFileList::DeleteResults(tDateTime aBeforeDate, int& aRecordsDeleted, bool aTestRun)
{
    aRecordsDeleted = 0;
    try {
        if (!fLoaded)
            LoadResults();
    } catch (const std::exception& aError) {
        OSShowMessage("tResultFileList.DeleteResults", aError);
        return false;
    }
    auto lIsOld = [&](const tResultInfoPtr& aResult) { return aResult->DateTime() < aBeforeDate; };
    aRecordsDeleted = static_cast<int>(std::count_if(fItems.begin(), fItems.end(), lIsOld));
    if (aTestRun || aRecordsDeleted == 0)
        return true;
    std::vector<tResultInfoPtr> lKept;
    std::copy_if(fItems.begin(), fItems.end(), std::back_inserter(lKept), std::not_fn(lIsOld));
    if (!tSharedFiles::SaveAtomically(fFileName, FileOf(lKept), Text(text::ResultNotSaved)))
        return false;
    fItems = std::move(lKept);
    RebuildIndex();
    return true;
}

bool tResultFileList::RepairResults(int& aResultsProcessed, int& aResultsFixed)
{
    aResultsProcessed = 0;
    aResultsFixed = 0;
    QByteArray lBytes;
    try {
        lBytes = ReadResultFile(fFileName);
    } catch (const std::exception& aError) {
        OSShowMessage("tResultFileList.RepairResults", aError);
        return false;
    }
    const tScan lScan = ScanRecords(lBytes);
    aResultsProcessed = static_cast<int>(lScan.Records.size()) + lScan.Skipped;
    aResultsFixed = lScan.Skipped;
    if (lScan.Skipped == 0)
        return true;
    std::vector<tResultInfoPtr> lResults;
    for (const tScannedRecord& lRecord : lScan.Records)
        lResults.push_back(lRecord.Result);
    if (!tSharedFiles::SaveAtomically(fFileName, FileOf(lResults), Text(text::ResultNotSaved)))
        return false;
    Clear();
    return true;
}

void tResultFileList::Clear()
{
    tResultMemoryList::Clear();
    fLoaded = false;
    fSkippedRecords = 0;
}

tResultsLoginUser::tResultsLoginUser(int aUserID)
    : tResultFileList(aUserID > 0 ? OSRemoveFileExt(gPath.GetResultsFile(aUserID)) + ".er2" : QString())
    , fUserID(aUserID)
{
}

bool tResultsLoginUser::DeleteResultFile()
{
    Clear();
    return fUserID > 0 && gPath.DeleteResultsFile(fUserID);
}

} // namespace velkora
