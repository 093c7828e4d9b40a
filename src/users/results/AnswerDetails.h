#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/time/DateTime.h"
#include "foundation/types/Basic.h"
#include "foundation/types/ExerciseType.h"
#include "music/instruments/InstrumentTypes.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace velkora {

/// The answer instrument of an area, as results record it.
enum class tResultInstruments : std::uint8_t {
    rinNotSet,
    rinNone,
    rinStaff,
    rinGuitar,
    rinPiano,
    rinMultipleChoice,
    rinSolfege,
    rinInstToneNames,
    rinInstToneLadder
};

/// `rinNotSet` for an element that is no answer instrument.
tResultInstruments VisibleToResultInstrument(tVisibleElement aElement);

enum class tSaveResultOption : std::uint8_t { sroIncludeVoiceList };
using tSaveResultOptions = tEnumSet<tSaveResultOption>;

/// One answered question of an attempt. It is copied freely, so the score of the answer is kept as bytes.
struct tAnswerDetails {
    /// Back to "no answer"; the options, the play count and the evaluation text stay.
    void Clear();

    /// In percent; -1 for none.
    float Score = -1;
    /// Seconds from asking to answering, at most a day; -1 for none.
    float AnswerDuration = -1;
    std::int16_t Tempo = -1;
    /// The ids of the options that were offered with the question.
    std::vector<int> QuestionOptions;
    int QuestionID = -1;
    int AnswerID = -1;
    int QuestionPlayCount = 0;
    tVisibleElement UpperInstrument = tVisibleElement::ewNone;
    tVisibleElement LowerInstrument = tVisibleElement::ewNone;
    tAnswerInputMethods InputMethods;
    QString EvaluationText;
    /// The score of the answer in the stream's version-8 layout; empty when none was kept.
    QByteArray VoiceListStream;

    bool operator==(const tAnswerDetails&) const = default;
};

/// What an exercise's statistics hand to a new result: the whole attempt, without the exercise.
struct tResultSummary {
    tExerciseID ExerciseID = tExerciseID::excNone;
    bool UsesPercentScore = false;
    /// When the attempt began; 0 if it was never timed.
    tDateTime ExerciseBeginDateTime = 0;
    /// Seconds spent, also those of a run that is still timed.
    float DurationSum = 0;
    float AnswerDurationSum = 0;
    int QuestionsInLesson = 0;
    int SupplementalQuestions = 0;
    float ResultCorrectLevel = 0;
    float ResultFailLevel = 0;
    int QuestionsAsked = 0;
    int QuestionsAnswered = 0;
    /// The mean score in percent of the answered questions; 0 without any.
    float TotalScore = 0;
    tSaveResultOptions SaveOptions;
    /// One for each answered question, in order.
    std::vector<tAnswerDetails> AnswerDetails;
};

} // namespace velkora
