#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/types/ExerciseType.h"
#include "foundation/types/Versions.h"
#include "users/results/AnswerDetails.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace velkora {

enum class tResultOption : std::uint8_t {
    roTeacherAssigned,
    roDoUpload,
    /// The record held values that this version does not know. They are kept, and written back unchanged.
    roHasUnknownData
};
using tResultOptions = tEnumSet<tResultOption>;

/// How a result's checksum compares with its content.
enum class tChecksumState : std::uint8_t {
    /// Changed since it was read or written; the next write computes it.
    crcNotSet,
    crcOk,
    crcBad
};

/// How one tone definition of the lesson was answered.
struct tQuestionItemRec {
    /// A predefined id (0 to 255), or a negated or large hash of the tones of a custom definition.
    std::int32_t ID = 0;
    std::int16_t Correct = 0;
    std::int16_t Total = 0;
    QString Name;

    bool operator==(const tQuestionItemRec&) const = default;
};

/// Whether a question item's id names a built-in definition rather than a hash of tones.
constexpr bool IsPredefinedItemID(int aID)
{
    return aID >= 0 && aID <= 255;
}

/// One attempt at an exercise: a lesson of a course, or a customised exercise.
///
/// The three data versions share one layout. What a later version adds goes into tagged values at the end, which an
/// earlier reader keeps without understanding.
class tResultInfo {
public:
    tResultInfo() = default;

    /// Takes the attempt from the statistics. The start time is the attempt's, or now when it was never timed.
    void InitNewResult(const tExerciseType& aExerciseType, const tResultSummary& aSummary);
    /// Tempo in beats per minute of the remembered note value, and the sound's transposition in half tones.
    void SetExerciseState(int aTempo, int aTransposition);
    void InitCourseResult(std::uint64_t aCourseID, int aModuleIndex, int aLessonIndex, int aQuestionsInLesson,
                          const QString& aCourseTitle, const QString& aModuleTitle, const QString& aLessonTitle);
    void InitCustomizedResult(const QString& aPresetTitle);

    /// False, leaving the result as it was, for bytes that are not a whole record of that version. A record whose
    /// checksum does not match reads, with `crcBad`.
    bool ReadFromBytes(QByteArrayView aBytes, tResultDataVersion aDataVersion);
    /// The same for a record inside a buffer, such as a whole file, which the result then shares instead of copying
    /// its answers.
    bool ReadFromShared(const QByteArray& aBuffer, qsizetype aOffset, qsizetype aSize, tResultDataVersion aDataVersion);
    /// Also computes the checksum, which is then `crcOk`. `rdvNotSet` and `rdvFuture` cannot be written.
    bool WriteToBytes(QByteArray& aBytes, tResultDataVersion aDataVersion) const;
    QByteArray ToBytes(tResultDataVersion aDataVersion = tResultDataVersion::rdv21) const;
    /// Changes a stored option in written bytes, with their checksum, and leaves the rest as it is. Only the first six
    /// bytes change. False for bytes that are no record, or an option that records do not keep.
    static bool SetStoredOption(QByteArray& aBytes, tResultOption aOption, bool aValue);
    /// Writes into record bytes the checksum of what follows it, as a write would. False, leaving them as they are,
    /// for bytes too short to be a record.
    static bool SealBytes(QByteArray& aBytes);

    /// Call after a change, so that the next write computes the checksum again.
    void DataChanged() { fChecksumState = tChecksumState::crcNotSet; }
    tChecksumState ChecksumState() const { return fChecksumState; }

    bool GetOption(tResultOption aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tResultOption aOption, bool aValue);
    tResultOptions Options() const { return fOptions; }

    int UserID() const { return fUserID; }
    void SetUserID(int aUserID);
    /// When the attempt began. A result is known by it, as `DateTimeFixed`.
    tDateTime DateTime() const { return fDateTime; }
    void SetDateTime(tDateTime aDateTime);
    std::int64_t DateTimeFixed() const;

    const tExerciseType& ExerciseType() const { return fExerciseType; }
    tExerciseID ExerciseID() const { return fExerciseID; }
    bool UsesPercentScore() const { return fUsesPercentScore; }
    int Tempo() const { return fTempo; }
    int Transposition() const { return fTransposition; }
    /// Seconds.
    float DurationSum() const { return fDurationSum; }
    float AnswerDurationSum() const { return fAnswerDurationSum; }
    /// Days, as the result tree adds them up.
    double DurationDays() const;
    int QuestionsInLesson() const { return fQuestionsInLesson; }
    int SupplementalQuestions() const { return fSupplementalQuestions; }
    int QuestionsAsked() const { return fQuestionsAsked; }
    int QuestionsAnswered() const { return fQuestionsAnswered; }
    /// Mean score of the answered questions, in percent.
    float TotalScore() const { return fTotalScore; }
    float ResultCorrectLevel() const { return fResultCorrectLevel; }
    float ResultFailLevel() const { return fResultFailLevel; }
    /// The attempt ran to the end of its lesson.
    bool IsCompleted() const { return fCompleted; }
    tSaveResultOptions SaveOptions() const { return fSaveOptions; }

    bool IsCourseResult() const { return fIsCourseResult; }
    std::uint64_t CourseID() const { return fCourseID; }
    int ModuleIndex() const { return fModuleIndex; }
    int LessonIndex() const { return fLessonIndex; }
    const QString& CourseTitle() const { return fCourseTitle; }
    const QString& ModuleTitle() const { return fModuleTitle; }
    const QString& LessonTitle() const { return fLessonTitle; }
    const QString& PresetTitle() const { return fPresetTitle; }

    /// `pasNotSet` for an incomplete attempt; otherwise the score against the two levels.
    tPassStatus PassStatus() const;

    int QuestionItemCount() const { return static_cast<int>(fQuestionItems.size()); }
    void SetQuestionItemCount(int aCount);
    /// A failed check and an empty item for an index out of range.
    tQuestionItemRec GetQuestionItem(int aIndex) const;
    void SetQuestionItem(int aIndex, const tQuestionItemRec& aItem);
    const std::vector<tQuestionItemRec>& QuestionItems() const { return fQuestionItems; }

    /// One for each answered question, in order. They are kept in their stored form, and read here.
    std::vector<tAnswerDetails> AnswerDetails() const;
    int AnswerDetailCount() const { return fAnswerDetailCount; }

    /// Percent of the question item, or with -1 of the whole result, rounded; -1 without any answer.
    int ResultPercent(int aIndex) const;
    /// "85 %", or for an item "85 %  (17/20)".
    QString ResultPercentStr(int aIndex) const;

    /// Field by field, without the checksum state.
    bool IsEqual(const tResultInfo& aOther) const;

private:
    friend class tResultRecordCodec;

    bool Read(QByteArrayView aBytes, tResultDataVersion aDataVersion, const QByteArray* aBuffer, qsizetype aOffset);
    QByteArrayView AnswerBytes() const
    {
        return QByteArrayView(fAnswerStore).sliced(fAnswerBegin, fAnswerEnd - fAnswerBegin);
    }

    int fUserID = 0;
    tDateTime fDateTime = 0;
    tResultOptions fOptions;
    tExerciseType fExerciseType;
    tExerciseID fExerciseID = tExerciseID::excNone;
    bool fUsesPercentScore = false;
    int fTempo = 0;
    int fTransposition = 0;
    float fDurationSum = 0;
    float fAnswerDurationSum = 0;
    int fQuestionsInLesson = 0;
    int fSupplementalQuestions = 0;
    int fQuestionsAsked = 0;
    int fQuestionsAnswered = 0;
    float fTotalScore = 0;
    float fResultCorrectLevel = 0;
    float fResultFailLevel = 0;
    bool fCompleted = false;
    tSaveResultOptions fSaveOptions;
    bool fIsCourseResult = false;
    std::uint64_t fCourseID = 0;
    int fModuleIndex = -1;
    int fLessonIndex = -1;
    QString fCourseTitle;
    QString fModuleTitle;
    QString fLessonTitle;
    QString fPresetTitle;
    std::vector<tQuestionItemRec> fQuestionItems;
    /// The tagged entries of the answers as they are stored, in a buffer of their own or in that of a whole file.
    QByteArray fAnswerStore;
    qsizetype fAnswerBegin = 0;
    qsizetype fAnswerEnd = 0;
    int fAnswerDetailCount = 0;
    /// Tagged values of a later version, each with its tag word, as they were read.
    std::vector<QByteArray> fUnknownTags;
    mutable tChecksumState fChecksumState = tChecksumState::crcNotSet;
};

using tResultInfoPtr = std::shared_ptr<tResultInfo>;

} // namespace velkora
