/*
 * Decides which results a view shows, by start time and exercise kind. Either a number of days
 * relative to today or a custom pair of dates gives a half-open range, which Accepts works out
 * anew for each result, so a range in days moves on at midnight.
 */
#include "users/results/ResultFilter.h"

#include "foundation/time/Clock.h"
#include "users/results/ResultInfo.h"
#include "users/settings/FileSettings.h"

#include <cmath>

namespace velkora {
namespace {

constexpr tDateTime cFarFuture = 1e7;

} // namespace

void tFilterSettings::SetDaysBack(int aDaysBack)
{
    fDaysBack = aDaysBack;
    fUsesCustomDateRange = false;
}

void tFilterSettings::SetCustomDateRange(tDateTime aFromDate, tDateTime aToDate)
{
    // Dropping the time of day lets both days count in full, whatever hour the caller passed.
    fCustomFromDate = std::floor(aFromDate);
    fCustomToDate = std::floor(aToDate);
    fUsesCustomDateRange = true;
}

tDateTime tFilterSettings::EffectiveFromDate() const
{
    if (fUsesCustomDateRange)
        return fCustomFromDate;
    if (fDaysBack <= cAllTime)
        return 0;
    // Days back are negative: -7 at 45000.6 gives 44993, midnight a week ago.
    return std::floor(Now()) + fDaysBack;
}

tDateTime tFilterSettings::EffectiveToDate() const
{
    // The end is exclusive, so a custom range from 45000 to 45000 covers that day up to, not
    // including, 45001.
    return fUsesCustomDateRange ? fCustomToDate + 1 : cFarFuture;
}

void tFilterSettings::SafeSetExerciseID(int aExerciseID)
{
    // The range is checked before the cast.
    fExerciseID = aExerciseID > 0 && aExerciseID <= static_cast<int>(cLastExerciseID)
                      ? static_cast<tExerciseID>(aExerciseID)
                      : tExerciseID::excNone;
}

bool tFilterSettings::AcceptsDate(tDateTime aDateTime) const
{
    return aDateTime >= EffectiveFromDate() && aDateTime < EffectiveToDate();
}

bool tFilterSettings::Accepts(const tResultInfo& aResult) const
{
    return (IsMixedExercise() || aResult.ExerciseID() == fExerciseID) && AcceptsDate(aResult.DateTime());
}

void tFilterSettings::SetDatesFromSettings(const tTeacherViewSettings& aSettings)
{
    fDaysBack = aSettings.DaysBack;
    fCustomFromDate = aSettings.CustomFromDate;
    fCustomToDate = aSettings.CustomToDate;
    fUsesCustomDateRange = aSettings.UsesCustomDateRange;
}

void tFilterSettings::GetDatesToSettings(tTeacherViewSettings& aSettings) const
{
    aSettings.DaysBack = fDaysBack;
    aSettings.CustomFromDate = fCustomFromDate;
    aSettings.CustomToDate = fCustomToDate;
    aSettings.UsesCustomDateRange = fUsesCustomDateRange;
}

} // namespace velkora
