/*
 * Turns one result into the texts of its row. SetValues fills an array indexed by the ordinal of
 * the column id, and GetTextValue reads from it, so a row must be set before it is read. An empty
 * text stands for a value that the result does not have.
 */
#include "users/reports/ResultCalcValues.h"

#include "foundation/texts/Texts.h"
#include "foundation/time/DateTime.h"
#include "users/TextIds.h"

#include <QLocale>

namespace velkora {
namespace {

using enum tResultColumnID;

QString Title(const tResultInfo& aResult)
{
    const QString& lTitle = aResult.IsCourseResult() ? aResult.LessonTitle() : aResult.PresetTitle();
    return lTitle.isEmpty() ? gProgStr.ExerciseName(aResult.ExerciseID()) : lTitle;
}

/// Per answered question.
QString AnswerTime(const tResultInfo& aResult)
{
    if (aResult.QuestionsAnswered() <= 0)
        return {};
    // The mean in seconds is divided down to days before it is formatted: 90 seconds over 30
    // questions is 3 seconds, passed on as 3 / 86400 of a day.
    return OSFormatDurationSeconds(aResult.AnswerDurationSum() / aResult.QuestionsAnswered() / double{cSecondsPerDay});
}

} // namespace

void tResultCalcValues::SetValues(const tResultInfo& aResult, const std::vector<tResultInfoPtr>* aResultList)
{
    const QDateTime lBegin = ToQDateTime(aResult.DateTime());
    // Clearing first lets one object serve for several rows without texts left from the previous
    // one.
    fTexts = {};
    fTexts[Ordinal(cidTitle)] = Title(aResult);
    fTexts[Ordinal(cidAttempts)] = aResultList ? QString::number(aResultList->size()) : QString();
    fTexts[Ordinal(cidScore)] = aResult.ResultPercent(-1) >= 0 ? aResult.ResultPercentStr(-1) : QString();
    fTexts[Ordinal(cidDate)] = QLocale().toString(lBegin.date(), QLocale::ShortFormat);
    fTexts[Ordinal(cidTime)] = TimeToText(false, false, aResult.DateTime());
    fTexts[Ordinal(cidCourse)] = aResult.IsCourseResult() ? aResult.CourseTitle() : Text(text::CustomizedExercises);
    fTexts[Ordinal(cidActivity)] = gProgStr.ExerciseName(aResult.ExerciseID());
    fTexts[Ordinal(cidDuration)] = OSFormatDuration(aResult.DurationDays());
    fTexts[Ordinal(cidAvgAnswDuration)] = AnswerTime(aResult);
    fIsCompleted = aResult.IsCompleted();
}

QString tResultCalcValues::GetTextValue(tResultColumnID aColumnID) const
{
    const int lIndex = Ordinal(aColumnID);
    // The ordinal is the array index itself, so a column added to this range must also fit into
    // the array.
    return lIndex >= Ordinal(cidTitle) && lIndex <= Ordinal(cidAvgAnswDuration) ? fTexts[lIndex] : QString();
}

} // namespace velkora
