#include "users/results/ResultInfo.h"

#include "foundation/core/Check.h"
#include "foundation/core/Format.h"
#include "foundation/core/Numbers.h"
#include "foundation/streams/Checksums.h"
#include "foundation/streams/Stream.h"
#include "foundation/time/Clock.h"
#include "music/records/AddValueTag.h"

#include <cmath>

namespace velkora {

// A record: the data version (1 byte), the checksum of all that follows it (4 bytes), the options (1 byte, kept at
// this place so that a flag can be changed inside a file), the fixed fields, the titles, and a block of tagged values
// with the question items and the answer details.
namespace {

constexpr std::uint32_t cChecksumSeed = 0x52534C54;
constexpr int cChecksumOffset = 1;
constexpr int cOptionsOffset = 5;

enum tResultTag : int { rtQuestionItem = 1, rtAnswerDetails = 2 };

enum tResultFlag : std::uint8_t { rfUsesPercentScore = 1, rfCompleted = 2, rfCourseResult = 4 };

/// The options that a record keeps; the others are found out when it is read.
constexpr auto cStoredOptions = tResultOptions{tResultOption::roTeacherAssigned, tResultOption::roDoUpload};

bool IsWritableVersion(tResultDataVersion aVersion)
{
    return aVersion >= tResultDataVersion::rdv10 && aVersion <= tResultDataVersion::rdv21;
}

template <class tEnum>
bool ReadEnum(tStream& aStream, tEnum& aValue, tEnum aLast)
{
    std::uint8_t lByte = 0;
    if (!OSStreamRead(aStream, lByte) || lByte > static_cast<std::uint8_t>(aLast))
        return false;
    aValue = static_cast<tEnum>(lByte);
    return true;
}

bool ReadText(tStream& aStream, QString& aText)
{
    return OSStreamReadUTF8StringSize(aStream, aText) >= 2;
}

void WriteQuestionItem(tStream& aStream, const tQuestionItemRec& aItem)
{
    OSStreamWrite(aStream, aItem.ID, aItem.Correct, aItem.Total);
    OSStreamWriteUTF8String(aStream, aItem.Name);
}

bool ReadQuestionItem(tStream& aStream, tQuestionItemRec& aItem)
{
    return OSStreamRead(aStream, aItem.ID, aItem.Correct, aItem.Total) && ReadText(aStream, aItem.Name);
}

void WriteAnswerDetails(tStream& aStream, const tAnswerDetails& aDetails, bool aWithVoices)
{
    OSStreamWrite(aStream, aDetails.Score, aDetails.AnswerDuration, aDetails.Tempo);
    OSStreamWriteAs<std::uint16_t>(aStream, std::min<std::size_t>(aDetails.QuestionOptions.size(), 0xFFFF));
    for (std::size_t lIndex = 0; lIndex < aDetails.QuestionOptions.size() && lIndex < 0xFFFF; ++lIndex)
        OSStreamWriteAs<std::int32_t>(aStream, aDetails.QuestionOptions[lIndex]);
    OSStreamWriteAs<std::int32_t>(aStream, aDetails.QuestionID);
    OSStreamWriteAs<std::int32_t>(aStream, aDetails.AnswerID);
    OSStreamWriteAs<std::int32_t>(aStream, aDetails.QuestionPlayCount);
    OSStreamWriteAs<std::uint8_t>(aStream, aDetails.UpperInstrument);
    OSStreamWriteAs<std::uint8_t>(aStream, aDetails.LowerInstrument);
    OSStreamWriteAs<std::uint32_t>(aStream, aDetails.InputMethods.Bits());
    OSStreamWriteUTF8String(aStream, aDetails.EvaluationText);
    const QByteArray& lVoices = aWithVoices ? aDetails.VoiceListStream : QByteArray();
    OSStreamWriteAs<std::uint32_t>(aStream, lVoices.size());
    OSStreamWriteBytes(aStream, lVoices);
}

bool ReadAnswerDetails(tStream& aStream, tAnswerDetails& aDetails)
{
    std::uint16_t lOptionCount = 0;
    if (!OSStreamRead(aStream, aDetails.Score, aDetails.AnswerDuration, aDetails.Tempo, lOptionCount)
        || OSStreamRemaining(aStream) < std::int64_t{lOptionCount} * 4)
        return false;
    aDetails.QuestionOptions.resize(lOptionCount);
    for (int& lOption : aDetails.QuestionOptions)
        if (!OSStreamReadAs<std::int32_t>(aStream, lOption))
            return false;
    std::uint32_t lInputMethods = 0;
    std::uint32_t lVoiceSize = 0;
    if (!OSStreamReadAs<std::int32_t>(aStream, aDetails.QuestionID)
        || !OSStreamReadAs<std::int32_t>(aStream, aDetails.AnswerID)
        || !OSStreamReadAs<std::int32_t>(aStream, aDetails.QuestionPlayCount)
        || !ReadEnum(aStream, aDetails.UpperInstrument, tVisibleElement::ewInfoText2)
        || !ReadEnum(aStream, aDetails.LowerInstrument, tVisibleElement::ewInfoText2)
        || !OSStreamRead(aStream, lInputMethods) || !ReadText(aStream, aDetails.EvaluationText)
        || !OSStreamRead(aStream, lVoiceSize) || OSStreamRemaining(aStream) < std::int64_t{lVoiceSize})
        return false;
    aDetails.InputMethods = tAnswerInputMethods::FromBits(lInputMethods)
                            & tAnswerInputMethods::Range(tAnswerInputMethod::aipNotSet, tAnswerInputMethod::aipAudio);
    aDetails.VoiceListStream.clear();
    return lVoiceSize == 0 || OSStreamReadBytes(aStream, lVoiceSize, aDetails.VoiceListStream);
}

/// One entry of the block of tagged values, with its payload.
void WriteLongTag(tStream& aStream, int aTagID, const QByteArray& aPayload)
{
    const bool lFits = aPayload.size() <= static_cast<qsizetype>(tAddValueTag::cMaxSize);
    OSStreamWrite(aStream, tAddValueTag(false, aTagID, lFits ? static_cast<std::uint32_t>(aPayload.size()) : 0).Data());
    if (!lFits)
        OSStreamWriteAs<std::uint32_t>(aStream, aPayload.size());
    OSStreamWriteBytes(aStream, aPayload);
}

template <class tWriter>
QByteArray Payload(tWriter&& aWrite)
{
    tMemoryStream lStream;
    lStream.open(QIODevice::WriteOnly);
    aWrite(lStream);
    return lStream.data();
}

} // namespace

/// Reads and writes the stored form of a result.
class tResultRecordCodec {
public:
    static void WriteBody(const tResultInfo& aResult, tStream& aStream);
    static bool ReadBody(tResultInfo& aResult, tStream& aStream);
};

void tResultRecordCodec::WriteBody(const tResultInfo& aResult, tStream& aStream)
{
    const auto& r = aResult;
    std::uint8_t lFlags = 0;
    if (r.fUsesPercentScore)
        lFlags |= rfUsesPercentScore;
    if (r.fCompleted)
        lFlags |= rfCompleted;
    if (r.fIsCourseResult)
        lFlags |= rfCourseResult;
    OSStreamWriteAs<std::int32_t>(aStream, r.fUserID);
    OSStreamWriteAs<double>(aStream, r.fDateTime);
    OSStreamWrite(aStream, r.fExerciseType.fSourceMaterial, r.fExerciseType.fSourceModifier,
                  r.fExerciseType.fQuestionPresentation, r.fExerciseType.fAnswerType, r.fExerciseID, lFlags);
    OSStreamWriteAs<std::uint8_t>(aStream, r.fSaveOptions.Bits());
    OSStreamWriteAs<std::int16_t>(aStream, Clamp(r.fTempo, -32768, 32767));
    OSStreamWriteAs<std::int16_t>(aStream, Clamp(r.fTransposition, -32768, 32767));
    OSStreamWrite(aStream, r.fDurationSum, r.fAnswerDurationSum);
    OSStreamWriteAs<std::int32_t>(aStream, r.fQuestionsInLesson);
    OSStreamWriteAs<std::int32_t>(aStream, r.fSupplementalQuestions);
    OSStreamWriteAs<std::int32_t>(aStream, r.fQuestionsAsked);
    OSStreamWriteAs<std::int32_t>(aStream, r.fQuestionsAnswered);
    OSStreamWrite(aStream, r.fTotalScore, r.fResultCorrectLevel, r.fResultFailLevel);
    if (r.fIsCourseResult) {
        OSStreamWrite(aStream, r.fCourseID);
        OSStreamWriteAs<std::int16_t>(aStream, Clamp(r.fModuleIndex, -1, 32767));
        OSStreamWriteAs<std::int32_t>(aStream, r.fLessonIndex);
        OSStreamWriteUTF8String(aStream, r.fCourseTitle);
        OSStreamWriteUTF8String(aStream, r.fModuleTitle);
        OSStreamWriteUTF8String(aStream, r.fLessonTitle);
    } else {
        OSStreamWriteUTF8String(aStream, r.fPresetTitle);
    }

    const bool lWithVoices = r.fSaveOptions.Contains(tSaveResultOption::sroIncludeVoiceList);
    const std::size_t lCount = r.fQuestionItems.size() + r.fAnswerDetails.size() + r.fUnknownTags.size();
    OSStreamWriteAs<std::uint16_t>(aStream, std::min<std::size_t>(lCount, 0xFFFF));
    std::size_t lWritten = 0;
    for (const tQuestionItemRec& lItem : r.fQuestionItems)
        if (lWritten++ < 0xFFFF)
            WriteLongTag(aStream, rtQuestionItem, Payload([&](tStream& s) { WriteQuestionItem(s, lItem); }));
    for (const tAnswerDetails& lDetails : r.fAnswerDetails)
        if (lWritten++ < 0xFFFF)
            WriteLongTag(aStream, rtAnswerDetails,
                         Payload([&](tStream& s) { WriteAnswerDetails(s, lDetails, lWithVoices); }));
    for (const QByteArray& lUnknown : r.fUnknownTags)
        if (lWritten++ < 0xFFFF)
            OSStreamWriteBytes(aStream, lUnknown);
}

bool tResultRecordCodec::ReadBody(tResultInfo& aResult, tStream& aStream)
{
    auto& r = aResult;
    std::uint8_t lFlags = 0;
    std::uint8_t lSaveOptions = 0;
    std::int16_t lTempo = 0;
    std::int16_t lTransposition = 0;
    if (!OSStreamReadAs<std::int32_t>(aStream, r.fUserID) || !OSStreamRead(aStream, r.fDateTime)
        || !ReadEnum(aStream, r.fExerciseType.fSourceMaterial, tExSourceMaterial::esmLibScale)
        || !ReadEnum(aStream, r.fExerciseType.fSourceModifier, tExSourceModifier::exmAddRhythmErrors)
        || !ReadEnum(aStream, r.fExerciseType.fQuestionPresentation, tExQuestionPresentation::eqpPlayShowVariants)
        || !ReadEnum(aStream, r.fExerciseType.fAnswerType, tExAnswerType::eatNotateRhythm)
        || !ReadEnum(aStream, r.fExerciseID, cLastExerciseID)
        || !OSStreamRead(aStream, lFlags, lSaveOptions, lTempo, lTransposition, r.fDurationSum, r.fAnswerDurationSum)
        || !OSStreamReadAs<std::int32_t>(aStream, r.fQuestionsInLesson)
        || !OSStreamReadAs<std::int32_t>(aStream, r.fSupplementalQuestions)
        || !OSStreamReadAs<std::int32_t>(aStream, r.fQuestionsAsked)
        || !OSStreamReadAs<std::int32_t>(aStream, r.fQuestionsAnswered)
        || !OSStreamRead(aStream, r.fTotalScore, r.fResultCorrectLevel, r.fResultFailLevel))
        return false;
    r.fUsesPercentScore = (lFlags & rfUsesPercentScore) != 0;
    r.fCompleted = (lFlags & rfCompleted) != 0;
    r.fIsCourseResult = (lFlags & rfCourseResult) != 0;
    r.fSaveOptions =
        tSaveResultOptions::FromBits(lSaveOptions) & tSaveResultOptions{tSaveResultOption::sroIncludeVoiceList};
    r.fTempo = lTempo;
    r.fTransposition = lTransposition;
    if (r.fIsCourseResult) {
        std::int16_t lModule = -1;
        std::int32_t lLesson = -1;
        if (!OSStreamRead(aStream, r.fCourseID, lModule, lLesson) || !ReadText(aStream, r.fCourseTitle)
            || !ReadText(aStream, r.fModuleTitle) || !ReadText(aStream, r.fLessonTitle))
            return false;
        r.fModuleIndex = lModule;
        r.fLessonIndex = lLesson;
    } else if (!ReadText(aStream, r.fPresetTitle)) {
        return false;
    }

    bool lHasUnknownData = false;
    const bool lTagsRead = tAddValueTagStreamer::ReadAll(aStream, [&](tAddValueTag aTag, std::uint32_t aSize) {
        if (aTag.IsSelfContained()) {
            lHasUnknownData = true;
            r.fUnknownTags.push_back(Payload([&](tStream& s) { OSStreamWrite(s, aTag.Data()); }));
            return tAddValueTagResult::atrHandled;
        }
        QByteArray lPayload;
        if (!OSStreamReadBytes(aStream, aSize, lPayload))
            return tAddValueTagResult::atrAbort;
        tMemoryStream lStream(lPayload);
        lStream.open(QIODevice::ReadOnly);
        bool lRead = true;
        if (aTag.TagId() == rtQuestionItem) {
            lRead = ReadQuestionItem(lStream, r.fQuestionItems.emplace_back());
        } else if (aTag.TagId() == rtAnswerDetails) {
            lRead = ReadAnswerDetails(lStream, r.fAnswerDetails.emplace_back());
        } else {
            lHasUnknownData = true;
            r.fUnknownTags.push_back(Payload([&](tStream& s) { WriteLongTag(s, aTag.TagId(), lPayload); }));
            return tAddValueTagResult::atrHandled;
        }
        if (!lRead)
            return tAddValueTagResult::atrAbort;
        // A later version may add fields to an entry; those are not kept.
        lHasUnknownData = lHasUnknownData || !lStream.atEnd();
        return tAddValueTagResult::atrHandled;
    });
    if (!lTagsRead || !aStream.atEnd())
        return false;
    r.fOptions.Set(tResultOption::roHasUnknownData, lHasUnknownData);
    return true;
}

void tResultInfo::InitNewResult(const tExerciseType& aExerciseType, const tResultSummary& aSummary)
{
    fExerciseType = aExerciseType;
    fExerciseID = aSummary.ExerciseID != tExerciseID::excNone ? aSummary.ExerciseID : ExerciseTypeToId(aExerciseType);
    fUsesPercentScore = aSummary.UsesPercentScore;
    fDateTime = aSummary.ExerciseBeginDateTime >= 1 ? aSummary.ExerciseBeginDateTime : Now();
    fDurationSum = aSummary.DurationSum;
    fAnswerDurationSum = aSummary.AnswerDurationSum;
    fQuestionsInLesson = aSummary.QuestionsInLesson;
    fSupplementalQuestions = aSummary.SupplementalQuestions;
    fResultCorrectLevel = aSummary.ResultCorrectLevel;
    fResultFailLevel = aSummary.ResultFailLevel;
    fQuestionsAsked = aSummary.QuestionsAsked;
    fQuestionsAnswered = aSummary.QuestionsAnswered;
    fTotalScore = aSummary.TotalScore;
    fSaveOptions = aSummary.SaveOptions;
    fAnswerDetails = aSummary.AnswerDetails;
    if (!fSaveOptions.Contains(tSaveResultOption::sroIncludeVoiceList))
        for (tAnswerDetails& lDetails : fAnswerDetails)
            lDetails.VoiceListStream.clear();
    // As the statistics decide it: below the correct level the supplemental questions belong to the lesson.
    const int lNeeded =
        fTotalScore >= fResultCorrectLevel ? fQuestionsInLesson : fQuestionsInLesson + fSupplementalQuestions;
    fCompleted = fQuestionsInLesson > 0 && fQuestionsAnswered >= lNeeded;
    DataChanged();
}

void tResultInfo::SetExerciseState(int aTempo, int aTransposition)
{
    fTempo = aTempo;
    fTransposition = aTransposition;
    DataChanged();
}

void tResultInfo::InitCourseResult(std::uint64_t aCourseID, int aModuleIndex, int aLessonIndex, int aQuestionsInLesson,
                                   const QString& aCourseTitle, const QString& aModuleTitle,
                                   const QString& aLessonTitle)
{
    fIsCourseResult = true;
    fCourseID = aCourseID;
    fModuleIndex = aModuleIndex;
    fLessonIndex = aLessonIndex;
    // -1 keeps the count of the statistics.
    if (aQuestionsInLesson >= 0)
        fQuestionsInLesson = aQuestionsInLesson;
    fCourseTitle = aCourseTitle;
    fModuleTitle = aModuleTitle;
    fLessonTitle = aLessonTitle;
    fPresetTitle.clear();
    DataChanged();
}

void tResultInfo::InitCustomizedResult(const QString& aPresetTitle)
{
    fIsCourseResult = false;
    fCourseID = 0;
    fModuleIndex = -1;
    fLessonIndex = -1;
    fCourseTitle.clear();
    fModuleTitle.clear();
    fLessonTitle.clear();
    fPresetTitle = aPresetTitle;
    DataChanged();
}

bool tResultInfo::ReadFromBytes(const QByteArray& aBytes, tResultDataVersion aDataVersion)
{
    if (!IsWritableVersion(aDataVersion) || aBytes.size() <= cOptionsOffset)
        return false;
    const auto lStoredVersion = static_cast<tResultDataVersion>(static_cast<std::uint8_t>(aBytes[0]));
    if (!IsWritableVersion(lStoredVersion))
        return false;
    tMemoryStream lStream(aBytes);
    lStream.open(QIODevice::ReadOnly);
    std::uint8_t lVersion = 0;
    std::uint32_t lChecksum = 0;
    std::uint8_t lOptions = 0;
    if (!OSStreamRead(lStream, lVersion, lChecksum, lOptions))
        return false;
    tResultInfo lRead;
    lRead.fOptions = tResultOptions::FromBits(lOptions) & cStoredOptions;
    try {
        if (!tResultRecordCodec::ReadBody(lRead, lStream))
            return false;
    } catch (const std::exception&) {
        // Text that is not UTF-8.
        return false;
    }
    const bool lChecksumOk =
        lChecksum == MurmurHash3_x86_32(QByteArrayView(aBytes).sliced(cOptionsOffset), cChecksumSeed);
    lRead.fChecksumState = lChecksumOk ? tChecksumState::crcOk : tChecksumState::crcBad;
    *this = std::move(lRead);
    return true;
}

bool tResultInfo::WriteToBytes(QByteArray& aBytes, tResultDataVersion aDataVersion) const
{
    if (!Check(IsWritableVersion(aDataVersion), "tResultInfo.WriteToBytes: Unknown DataVersion"))
        return false;
    tMemoryStream lStream;
    lStream.open(QIODevice::WriteOnly);
    OSStreamWriteAs<std::uint8_t>(lStream, aDataVersion);
    OSStreamWriteAs<std::uint32_t>(lStream, 0);
    OSStreamWriteAs<std::uint8_t>(lStream, (fOptions & cStoredOptions).Bits());
    tResultRecordCodec::WriteBody(*this, lStream);
    aBytes = lStream.data();
    const std::uint32_t lChecksum = MurmurHash3_x86_32(QByteArrayView(aBytes).sliced(cOptionsOffset), cChecksumSeed);
    qToLittleEndian(lChecksum, aBytes.data() + cChecksumOffset);
    fChecksumState = tChecksumState::crcOk;
    return true;
}

QByteArray tResultInfo::ToBytes(tResultDataVersion aDataVersion) const
{
    QByteArray lBytes;
    WriteToBytes(lBytes, aDataVersion);
    return lBytes;
}

void tResultInfo::SetOption(tResultOption aOption, bool aValue)
{
    if (fOptions.Contains(aOption) == aValue)
        return;
    fOptions.Set(aOption, aValue);
    DataChanged();
}

void tResultInfo::SetUserID(int aUserID)
{
    fUserID = aUserID;
    DataChanged();
}

void tResultInfo::SetDateTime(tDateTime aDateTime)
{
    fDateTime = aDateTime;
    DataChanged();
}

std::int64_t tResultInfo::DateTimeFixed() const
{
    return DoubleToFixed32(fDateTime);
}

double tResultInfo::DurationDays() const
{
    return fDurationSum / 86400.0;
}

tPassStatus tResultInfo::PassStatus() const
{
    if (!fCompleted)
        return tPassStatus::pasNotSet;
    if (fTotalScore >= fResultCorrectLevel)
        return tPassStatus::pasPassed;
    return fTotalScore >= fResultFailLevel ? tPassStatus::pasAccepted : tPassStatus::pasFailed;
}

void tResultInfo::SetQuestionItemCount(int aCount)
{
    fQuestionItems.resize(static_cast<std::size_t>(std::max(aCount, 0)));
    DataChanged();
}

tQuestionItemRec tResultInfo::GetQuestionItem(int aIndex) const
{
    if (!Check(aIndex >= 0 && aIndex < QuestionItemCount(), "tResultInfo.GetQuestionItem: Index:%d Count:%d", aIndex,
               QuestionItemCount()))
        return {};
    return fQuestionItems[static_cast<std::size_t>(aIndex)];
}

void tResultInfo::SetQuestionItem(int aIndex, const tQuestionItemRec& aItem)
{
    if (!Check(aIndex >= 0 && aIndex < QuestionItemCount(), "tResultInfo.SetQuestionItem: Index:%d Count:%d", aIndex,
               QuestionItemCount()))
        return;
    fQuestionItems[static_cast<std::size_t>(aIndex)] = aItem;
    DataChanged();
}

int tResultInfo::ResultPercent(int aIndex) const
{
    if (aIndex < 0)
        return fQuestionsAnswered > 0 ? Round(fTotalScore) : -1;
    if (aIndex >= QuestionItemCount())
        return -1;
    const tQuestionItemRec& lItem = fQuestionItems[static_cast<std::size_t>(aIndex)];
    return lItem.Total > 0 ? Round(100.0 * lItem.Correct / lItem.Total) : -1;
}

QString tResultInfo::ResultPercentStr(int aIndex) const
{
    const int lPercent = ResultPercent(aIndex);
    if (lPercent < 0)
        return {};
    if (aIndex < 0)
        return OSFormat("%d %%", lPercent);
    const tQuestionItemRec& lItem = fQuestionItems[static_cast<std::size_t>(aIndex)];
    return OSFormat("%d %%  (%d/%d)", lPercent, lItem.Correct, lItem.Total);
}

bool tResultInfo::IsEqual(const tResultInfo& aOther) const
{
    auto lFields = [](const tResultInfo& r) {
        return std::tie(r.fUserID, r.fDateTime, r.fOptions, r.fExerciseType, r.fExerciseID, r.fUsesPercentScore,
                        r.fTempo, r.fTransposition, r.fDurationSum, r.fAnswerDurationSum, r.fQuestionsInLesson,
                        r.fSupplementalQuestions, r.fQuestionsAsked, r.fQuestionsAnswered, r.fTotalScore,
                        r.fResultCorrectLevel, r.fResultFailLevel, r.fCompleted, r.fSaveOptions, r.fIsCourseResult,
                        r.fCourseID, r.fModuleIndex, r.fLessonIndex, r.fCourseTitle, r.fModuleTitle, r.fLessonTitle,
                        r.fPresetTitle, r.fQuestionItems, r.fAnswerDetails, r.fUnknownTags);
    };
    return lFields(*this) == lFields(aOther);
}

} // namespace velkora
