/*
 * Checks single result records and the file in which the login user's results are kept. The record
 * tests write a result to bytes, read it back in each version, and cut, damage or rearrange those
 * bytes. The file tests save through gResultsLoginUser and mostly read back through a fresh
 * tResultsLoginUser, so that they see the disk and not the memory of the saving object. They cover
 * appending, repair, size limits, merging, upload flags and deletion, and on Linux a locked file
 * and a full disk.
 */
#include "users/results/ResultsView.h"

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/courses/Courses.h"
#include "support/users/Results.h"
#include "support/users/UsersRig.h"
#include "users/TextIds.h"
#include "users/people/LocalUsers.h"

#include <gmock/gmock.h>

#include <QtEndian>

#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velkora {
namespace {

using enum tExerciseID;
using enum tPassStatus;
using enum tResultOption;
using enum tResultDataVersion;

constexpr tDateTime cMarch1 = 45352; // 1 March 2024

/// A result with everything that a record holds; without the lists, with neither answers nor question items.
tResultInfo FullResult(bool aWithVoices, bool aWithLists = true)
{
    tResultSummary lSummary = test::MakeSummary(87.5f, 3, 3);
    // A time with a long fraction of a day, so that any loss of precision in the stored date would
    // show.
    lSummary.ExerciseBeginDateTime = cMarch1 + 0.123456789012;
    lSummary.SupplementalQuestions = 2;
    if (aWithVoices)
        lSummary.SaveOptions = {tSaveResultOption::sroIncludeVoiceList};
    // Without the lists the loop does not run at all, which leaves a record whose block of tagged
    // values is empty.
    for (int lIndex = 0; aWithLists && lIndex < 3; ++lIndex) {
        tAnswerDetails& lDetails = lSummary.AnswerDetails.emplace_back();
        lDetails.Score = 50.0f + lIndex;
        lDetails.AnswerDuration = 2.5f;
        lDetails.Tempo = 96;
        lDetails.QuestionOptions = {1, 4, 7};
        lDetails.QuestionID = 4 + lIndex;
        lDetails.AnswerID = 7;
        lDetails.QuestionPlayCount = 2;
        lDetails.UpperInstrument = tVisibleElement::ewPiano;
        lDetails.LowerInstrument = tVisibleElement::ewMultipleChoice;
        lDetails.InputMethods = {tAnswerInputMethod::aipMouse, tAnswerInputMethod::aipMidi};
        lDetails.EvaluationText = "Große Terz ✓";
        // The length is given because the data ends in a zero byte, which a plain C string would
        // lose: 1 + 6 + 1 = 8 bytes.
        lDetails.VoiceListStream = QByteArray("\x08voices\x00", 8);
    }
    tResultInfo lResult;
    lResult.InitNewResult(ExerciseIdToType(excIntvalId), lSummary);
    lResult.SetExerciseState(96, -2);
    lResult.SetUserID(7);
    lResult.SetOption(roTeacherAssigned, true);
    lResult.SetOption(roDoUpload, true);
    // Values chosen for their range: the id uses the top bit of 64, 70'000 does not fit in 16
    // bits, and the names contain characters that need quoting elsewhere.
    lResult.InitCourseResult(0xFEDCBA9876543210, 3, 70'000, -1, "Course <1>", "Module, \"two\"", "Lesson");
    if (aWithLists) {
        lResult.SetQuestionItemCount(2);
        lResult.SetQuestionItem(0, {4, 3, 4, "Major third"});
        // A negative id with no correct answer has to survive as well.
        lResult.SetQuestionItem(1, {-17, 0, 1, "Custom"});
    }
    return lResult;
}

TEST(ResultRecord, ReadsBackEqualInEveryVersion)
{
    for (const bool lWithVoices : {false, true})
        for (const tResultDataVersion lVersion : {rdv10, rdv20, rdv21}) {
            const tResultInfo lResult = FullResult(lWithVoices);
            QByteArray lBytes;
            ASSERT_TRUE(lResult.WriteToBytes(lBytes, lVersion));
            tResultInfo lRead;
            ASSERT_TRUE(lRead.ReadFromBytes(lBytes, lVersion));
            // ReadFromBytes returning true means only that the record could be taken apart;
            // whether its content is intact is told by the checksum state.
            EXPECT_EQ(lRead.ChecksumState(), tChecksumState::crcOk);
            EXPECT_TRUE(lRead.IsEqual(lResult));
            EXPECT_EQ(lRead.DateTimeFixed(), lResult.DateTimeFixed());
            // The voices are supplied in both cases but come back only if the save option asked
            // for them.
            EXPECT_EQ(lRead.AnswerDetails()[1].VoiceListStream.isEmpty(), !lWithVoices);
            EXPECT_FALSE(lRead.GetOption(roHasUnknownData));
        }
    const tResultInfo lResult = FullResult(false);
    // Three of three questions at 87.5 are enough; the two supplemental questions are not needed
    // at that score.
    EXPECT_TRUE(lResult.IsCompleted());
}

TEST(ResultRecord, CompletionFollowsTheLessonsEnd)
{
    struct tCase {
        float Score;
        int Answered;
        bool Completed;
        tPassStatus Pass;
    };
    // Ten questions and two more below the correct level of 80; fail level 50.
    for (const auto& [lScore, lAnswered, lCompleted, lPass] : std::vector<tCase>{{85, 10, true, pasPassed},
                                                                                 {80, 10, true, pasPassed},
                                                                                 {70, 10, false, pasNotSet},
                                                                                 {70, 12, true, pasAccepted},
                                                                                 {49, 12, true, pasFailed},
                                                                                 {95, 9, false, pasNotSet}}) {
        // With 70, ten answers leave the lesson open because two more are due, and twelve complete
        // it. With 80 or more, ten suffice. Nine answers never complete it, not even at 95, and an
        // incomplete attempt has no pass status.
        tResultSummary lSummary = test::MakeSummary(lScore, lAnswered);
        lSummary.SupplementalQuestions = 2;
        tResultInfo lResult;
        lResult.InitNewResult(ExerciseIdToType(excIntvalId), lSummary);
        EXPECT_EQ(lResult.IsCompleted(), lCompleted) << lScore << " " << lAnswered;
        EXPECT_EQ(lResult.PassStatus(), lPass) << lScore << " " << lAnswered;
    }
}

TEST(ResultRecord, RefusesEveryCutAndTellsDamage)
{
    const QByteArray lBytes = FullResult(true).ToBytes(rdv21);
    tResultInfo lRead;
    // Tries every length from the empty record up to one byte short of the whole, so a cut at any
    // field boundary is covered too.
    for (qsizetype lLength = 0; lLength < lBytes.size(); ++lLength)
        ASSERT_FALSE(lRead.ReadFromBytes(lBytes.first(lLength), rdv21)) << lLength;
    // One surplus byte is refused as well: a record has to be used up exactly.
    EXPECT_FALSE(lRead.ReadFromBytes(lBytes + "x", rdv21));
    EXPECT_FALSE(lRead.ReadFromBytes(lBytes, rdvFuture));

    // The user id sits right after the options.
    QByteArray lDamaged = lBytes;
    // Flips one bit of a value without changing any length. The record can therefore still be
    // read, and only the checksum reveals the damage.
    lDamaged[6] = static_cast<char>(lDamaged[6] ^ 0x40);
    ASSERT_TRUE(lRead.ReadFromBytes(lDamaged, rdv21));
    EXPECT_EQ(lRead.ChecksumState(), tChecksumState::crcBad);
    tResultMemoryList lList;
    lList.Add(std::make_shared<tResultInfo>(lRead));
    // A result with a bad checksum can enter the list; this call is what takes it out and counts
    // it.
    EXPECT_EQ(lList.RemoveInvalidResults(), 1);
    EXPECT_TRUE(lList.IsEmpty());

    // A count of options far beyond the record.
    QByteArray lHuge = lBytes;
    // Finds the question options 1, 4, 7 of an answer by their stored form: the count 3 in 16
    // bits, then the options in 32 bits each, low byte first.
    const qsizetype lOptions = lHuge.indexOf(QByteArray::fromHex("03000100000004000000"));
    ASSERT_GT(lOptions, 0);
    // 65535 options of 4 bytes would need 262140 bytes, far more than the record has, so reading
    // must fail on the count.
    qToLittleEndian<std::uint16_t>(0xFFFF, lHuge.data() + lOptions);
    EXPECT_FALSE(lRead.ReadFromBytes(lHuge, rdv21));
}

/// The entries of the block of tagged values that ends the record, each with its tag word.
std::vector<QByteArray> TaggedEntries(const QByteArray& aRecord, qsizetype aBlockAt)
{
    std::vector<QByteArray> lEntries;
    // The block starts with a 16-bit count of its entries; the first entry follows right after it.
    qsizetype lPosition = aBlockAt + 2;
    for (int lCount = qFromLittleEndian<std::uint16_t>(aRecord.constData() + aBlockAt); lCount > 0; --lCount) {
        const auto lWord = qFromLittleEndian<std::uint32_t>(aRecord.constData() + lPosition);
        // If the top bit of the tag word is set, the entry is the word alone. Otherwise the low 20
        // bits give the payload size: the word 0x01E00002 has a payload of 2 bytes and takes 6 in
        // all.
        const qsizetype lSize = 4 + ((lWord & 0x80000000) != 0 ? 0 : (lWord & 0xFFFFF));
        lEntries.push_back(aRecord.sliced(lPosition, lSize));
        lPosition += lSize;
    }
    // The entries must end exactly where the record ends, or the block was not where the caller
    // said.
    EXPECT_EQ(lPosition, aRecord.size());
    return lEntries;
}

/// A record of the full result with other tagged values, in the order given by the ids: 0 and 1 the question items,
/// 2 to 4 the answers, 5 a value with payload of a later version (id 30), 6 a self-contained one.
QByteArray Rearranged(const std::vector<int>& aOrder)
{
    // Without lists the block is just its count of two bytes, so it starts two bytes before the
    // end. The full record differs only in the lists, which puts its block at the same position.
    const QByteArray lBare = FullResult(false, false).ToBytes(rdv21);
    const qsizetype lBlockAt = lBare.size() - 2;
    std::vector<QByteArray> lEntries = TaggedEntries(FullResult(false).ToBytes(rdv21), lBlockAt);
    // In low-byte-first order this is the word 0x01E00002: id 30 above the 20 size bits, and size
    // 2 for "ab".
    lEntries.push_back(QByteArray::fromHex("0200e001") + "ab");
    // Reads as 0x80FF1234, whose top bit is set, so no payload follows.
    lEntries.push_back(QByteArray::fromHex("3412ff80"));
    QByteArray lRecord = lBare.first(lBlockAt);
    lRecord += QByteArray(2, '\0');
    // The two zero bytes just added are the place for the new count, which has to match the
    // entries that follow.
    qToLittleEndian<std::uint16_t>(aOrder.size(), lRecord.data() + lBlockAt);
    for (const int lIndex : aOrder)
        lRecord += lEntries.at(lIndex);
    // Seals it with a new checksum.
    tResultInfo::SetStoredOption(lRecord, roDoUpload, true);
    // The flag was already on in the full result, so setting it again changes no other content
    // than the checksum.
    return lRecord;
}

TEST(ResultRecord, KeepsWhatALaterVersionAdded)
{
    // This is the order in which the record is written, with the unknown values last, so writing
    // it again must give the same bytes.
    const QByteArray lExtended = Rearranged({0, 1, 2, 3, 4, 5, 6});
    tResultInfo lRead;
    ASSERT_TRUE(lRead.ReadFromBytes(lExtended, rdv21));
    EXPECT_EQ(lRead.ChecksumState(), tChecksumState::crcOk);
    EXPECT_TRUE(lRead.GetOption(roHasUnknownData));
    EXPECT_EQ(lRead.ToBytes(rdv21), lExtended);

    // Answers that other values separate are read the same, and written together.
    const QByteArray lMixed = Rearranged({2, 5, 0, 3, 6, 1, 4});
    tResultInfo lMixedRead;
    ASSERT_TRUE(lMixedRead.ReadFromBytes(lMixed, rdv21));
    EXPECT_EQ(lMixedRead.ChecksumState(), tChecksumState::crcOk);
    EXPECT_EQ(lMixedRead.AnswerDetails(), FullResult(false).AnswerDetails());
    EXPECT_EQ(lMixedRead.QuestionItems(), FullResult(false).QuestionItems());
    tResultInfo lAgain;
    // Reading and writing once more shows that bringing the values into the usual order loses
    // nothing.
    ASSERT_TRUE(lAgain.ReadFromBytes(lMixedRead.ToBytes(rdv21), rdv21));
    EXPECT_TRUE(lAgain.IsEqual(lMixedRead));
    EXPECT_EQ(lAgain.ToBytes(rdv21), lExtended) << "the same values, in the order of this version";

    EXPECT_EQ(FullResult(false).AnswerDetails().size(), 3u);
}

// Runs each test with a rig that has a user logged in, and thus with gResultsLoginUser set. The
// rig is a member, so it is ready before the constructor's body clears the course cache.
class ResultFile : public testing::Test {
protected:
    ResultFile() { gCourseCache.reset(); }

    QString FileName() const { return gResultsLoginUser->FileName(); }

    // Saves the scores 60, 61 and 62 on three successive days; the tests tell by these scores
    // which records survived.
    void SaveThree()
    {
        for (int lIndex = 0; lIndex < 3; ++lIndex)
            ASSERT_TRUE(gResultsLoginUser->SaveResult(*test::MakeAttempt(cMarch1 + lIndex, 60.0f + lIndex)));
    }

    // Loads with a new object, so the scores come from the file and not from what
    // gResultsLoginUser holds in memory.
    static std::vector<float> LoadedScores()
    {
        tResultsLoginUser lResults(LoginUser()->UserID());
        lResults.LoadResults();
        std::vector<float> lScores;
        for (const tResultInfoPtr& lResult : lResults.Items())
            lScores.push_back(lResult->TotalScore());
        return lScores;
    }

    test::tUsersRig fRig;
};

TEST_F(ResultFile, IsMadeAtLoginAndReadsBackEqual)
{
    ASSERT_TRUE(gResultsLoginUser);
    EXPECT_EQ(FileName(), LoginUser()->ResultsFileName());
    EXPECT_TRUE(FileName().endsWith(".er2"));
    const tResultInfo lResult = FullResult(true);
    ASSERT_TRUE(gResultsLoginUser->SaveResult(lResult));
    tResultsLoginUser lResults(LoginUser()->UserID());
    lResults.LoadResults();
    ASSERT_EQ(lResults.Count(), 1);
    EXPECT_TRUE(lResults[0]->IsEqual(lResult));

    // Logging out also lets go of the results object, so nothing can be saved for a user who is
    // gone.
    gLocalUsers->SetLoginUser(nullptr);
    EXPECT_FALSE(gResultsLoginUser);
}

TEST_F(ResultFile, SavingAppendsWithoutRewriting)
{
    SaveThree();
    const QByteArray lBefore = test::ReadFile(FileName());
    ASSERT_TRUE(gResultsLoginUser->SaveResult(*test::MakeAttempt(cMarch1 + 5, 99)));
    const QByteArray lAfter = test::ReadFile(FileName());
    EXPECT_GT(lAfter.size(), lBefore.size());
    // The old content must be an unchanged beginning of the new one; a rewritten file could have
    // the right size and still fail here.
    EXPECT_TRUE(lAfter.startsWith(lBefore));
}

TEST_F(ResultFile, ACutLastRecordCostsOnlyThatRecord)
{
    SaveThree();
    const QByteArray lWhole = test::ReadFile(FileName());
    // Each record in the file has 8 bytes ahead of the result: the marker RREC and a length. Half
    // of that total removes the end of the last record but leaves its start.
    const qsizetype lLastSize = 8 + test::MakeAttempt(cMarch1 + 2, 62)->ToBytes().size();
    test::WriteFile(FileName(), lWhole.first(lWhole.size() - lLastSize / 2));

    tResultsLoginUser lResults(LoginUser()->UserID());
    lResults.LoadResults();
    EXPECT_EQ(lResults.Count(), 2);
    EXPECT_EQ(lResults.SkippedRecords(), 1);

    // A result saved after the torn one is not lost either.
    ASSERT_TRUE(gResultsLoginUser->SaveResult(*test::MakeAttempt(cMarch1 + 9, 90)));
    EXPECT_THAT(LoadedScores(), testing::ElementsAre(60, 61, 90));

    int lProcessed = 0;
    int lFixed = 0;
    ASSERT_TRUE(gResultsLoginUser->RepairResults(lProcessed, lFixed));
    // Three good records and the torn one are processed, and the torn one is the one fixed.
    EXPECT_EQ(lProcessed, 4);
    EXPECT_EQ(lFixed, 1);
    lResults.LoadResults();
    EXPECT_EQ(lResults.Count(), 3);
    EXPECT_EQ(lResults.SkippedRecords(), 0);
    // A second repair finds nothing to do, which shows that the first one left a whole file.
    ASSERT_TRUE(gResultsLoginUser->RepairResults(lProcessed, lFixed));
    EXPECT_EQ(lFixed, 0);
}

TEST_F(ResultFile, ADamagedRecordInTheMiddleIsPassedOver)
{
    SaveThree();
    QByteArray lBytes = test::ReadFile(FileName());
    // Searches from one byte past the first marker and so finds the second record.
    const qsizetype lSecond = lBytes.indexOf("RREC", lBytes.indexOf("RREC") + 1);
    for (const int lOffset : {30, 4}) { // inside the result, then its length
        // Starts from the undamaged bytes each time, so only one place is wrong per round.
        QByteArray lDamaged = lBytes;
        lDamaged[lSecond + lOffset] = static_cast<char>(lDamaged[lSecond + lOffset] ^ 0x5A);
        test::WriteFile(FileName(), lDamaged);
        // Even with a wrong length, which cannot lead to the next record, the third one is found
        // again.
        EXPECT_THAT(LoadedScores(), testing::ElementsAre(60, 62)) << lOffset;
    }
}

TEST_F(ResultFile, AFileOfAnotherKindIsSetAside)
{
    test::WriteFile(FileName(), "not results");
    test::ExpectReport(Text(text::DataFileDamaged));
    ASSERT_TRUE(gResultsLoginUser->SaveResult(*test::MakeAttempt(cMarch1, 70)));
    // The foreign content is moved to the backup and not overwritten, and the save then goes to a
    // new file.
    EXPECT_EQ(test::ReadFile(FileName() + ".bak"), "not results");
    EXPECT_THAT(LoadedScores(), testing::ElementsAre(70));
}

TEST_F(ResultFile, AFileLargerThanABackupIsRefusedUnread)
{
    SaveThree();
    // Sparse: the file takes no room, and it would take 1 GB of memory to read.
    ASSERT_TRUE(QFile(FileName()).resize((qint64{1} << 30) + 1));
    tResultsLoginUser lResults(LoginUser()->UserID());
    EXPECT_THAT([&] { lResults.LoadResults(); },
                testing::ThrowsMessage<tException>(testing::HasSubstr("is too large to read: 1025 MB")));
    test::ExpectReport("is too large to read");
    // Changing flags has to read the file too, so it fails with a report. No backup appears,
    // because a file that is too large is not treated as damaged.
    EXPECT_FALSE(lResults.ClearDoUploadFlag(lResults));
    EXPECT_FALSE(QFile::exists(FileName() + ".bak"));
}

TEST_F(ResultFile, NoResultIsWrittenBeyondWhatCanBeRead)
{
    SaveThree();
    // Sparse, a few bytes short of the limit: what was saved must stay readable.
    const qint64 lFull = (qint64{1} << 30) - 16;
    ASSERT_TRUE(QFile(FileName()).resize(lFull));
    test::ExpectReport(Text(text::ResultsFull));
    EXPECT_FALSE(gResultsLoginUser->SaveResult(*test::MakeAttempt(cMarch1 + 5, 99)));
    // The refusal comes before anything is written, so the size is unchanged.
    EXPECT_EQ(QFile(FileName()).size(), lFull);
}

TEST_F(ResultFile, DownloadsMergeOnceAndOnlyConfirmedUploadsLoseTheirFlag)
{
    for (int lIndex = 0; lIndex < 3; ++lIndex) {
        // Thirds of a day have no exact binary form, so matching results by their date has to
        // stand up to rounding.
        const tResultInfoPtr lResult = test::MakeAttempt(cMarch1 + lIndex / 3.0, 70.0f + lIndex);
        lResult->SetOption(roDoUpload, true);
        ASSERT_TRUE(gResultsLoginUser->SaveResult(*lResult));
    }
    const auto lSize = OSFileSize(FileName());
    tResultsLoginUser lPending(LoginUser()->UserID());
    lPending.LoadUnsubmittedCloudResults();
    ASSERT_EQ(lPending.Count(), 3);

    // The service confirmed the first two.
    tResultMemoryList lConfirmed;
    lConfirmed.Add(lPending[0]);
    lConfirmed.Add(lPending[1]);
    ASSERT_TRUE(gResultsLoginUser->ClearDoUploadFlag(lConfirmed));
    // Clearing the flag keeps every record at its length, so the file stays the same size.
    EXPECT_EQ(OSFileSize(FileName()), lSize);
    lPending.LoadUnsubmittedCloudResults();
    ASSERT_EQ(lPending.Count(), 1);
    // The third result was not confirmed and must remain due for upload.
    EXPECT_EQ(lPending[0]->TotalScore(), 72);

    // A download of the first, twice, with its flag cleared as the service sends it, then its removal.
    gResultsLoginUser->LoadResults();
    const auto lDownloaded = std::make_shared<tResultInfo>();
    // Has the date and score of the second saved result and goes through the older record version.
    // It must still be recognized as already present, so the merge returns false and the count
    // stays 3.
    tResultInfo lSource = *test::MakeAttempt(cMarch1 + 1 / 3.0, 71);
    ASSERT_TRUE(lDownloaded->ReadFromBytes(lSource.ToBytes(rdv10), rdv10));
    EXPECT_FALSE(gResultsLoginUser->MergeResult(lDownloaded, false));
    EXPECT_EQ(gResultsLoginUser->Count(), 3);
    const auto lNew = std::make_shared<tResultInfo>(*test::MakeAttempt(cMarch1 + 4, 50));
    EXPECT_TRUE(gResultsLoginUser->MergeResult(lNew, false));
    // A copy is a different object with the same content; the content decides, so it is not added
    // twice.
    EXPECT_FALSE(gResultsLoginUser->MergeResult(std::make_shared<tResultInfo>(*lNew), false));
    EXPECT_EQ(gResultsLoginUser->Count(), 4);
    // With true the call removes the matching result. A second removal finds none and returns
    // false.
    EXPECT_TRUE(gResultsLoginUser->MergeResult(lDownloaded, true));
    EXPECT_FALSE(gResultsLoginUser->MergeResult(lDownloaded, true));
    // The merges have changed only the list in memory; this writes it to the file, now without 71.
    ASSERT_TRUE(gResultsLoginUser->SaveAllResults());
    EXPECT_THAT(LoadedScores(), testing::ElementsAre(70, 72, 50));
}

TEST_F(ResultFile, DeletingReportsTheResultFile)
{
    SaveThree();
    int lDeleted = 0;
    // With true the call only counts what would go. The limit itself is kept: of days 0, 1 and 2
    // only day 0 is earlier than day 1.
    ASSERT_TRUE(gResultsLoginUser->DeleteResults(cMarch1 + 1, lDeleted, true));
    EXPECT_EQ(lDeleted, 1);
    EXPECT_THAT(LoadedScores(), testing::ElementsAre(60, 61, 62));
    ASSERT_TRUE(gResultsLoginUser->DeleteResults(cMarch1 + 1, lDeleted, false));
    EXPECT_THAT(LoadedScores(), testing::ElementsAre(61, 62));
    EXPECT_TRUE(gResultsLoginUser->DeleteResultFile());
    EXPECT_FALSE(OSFileExists(FileName()));
    // Deleting a file that is already gone counts as success.
    EXPECT_TRUE(gResultsLoginUser->DeleteResultFile());
}

#ifdef Q_OS_LINUX
/// Marks a file as one that nobody, not even the superuser, may delete, as long as it lives.
class tUndeletable {
public:
    explicit tUndeletable(const QString& aPath)
        : fHandle(open(aPath.toLocal8Bit().constData(), O_RDONLY))
    {
        // Needs an open handle and a file system that supports the flag. On failure the object
        // still exists, so a test has to ask IsSet before relying on it.
        fIsSet = fHandle >= 0 && SetImmutable(true);
    }
    ~tUndeletable()
    {
        // The flag is taken off while the handle is still open; otherwise the file could not be
        // removed after the test either.
        if (fIsSet)
            SetImmutable(false);
        if (fHandle >= 0)
            close(fHandle);
    }
    // A copy would close the same handle twice and lift the flag too early.
    tUndeletable(const tUndeletable&) = delete;
    tUndeletable& operator=(const tUndeletable&) = delete;

    bool IsSet() const { return fIsSet; }

private:
    bool SetImmutable(bool aOn) const
    {
        int lFlags = 0;
        // Reads the present flags first, so that only the immutable bit changes and the others are
        // kept.
        if (ioctl(fHandle, FS_IOC_GETFLAGS, &lFlags) != 0)
            return false;
        lFlags = aOn ? lFlags | FS_IMMUTABLE_FL : lFlags & ~FS_IMMUTABLE_FL;
        return ioctl(fHandle, FS_IOC_SETFLAGS, &lFlags) == 0;
    }

    int fHandle;
    bool fIsSet = false;
};

TEST_F(ResultFile, AResultFileThatCannotBeDeletedIsReported)
{
    SaveThree();
    // A second results file of the same user under another path, which DeleteResultFile has to
    // remove as well.
    const QString lOldFile = gPath.GetResultsFile(LoginUser()->UserID());
    test::WriteFile(lOldFile, "");
    {
        const tUndeletable lLock(FileName());
        ASSERT_TRUE(lLock.IsSet()) << "the test needs a file system that can make a file immutable";
        test::ExpectReport(Text(text::CannotDeleteResults, LoginUser()->UserID()));
        EXPECT_FALSE(gResultsLoginUser->DeleteResultFile());
        // The failure on one file does not stop the other from being deleted.
        EXPECT_FALSE(OSFileExists(lOldFile));
    }
    // The lock ended with the block, and the results are all still there.
    EXPECT_THAT(LoadedScores(), testing::ElementsAre(60, 61, 62));
}

/// Lets the files of the process grow only to that size while it lives, as a full disk would.
class tFileSizeLimit {
public:
    explicit tFileSizeLimit(rlim_t aBytes)
    {
        getrlimit(RLIMIT_FSIZE, &fBefore);
        // Growing a file past the limit raises SIGXFSZ, which by default ends the process.
        // Ignored, it lets the write fail with an error that the code can handle.
        fOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lLimit = fBefore;
        // Lowers only the soft limit. The hard one stays, so the destructor can raise the limit
        // again without special rights.
        lLimit.rlim_cur = aBytes;
        setrlimit(RLIMIT_FSIZE, &lLimit);
    }
    ~tFileSizeLimit()
    {
        // Lifts the limit before the old handler returns, so no write in between can raise the
        // signal with its default effect.
        setrlimit(RLIMIT_FSIZE, &fBefore);
        std::signal(SIGXFSZ, fOldHandler);
    }
    tFileSizeLimit(const tFileSizeLimit&) = delete;
    tFileSizeLimit& operator=(const tFileSizeLimit&) = delete;

private:
    rlimit fBefore{};
    void (*fOldHandler)(int) = nullptr;
};

TEST_F(ResultFile, ADiskThatFillsDuringASaveLeavesNoTornRecord)
{
    SaveThree();
    const QByteArray lBefore = test::ReadFile(FileName());
    test::ExpectReport(Text(text::ResultNotSaved));
    {
        // Room for 20 more bytes lets a write begin but not finish, as the full result is much
        // longer.
        const tFileSizeLimit lFull(static_cast<rlim_t>(lBefore.size() + 20));
        EXPECT_FALSE(gResultsLoginUser->SaveResult(FullResult(true)));
    }
    // What was written of the new record has been taken back, so the file is byte for byte as
    // before.
    EXPECT_EQ(test::ReadFile(FileName()), lBefore);
    // With the limit gone, the next save appends right behind the third record and nothing has to
    // be skipped on loading.
    ASSERT_TRUE(gResultsLoginUser->SaveResult(*test::MakeAttempt(cMarch1 + 5, 99)));
    tResultsLoginUser lResults(LoginUser()->UserID());
    lResults.LoadResults();
    EXPECT_EQ(lResults.SkippedRecords(), 0);
    EXPECT_THAT(LoadedScores(), testing::ElementsAre(60, 61, 62, 99));
}
#endif

} // namespace
} // namespace velkora
