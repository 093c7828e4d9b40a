/*
 * Turns a finished lesson into a result and converts results to and from their stored record.
 * WriteToBytes lays out a header, lets tResultRecordCodec write the body, and seals the record
 * with a checksum; Read goes the same way back through tByteReader, which refuses to run past the
 * end. Answer details stay in their encoded form inside fAnswerStore, between fAnswerBegin and
 * fAnswerEnd, and are decoded when AnswerDetails is called. WriteBody, ReadBody and IsEqual cover
 * the same fields, so a new stored field belongs in all three.
 */
#include "users/results/ResultInfo.h"

#include "foundation/core/Check.h"
#include "foundation/core/Format.h"
#include "foundation/core/Numbers.h"
#include "foundation/streams/Checksums.h"
#include "foundation/streams/Stream.h"
#include "foundation/time/Clock.h"
#include "music/records/AddValueTag.h"

#include <QStringDecoder>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velkora {

// A record: the data version (1 byte), the checksum of all that follows it (4 bytes), the options (1 byte, kept at
// this place so that a flag can be changed inside a file), the fixed fields, the titles, and a block of tagged values
// with the question items and the answer details.
namespace {

// Part of the stored format: with another seed, records written earlier would no longer match
// their checksums.
constexpr std::uint32_t cChecksumSeed = 0x52534C54;
constexpr int cChecksumOffset = 1;
constexpr int cOptionsOffset = 5;

// These numbers are stored in the tag words, so an existing one must keep its meaning.
enum tResultTag : int { rtQuestionItem = 1, rtAnswerDetails = 2 };

enum tResultFlag : std::uint8_t { rfUsesPercentScore = 1, rfCompleted = 2, rfCourseResult = 4 };

/// The options that a record keeps; the others are found out when it is read.
constexpr auto cStoredOptions = tResultOptions{tResultOption::roTeacherAssigned, tResultOption::roDoUpload};

// Used for reading as well as writing. The version does not select a layout: neither WriteBody nor
// ReadBody is told which one it is.
bool IsWritableVersion(tResultDataVersion aVersion)
{
    return aVersion >= tResultDataVersion::rdv10 && aVersion <= tResultDataVersion::rdv21;
}

// With is_transparent and std::equal_to<>, the pool can be searched by a string_view, without
// building a std::string for each lookup.
struct tTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view aText) const { return std::hash<std::string_view>{}(aText); }
};

constexpr qsizetype cMaxPooledText = 200;
constexpr std::size_t cMaxPooledTexts = 1000;
// One pool for each thread, so that reading results on several threads needs no lock.
thread_local std::unordered_map<std::string, QString, tTextHash, std::equal_to<>> gTextPool;

/// Reads values from bytes that arrived from a file or the network: every read checks that they are there.
class tByteReader {
public:
    // The reader only views the bytes; they must outlive it and the views that it hands out.
    explicit tByteReader(QByteArrayView aBytes)
        : fBytes(aBytes)
    {
    }

    qsizetype Remaining() const { return fBytes.size() - fPosition; }
    bool AtEnd() const { return fPosition == fBytes.size(); }
    qsizetype Position() const { return fPosition; }

    // Values are little-endian on each platform. A failed read changes neither the value nor the
    // position.
    template <class T>
    bool Read(T& aValue)
    {
        if (Remaining() < static_cast<qsizetype>(sizeof(T)))
            return false;
        if constexpr (std::is_floating_point_v<T>) {
            using tBits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            // A floating-point value is read as an unsigned integer of its size, put into the
            // platform's byte order, and only then taken as a bit pattern.
            aValue = std::bit_cast<T>(qFromLittleEndian<tBits>(fBytes.data() + fPosition));
        } else {
            aValue = qFromLittleEndian<T>(fBytes.data() + fPosition);
        }
        fPosition += sizeof(T);
        return true;
    }

    // Stops at the first value that is not there; those before it have already been set.
    template <class... T>
    bool ReadAll(T&... aValues)
    {
        return (Read(aValues) && ...);
    }

    // The stored type decides how many bytes are consumed, so the type in memory may differ from
    // it without touching the format.
    template <class tStored, class T>
    bool ReadAs(T& aValue)
    {
        tStored lStored{};
        if (!Read(lStored))
            return false;
        aValue = static_cast<T>(lStored);
        return true;
    }

    // A byte above aLast fails the read, so no value past the last enumerator gets in. The limits
    // given by the callers must move when an enumeration grows, or records with the new value are
    // refused.
    template <class tEnum>
    bool ReadEnum(tEnum& aValue, tEnum aLast)
    {
        std::uint8_t lByte = 0;
        if (!Read(lByte) || lByte > static_cast<std::uint8_t>(aLast))
            return false;
        aValue = static_cast<tEnum>(lByte);
        return true;
    }

    bool ReadView(qsizetype aCount, QByteArrayView& aView)
    {
        // Comparing with what remains avoids adding a large count to the position, which could
        // overflow. The test for a negative count also catches a 32-bit size that does not fit a
        // 32-bit qsizetype.
        if (aCount < 0 || Remaining() < aCount)
            return false;
        aView = fBytes.sliced(fPosition, aCount);
        fPosition += aCount;
        return true;
    }

    /// A 16-bit byte count and that much UTF-8, which must be valid.
    bool ReadText(QString& aText)
    {
        std::uint16_t lSize = 0;
        QByteArrayView lView;
        if (!Read(lSize) || !ReadView(lSize, lView))
            return false;
        // Thousands of results repeat the same few titles, which then share one copy.
        const std::string_view lKey(lView.data(), static_cast<std::size_t>(lView.size()));
        // A text found here needs no check for valid UTF-8, because only texts that decoded
        // without error are put in the pool.
        if (const auto lFound = gTextPool.find(lKey); lFound != gTextPool.end()) {
            aText = lFound->second;
            return true;
        }
        // Stateless makes a character cut off at the end an error, instead of leaving it pending
        // for a next call.
        QStringDecoder lDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        aText = lDecoder(lView);
        if (lDecoder.hasError())
            return false;
        // The limit counts UTF-8 bytes, not characters. Longer texts are decoded each time, so
        // that the pool stays small.
        if (lView.size() <= cMaxPooledText) {
            // A full pool is emptied as a whole. Strings already handed out keep their data, since
            // QString shares it by reference count.
            if (gTextPool.size() >= cMaxPooledTexts)
                gTextPool.clear();
            gTextPool.emplace(lKey, aText);
        }
        return true;
    }

private:
    QByteArrayView fBytes;
    qsizetype fPosition = 0;

public:
    QByteArrayView Bytes() const { return fBytes; }
};

void WriteQuestionItem(tStream& aStream, const tQuestionItemRec& aItem)
{
    // These numbers are stored in the width of their own types, so changing a type in
    // tQuestionItemRec changes the file format.
    OSStreamWrite(aStream, aItem.ID, aItem.Correct, aItem.Total);
    OSStreamWriteUTF8String(aStream, aItem.Name);
}

bool ReadQuestionItem(tByteReader& aReader, tQuestionItemRec& aItem)
{
    return aReader.ReadAll(aItem.ID, aItem.Correct, aItem.Total) && aReader.ReadText(aItem.Name);
}

// ReadAnswerDetails and IsValidAnswerDetails walk this same layout; a change here has to be made
// in both.
void WriteAnswerDetails(tStream& aStream, const tAnswerDetails& aDetails, bool aWithVoices)
{
    OSStreamWrite(aStream, aDetails.Score, aDetails.AnswerDuration, aDetails.Tempo);
    // The count is capped at what 16 bits hold and the loop stops at the same limit, so count and
    // options agree: of 70000 options, 65535 are written.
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
    // The two branches yield one temporary, which the reference keeps alive until the end of the
    // function. Without voices a size of 0 is written, so the reader needs no flag to tell the
    // cases apart.
    const QByteArray& lVoices = aWithVoices ? aDetails.VoiceListStream : QByteArray();
    OSStreamWriteAs<std::uint32_t>(aStream, lVoices.size());
    OSStreamWriteBytes(aStream, lVoices);
}

bool ReadAnswerDetails(tByteReader& aReader, tAnswerDetails& aDetails)
{
    std::uint16_t lOptionCount = 0;
    // Room for the options is checked before the vector is resized: a count of 3 needs 12 more
    // bytes. After that the reads in the loop below cannot fail, which is why their outcome is not
    // looked at.
    if (!aReader.ReadAll(aDetails.Score, aDetails.AnswerDuration, aDetails.Tempo, lOptionCount)
        || aReader.Remaining() < qsizetype{lOptionCount} * 4)
        return false;
    aDetails.QuestionOptions.resize(lOptionCount);
    for (int& lOption : aDetails.QuestionOptions)
        aReader.ReadAs<std::int32_t>(lOption);
    std::uint32_t lInputMethods = 0;
    std::uint32_t lVoiceSize = 0;
    QByteArrayView lVoices;
    if (!aReader.ReadAs<std::int32_t>(aDetails.QuestionID) || !aReader.ReadAs<std::int32_t>(aDetails.AnswerID)
        || !aReader.ReadAs<std::int32_t>(aDetails.QuestionPlayCount)
        || !aReader.ReadEnum(aDetails.UpperInstrument, tVisibleElement::ewInfoText2)
        || !aReader.ReadEnum(aDetails.LowerInstrument, tVisibleElement::ewInfoText2) || !aReader.Read(lInputMethods)
        || !aReader.ReadText(aDetails.EvaluationText) || !aReader.Read(lVoiceSize)
        || !aReader.ReadView(static_cast<qsizetype>(lVoiceSize), lVoices))
        return false;
    // Bits outside the known input methods are dropped rather than failing the answer.
    aDetails.InputMethods = tAnswerInputMethods::FromBits(lInputMethods)
                            & tAnswerInputMethods::Range(tAnswerInputMethod::aipNotSet, tAnswerInputMethod::aipAudio);
    // A copy, because the view ends with the record's bytes while the details live on.
    aDetails.VoiceListStream = lVoices.toByteArray();
    return true;
}

/// Checks an answer without keeping it: every length, every enumeration, and that the texts are UTF-8.
bool IsValidAnswerDetails(tByteReader& aReader)
{
    float lScore = 0;
    float lDuration = 0;
    std::int16_t lTempo = 0;
    std::uint16_t lOptionCount = 0;
    std::int32_t lIDs[3] = {};
    tVisibleElement lUpper{};
    tVisibleElement lLower{};
    std::uint32_t lInputMethods = 0;
    std::uint16_t lTextSize = 0;
    std::uint32_t lVoiceSize = 0;
    QByteArrayView lSkipped;
    QByteArrayView lText;
    // Has to accept only what ReadAnswerDetails can read, since AnswerDetails later decodes
    // without looking at the outcome. Options and voices are skipped as views, so nothing is
    // allocated here. Bytes left over in the entry are not an error; the caller notices them
    // through AtEnd.
    return aReader.ReadAll(lScore, lDuration, lTempo, lOptionCount)
           && aReader.ReadView(qsizetype{lOptionCount} * 4, lSkipped) && aReader.ReadAll(lIDs[0], lIDs[1], lIDs[2])
           && aReader.ReadEnum(lUpper, tVisibleElement::ewInfoText2)
           && aReader.ReadEnum(lLower, tVisibleElement::ewInfoText2) && aReader.ReadAll(lInputMethods, lTextSize)
           && aReader.ReadView(lTextSize, lText) && lText.isValidUtf8() && aReader.Read(lVoiceSize)
           && aReader.ReadView(static_cast<qsizetype>(lVoiceSize), lSkipped);
}

/// One entry of the block of tagged values, with its payload.
void WriteLongTag(tStream& aStream, int aTagID, const QByteArray& aPayload)
{
    // A payload up to cMaxSize has its size in the tag word; for a larger one the word says 0 and
    // a 32-bit size follows. A payload must therefore not be empty, as its 0 would announce that
    // second form; the two kinds written here start with fixed fields and never are.
    const bool lFits = aPayload.size() <= static_cast<qsizetype>(tAddValueTag::cMaxSize);
    OSStreamWrite(aStream, tAddValueTag(false, aTagID, lFits ? static_cast<std::uint32_t>(aPayload.size()) : 0).Data());
    if (!lFits)
        OSStreamWriteAs<std::uint32_t>(aStream, aPayload.size());
    OSStreamWriteBytes(aStream, aPayload);
}

template <class tWriter>
QByteArray Payload(tWriter&& aWrite)
{
    // The payload is built in memory first, because its size is written ahead of it.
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
    static bool ReadBody(tResultInfo& aResult, tByteReader& aReader);
};

void tResultRecordCodec::WriteBody(const tResultInfo& aResult, tStream& aStream)
{
    // The flags share one byte, written before the titles: ReadBody must know from it whether
    // course fields or a preset title come next.
    std::uint8_t lFlags = 0;
    if (aResult.fUsesPercentScore)
        lFlags |= rfUsesPercentScore;
    if (aResult.fCompleted)
        lFlags |= rfCompleted;
    if (aResult.fIsCourseResult)
        lFlags |= rfCourseResult;
    OSStreamWriteAs<std::int32_t>(aStream, aResult.fUserID);
    OSStreamWriteAs<double>(aStream, aResult.fDateTime);
    OSStreamWrite(aStream, aResult.fExerciseType.fSourceMaterial, aResult.fExerciseType.fSourceModifier,
                  aResult.fExerciseType.fQuestionPresentation, aResult.fExerciseType.fAnswerType, aResult.fExerciseID,
                  lFlags);
    OSStreamWriteAs<std::uint8_t>(aStream, aResult.fSaveOptions.Bits());
    // Tempo and transposition are limited instead of wrapping around in 16 bits: 40000 is stored
    // as 32767, not as a negative number.
    OSStreamWriteAs<std::int16_t>(aStream, Clamp(aResult.fTempo, -32768, 32767));
    OSStreamWriteAs<std::int16_t>(aStream, Clamp(aResult.fTransposition, -32768, 32767));
    OSStreamWrite(aStream, aResult.fDurationSum, aResult.fAnswerDurationSum);
    OSStreamWriteAs<std::int32_t>(aStream, aResult.fQuestionsInLesson);
    OSStreamWriteAs<std::int32_t>(aStream, aResult.fSupplementalQuestions);
    OSStreamWriteAs<std::int32_t>(aStream, aResult.fQuestionsAsked);
    OSStreamWriteAs<std::int32_t>(aStream, aResult.fQuestionsAnswered);
    OSStreamWrite(aStream, aResult.fTotalScore, aResult.fResultCorrectLevel, aResult.fResultFailLevel);
    // Only one side is stored. Course fields of a result that is not a course result are lost on
    // writing, and so is the preset title of one that is.
    if (aResult.fIsCourseResult) {
        OSStreamWrite(aStream, aResult.fCourseID);
        OSStreamWriteAs<std::int16_t>(aStream, Clamp(aResult.fModuleIndex, -1, 32767));
        OSStreamWriteAs<std::int32_t>(aStream, aResult.fLessonIndex);
        OSStreamWriteUTF8String(aStream, aResult.fCourseTitle);
        OSStreamWriteUTF8String(aStream, aResult.fModuleTitle);
        OSStreamWriteUTF8String(aStream, aResult.fLessonTitle);
    } else {
        OSStreamWriteUTF8String(aStream, aResult.fPresetTitle);
    }

    // One count covers the three kinds of entry, which follow in this order: question items,
    // answers, entries with tags unknown to this code.
    const std::size_t lCount = aResult.fQuestionItems.size() + static_cast<std::size_t>(aResult.fAnswerDetailCount)
                               + aResult.fUnknownTags.size();
    OSStreamWriteAs<std::uint16_t>(aStream, std::min<std::size_t>(lCount, 0xFFFF));
    std::size_t lWritten = 0;
    for (const tQuestionItemRec& lItem : aResult.fQuestionItems)
        if (lWritten++ < 0xFFFF)
            WriteLongTag(aStream, rtQuestionItem,
                         Payload([&](tStream& aPayload) { WriteQuestionItem(aPayload, lItem); }));
    if (lWritten + static_cast<std::size_t>(aResult.fAnswerDetailCount) <= 0xFFFF) {
        // The answers are already complete entries with tag and size, so they are copied without
        // being decoded.
        OSStreamWriteBytes(aStream, aResult.AnswerBytes());
        lWritten += static_cast<std::size_t>(aResult.fAnswerDetailCount);
    }
    // Entries that ReadBody did not recognise go back byte for byte, so that loading and saving a
    // record does not lose them.
    for (const QByteArray& lUnknown : aResult.fUnknownTags)
        if (lWritten++ < 0xFFFF)
            OSStreamWriteBytes(aStream, lUnknown);
}

// Expects a newly made result, because entries are added to what it holds. After a failure it is
// partly filled; Read therefore passes a local one and discards it.
bool tResultRecordCodec::ReadBody(tResultInfo& aResult, tByteReader& aReader)
{
    std::uint8_t lFlags = 0;
    std::uint8_t lSaveOptions = 0;
    std::int16_t lTempo = 0;
    std::int16_t lTransposition = 0;
    if (!aReader.ReadAs<std::int32_t>(aResult.fUserID) || !aReader.Read(aResult.fDateTime)
        || !aReader.ReadEnum(aResult.fExerciseType.fSourceMaterial, tExSourceMaterial::esmLibScale)
        || !aReader.ReadEnum(aResult.fExerciseType.fSourceModifier, tExSourceModifier::exmAddRhythmErrors)
        || !aReader.ReadEnum(aResult.fExerciseType.fQuestionPresentation, tExQuestionPresentation::eqpPlayShowVariants)
        || !aReader.ReadEnum(aResult.fExerciseType.fAnswerType, tExAnswerType::eatNotateRhythm)
        || !aReader.ReadEnum(aResult.fExerciseID, cLastExerciseID)
        || !aReader.ReadAll(lFlags, lSaveOptions, lTempo, lTransposition, aResult.fDurationSum,
                            aResult.fAnswerDurationSum)
        || !aReader.ReadAs<std::int32_t>(aResult.fQuestionsInLesson)
        || !aReader.ReadAs<std::int32_t>(aResult.fSupplementalQuestions)
        || !aReader.ReadAs<std::int32_t>(aResult.fQuestionsAsked)
        || !aReader.ReadAs<std::int32_t>(aResult.fQuestionsAnswered)
        || !aReader.ReadAll(aResult.fTotalScore, aResult.fResultCorrectLevel, aResult.fResultFailLevel))
        return false;
    aResult.fUsesPercentScore = (lFlags & rfUsesPercentScore) != 0;
    aResult.fCompleted = (lFlags & rfCompleted) != 0;
    aResult.fIsCourseResult = (lFlags & rfCourseResult) != 0;
    // Only the option for voices is taken over from this byte; other bits are ignored.
    aResult.fSaveOptions =
        tSaveResultOptions::FromBits(lSaveOptions) & tSaveResultOptions{tSaveResultOption::sroIncludeVoiceList};
    aResult.fTempo = lTempo;
    aResult.fTransposition = lTransposition;
    if (aResult.fIsCourseResult) {
        std::int16_t lModule = -1;
        std::int32_t lLesson = -1;
        if (!aReader.ReadAll(aResult.fCourseID, lModule, lLesson) || !aReader.ReadText(aResult.fCourseTitle)
            || !aReader.ReadText(aResult.fModuleTitle) || !aReader.ReadText(aResult.fLessonTitle))
            return false;
        aResult.fModuleIndex = lModule;
        aResult.fLessonIndex = lLesson;
    } else if (!aReader.ReadText(aResult.fPresetTitle)) {
        return false;
    }

    // The block of tagged values: a count, then each entry's tag word, for a long one its size (or 0 and a 32-bit
    // size), and its payload.
    std::uint16_t lCount = 0;
    if (!aReader.Read(lCount))
        return false;
    bool lHasUnknownData = false;
    for (int lEntry = 0; lEntry < lCount; ++lEntry) {
        // Taken before the tag word, so that the slices kept below contain the whole entry and can
        // be written again as they are.
        const qsizetype lStart = aReader.Position();
        std::uint32_t lWord = 0;
        if (!aReader.Read(lWord))
            return false;
        const tAddValueTag lTag(lWord);
        std::uint32_t lSize = 0;
        QByteArrayView lPayload;
        // A self-contained tag has its value in the word itself and no payload. Both known kinds
        // need a payload, so such an entry is kept as an unknown one, whatever its number.
        if (!lTag.IsSelfContained()) {
            lSize = lTag.Size();
            // A size of 0 in the tag word means that the real size follows in 32 bits.
            if ((lSize == 0 && !aReader.Read(lSize)) || !aReader.ReadView(static_cast<qsizetype>(lSize), lPayload))
                return false;
        }
        // A reader of its own confines the entry to its payload: a wrong length inside it fails
        // there and cannot run into the next entry.
        tByteReader lEntryReader(lPayload);
        bool lRead = true;
        if (!lTag.IsSelfContained() && lTag.TagId() == rtQuestionItem)
            lRead = ReadQuestionItem(lEntryReader, aResult.fQuestionItems.emplace_back());
        else if (!lTag.IsSelfContained() && lTag.TagId() == rtAnswerDetails) {
            // Kept as they are stored, and read when someone asks for them.
            lRead = IsValidAnswerDetails(lEntryReader);
            // Normally they follow each other, and stay where they are; otherwise they are gathered.
            if (aResult.fAnswerDetailCount == 0 || (aResult.fAnswerStore.isEmpty() && aResult.fAnswerEnd == lStart)) {
                // Until Read adjusts them, both ends are positions in the record. Answers at 100
                // to 140 and 140 to 190 simply widen the range to 100 to 190.
                if (aResult.fAnswerDetailCount == 0)
                    aResult.fAnswerBegin = lStart;
                aResult.fAnswerEnd = aReader.Position();
            } else {
                // If a question item then takes 190 to 210 and another answer 210 to 250, the
                // first 90 bytes are copied out and the 40 new ones appended. From then on the
                // store is not empty, and further answers are appended to it too.
                if (aResult.fAnswerStore.isEmpty())
                    aResult.fAnswerStore = aReader.Bytes()
                                               .sliced(aResult.fAnswerBegin, aResult.fAnswerEnd - aResult.fAnswerBegin)
                                               .toByteArray();
                aResult.fAnswerStore += aReader.Bytes().sliced(lStart, aReader.Position() - lStart);
            }
            ++aResult.fAnswerDetailCount;
        } else
            aResult.fUnknownTags.push_back(aReader.Bytes().sliced(lStart, aReader.Position() - lStart).toByteArray());
        if (!lRead)
            return false;
        // A later version may add fields to an entry; those are not kept.
        lHasUnknownData = lHasUnknownData || !lEntryReader.AtEnd();
    }
    // Count and length must agree: bytes left after the last entry fail the record.
    if (!aReader.AtEnd())
        return false;
    // Found out on each read and not stored, as cStoredOptions leaves it out. It is set by an
    // unknown entry, or by a known one with bytes left over.
    lHasUnknownData = lHasUnknownData || !aResult.fUnknownTags.empty();
    aResult.fOptions.Set(tResultOption::roHasUnknownData, lHasUnknownData);
    return true;
}

void tResultInfo::InitNewResult(const tExerciseType& aExerciseType, const tResultSummary& aSummary)
{
    fExerciseType = aExerciseType;
    // A kind given by the summary wins; excNone has it derived from the exercise type.
    fExerciseID = aSummary.ExerciseID != tExerciseID::excNone ? aSummary.ExerciseID : ExerciseTypeToId(aExerciseType);
    fUsesPercentScore = aSummary.UsesPercentScore;
    // A begin date below 1 counts as not set, and the present moment takes its place.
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
    // The scores of the answers are kept only when the lesson asks for them.
    const bool lWithVoices = fSaveOptions.Contains(tSaveResultOption::sroIncludeVoiceList);
    tMemoryStream lStream;
    lStream.open(QIODevice::WriteOnly);
    for (const tAnswerDetails& lDetails : aSummary.AnswerDetails)
        WriteLongTag(lStream, rtAnswerDetails,
                     Payload([&](tStream& aPayload) { WriteAnswerDetails(aPayload, lDetails, lWithVoices); }));
    // The encoded answers fill the whole store, so the range spans all of it. The count must match
    // the entries, because WriteBody adds it to the number of entries that it announces.
    fAnswerStore = lStream.data();
    fAnswerBegin = 0;
    fAnswerEnd = fAnswerStore.size();
    fAnswerDetailCount = static_cast<int>(aSummary.AnswerDetails.size());
    // As the statistics decide it: below the correct level the supplemental questions belong to the lesson.
    const int lNeeded =
        fTotalScore >= fResultCorrectLevel ? fQuestionsInLesson : fQuestionsInLesson + fSupplementalQuestions;
    // With 10 questions, 5 supplemental ones and a correct level of 90, a score of 90 completes
    // the lesson after 10 answers, a score of 85 only after 15. A lesson without questions is
    // never completed.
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
    // Belongs after InitNewResult, which would overwrite the question count set here. Whether the
    // result is completed stays as decided there.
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
    // A course record has no place for the preset title. Left standing, it would make this result
    // differ in IsEqual from the same one read back.
    fPresetTitle.clear();
    DataChanged();
}

void tResultInfo::InitCustomizedResult(const QString& aPresetTitle)
{
    // The course fields are reset for the same reason: the record of such a result omits them, yet
    // IsEqual compares them.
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

bool tResultInfo::ReadFromBytes(QByteArrayView aBytes, tResultDataVersion aDataVersion)
{
    // Without a shared buffer the answers are copied, so the caller's bytes may go away
    // afterwards.
    return Read(aBytes, aDataVersion, nullptr, 0);
}

bool tResultInfo::ReadFromShared(const QByteArray& aBuffer, qsizetype aOffset, qsizetype aSize,
                                 tResultDataVersion aDataVersion)
{
    // The offset and size must lie inside the buffer; sliced does not accept others.
    return Read(QByteArrayView(aBuffer).sliced(aOffset, aSize), aDataVersion, &aBuffer, aOffset);
}

bool tResultInfo::Read(QByteArrayView aBytes, tResultDataVersion aDataVersion, const QByteArray* aBuffer,
                       qsizetype aOffset)
{
    // The record must reach at least to its options byte, so 6 bytes is the least that gets past
    // this test.
    if (!IsWritableVersion(aDataVersion) || aBytes.size() <= cOptionsOffset)
        return false;
    tByteReader lReader(aBytes);
    std::uint8_t lVersion = 0;
    std::uint32_t lChecksum = 0;
    std::uint8_t lOptions = 0;
    if (!lReader.ReadAll(lVersion, lChecksum, lOptions)
        || !IsWritableVersion(static_cast<tResultDataVersion>(lVersion)))
        return false;
    // Read into a local result, so that a failure at any point leaves this one unchanged.
    tResultInfo lRead;
    lRead.fOptions = tResultOptions::FromBits(lOptions) & cStoredOptions;
    if (!tResultRecordCodec::ReadBody(lRead, lReader))
        return false;
    if (lRead.fAnswerStore.isEmpty()) {
        // The answers lie together in the record: in a shared buffer they stay there, else they are copied.
        if (aBuffer) {
            // This shares the buffer without copying it. The result keeps the whole buffer alive,
            // even when it has no answers itself.
            lRead.fAnswerStore = *aBuffer;
            // From positions in the record to positions in the buffer: for a record at 1000,
            // answers at 120 to 300 become 1120 to 1300.
            lRead.fAnswerBegin += aOffset;
            lRead.fAnswerEnd += aOffset;
        } else {
            // The slice needs both old ends, and the new end needs the old begin, so the begin is
            // reset last: 120 to 300 becomes 0 to 180.
            lRead.fAnswerStore = aBytes.sliced(lRead.fAnswerBegin, lRead.fAnswerEnd - lRead.fAnswerBegin).toByteArray();
            lRead.fAnswerEnd -= lRead.fAnswerBegin;
            lRead.fAnswerBegin = 0;
        }
    } else {
        lRead.fAnswerBegin = 0;
        lRead.fAnswerEnd = lRead.fAnswerStore.size();
    }
    // A wrong checksum does not fail the read. The result is filled and marked crcBad, and the
    // caller decides, as with RemoveInvalidResults. The version byte is not covered.
    const bool lChecksumOk = lChecksum == MurmurHash3_x86_32(aBytes.sliced(cOptionsOffset), cChecksumSeed);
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
    // Holds the place of the checksum, which can only be computed once the rest is written.
    OSStreamWriteAs<std::uint32_t>(lStream, 0);
    OSStreamWriteAs<std::uint8_t>(lStream, (fOptions & cStoredOptions).Bits());
    tResultRecordCodec::WriteBody(*this, lStream);
    aBytes = lStream.data();
    SealBytes(aBytes);
    // Set although the method is const: the state describes the stored form and is not part of
    // what IsEqual compares.
    fChecksumState = tChecksumState::crcOk;
    return true;
}

// Changes a flag in a finished record without decoding it. The length stays the same, so the
// record can be put back in its place. Sealing gives damaged bytes a matching checksum too, so the
// caller has to verify the record beforehand.
bool tResultInfo::SetStoredOption(QByteArray& aBytes, tResultOption aOption, bool aValue)
{
    if (aBytes.size() <= cOptionsOffset || !cStoredOptions.Contains(aOption))
        return false;
    // Going through an unsigned byte keeps a set top bit from being extended as a sign.
    auto lOptions = tResultOptions::FromBits(static_cast<std::uint8_t>(aBytes[cOptionsOffset]));
    lOptions.Set(aOption, aValue);
    aBytes[cOptionsOffset] = static_cast<char>(lOptions.Bits());
    return SealBytes(aBytes);
}

bool tResultInfo::SealBytes(QByteArray& aBytes)
{
    if (aBytes.size() <= cOptionsOffset)
        return false;
    // The sum starts at the options, behind its own four bytes, so writing it does not alter what
    // it covers.
    const std::uint32_t lChecksum = MurmurHash3_x86_32(QByteArrayView(aBytes).sliced(cOptionsOffset), cChecksumSeed);
    qToLittleEndian(lChecksum, aBytes.data() + cChecksumOffset);
    return true;
}

// Decodes the entries anew on each call; a caller that needs several answers should keep the
// vector.
std::vector<tAnswerDetails> tResultInfo::AnswerDetails() const
{
    std::vector<tAnswerDetails> lDetails;
    lDetails.reserve(static_cast<std::size_t>(fAnswerDetailCount));
    tByteReader lReader(AnswerBytes());
    // The entries were checked when they were read or written.
    while (!lReader.AtEnd()) {
        std::uint32_t lWord = 0;
        std::uint32_t lSize = 0;
        QByteArrayView lPayload;
        lReader.Read(lWord);
        // Entries in the store always have a payload, so 0 can only announce a 32-bit size, as in
        // ReadBody.
        lSize = tAddValueTag(lWord).Size();
        if ((lSize == 0 && !lReader.Read(lSize)) || !lReader.ReadView(static_cast<qsizetype>(lSize), lPayload))
            break;
        tByteReader lEntry(lPayload);
        ReadAnswerDetails(lEntry, lDetails.emplace_back());
    }
    return lDetails;
}

QByteArray tResultInfo::ToBytes(tResultDataVersion aDataVersion) const
{
    QByteArray lBytes;
    // With an unknown version nothing is written and the answer is an empty array.
    WriteToBytes(lBytes, aDataVersion);
    return lBytes;
}

void tResultInfo::SetOption(tResultOption aOption, bool aValue)
{
    // Setting an option to the value it has does not count as a change.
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
    // The start time as an integer, which can be compared and hashed exactly. The lists identify a
    // result by it, so changing the start time of a listed result makes its index entry stale.
    return DoubleToFixed32(fDateTime);
}

double tResultInfo::DurationDays() const
{
    // The sum is in seconds: 5400 gives 0.0625 days.
    return fDurationSum / 86400.0;
}

tPassStatus tResultInfo::PassStatus() const
{
    // An unfinished lesson has no status, whatever its score. With levels 90 and 70, a finished
    // one is passed at 92, accepted at 75 and failed at 60.
    if (!fCompleted)
        return tPassStatus::pasNotSet;
    if (fTotalScore >= fResultCorrectLevel)
        return tPassStatus::pasPassed;
    return fTotalScore >= fResultFailLevel ? tPassStatus::pasAccepted : tPassStatus::pasFailed;
}

void tResultInfo::SetQuestionItemCount(int aCount)
{
    // A negative count empties the list. Growing adds default items, shrinking drops the last
    // ones.
    fQuestionItems.resize(static_cast<std::size_t>(std::max(aCount, 0)));
    DataChanged();
}

tQuestionItemRec tResultInfo::GetQuestionItem(int aIndex) const
{
    // A wrong index is reported and answered with a default item, so the caller has no failure to
    // handle.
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
    // A negative index stands for the whole result, and -1 as an answer for no value, as when
    // nothing was answered or an item has a total of 0.
    if (aIndex < 0)
        return fQuestionsAnswered > 0 ? Round(fTotalScore) : -1;
    if (aIndex >= QuestionItemCount())
        return -1;
    const tQuestionItemRec& lItem = fQuestionItems[static_cast<std::size_t>(aIndex)];
    // Starting with 100.0 makes the division one of floating point: 7 of 9 gives 78, where whole
    // numbers would cut it to 77.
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
    // Gives for instance "78 %  (7/9)", while the whole result shows the percentage alone.
    return OSFormat("%d %%  (%d/%d)", lPercent, lItem.Correct, lItem.Total);
}

bool tResultInfo::IsEqual(const tResultInfo& aOther) const
{
    // One lambda for both sides keeps the field lists identical, and std::tie compares references
    // without copying. The positions in fAnswerStore are left out, because equal answers may lie
    // at different places in different buffers; their bytes are compared instead.
    auto lFields = [](const tResultInfo& aResult) {
        return std::tie(aResult.fUserID, aResult.fDateTime, aResult.fOptions, aResult.fExerciseType,
                        aResult.fExerciseID, aResult.fUsesPercentScore, aResult.fTempo, aResult.fTransposition,
                        aResult.fDurationSum, aResult.fAnswerDurationSum, aResult.fQuestionsInLesson,
                        aResult.fSupplementalQuestions, aResult.fQuestionsAsked, aResult.fQuestionsAnswered,
                        aResult.fTotalScore, aResult.fResultCorrectLevel, aResult.fResultFailLevel, aResult.fCompleted,
                        aResult.fSaveOptions, aResult.fIsCourseResult, aResult.fCourseID, aResult.fModuleIndex,
                        aResult.fLessonIndex, aResult.fCourseTitle, aResult.fModuleTitle, aResult.fLessonTitle,
                        aResult.fPresetTitle, aResult.fQuestionItems, aResult.fAnswerDetailCount, aResult.fUnknownTags);
    };
    return lFields(*this) == lFields(aOther) && AnswerBytes() == aOther.AnswerBytes();
}

} // namespace velkora
