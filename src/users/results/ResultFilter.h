#pragma once

#include "foundation/time/DateTime.h"
#include "foundation/types/ExerciseType.h"

namespace velkora {

class tResultInfo;
struct tTeacherViewSettings;

/// Which results a view shows: those of a date range, and of one kind or of all.
class tFilterSettings {
public:
    static constexpr int cAllTime = -10000;

    /// Days before today from which results are shown: 0 is today, 1 tomorrow (none), `cAllTime` or less all. Setting
    /// it ends the custom range.
    int DaysBack() const { return fDaysBack; }
    void SetDaysBack(int aDaysBack);

    bool UsesCustomDateRange() const { return fUsesCustomDateRange; }
    /// Both days are included.
    void SetCustomDateRange(tDateTime aFromDate, tDateTime aToDate);
    void SetUsesCustomDateRange(bool aUses) { fUsesCustomDateRange = aUses; }
    tDateTime CustomFromDate() const { return fCustomFromDate; }
    tDateTime CustomToDate() const { return fCustomToDate; }
    /// The first moment shown, and the first one after; with all time from 0 to far in the future.
    tDateTime EffectiveFromDate() const;
    tDateTime EffectiveToDate() const;

    /// `excNone` for all kinds.
    tExerciseID ExerciseID() const { return fExerciseID; }
    void SetExerciseID(tExerciseID aExerciseID) { fExerciseID = aExerciseID; }
    /// Numbers outside the kinds mean all kinds.
    void SafeSetExerciseID(int aExerciseID);
    bool IsMixedExercise() const { return fExerciseID == tExerciseID::excNone; }

    bool AcceptsDate(tDateTime aDateTime) const;
    bool Accepts(const tResultInfo& aResult) const;

    void SetDatesFromSettings(const tTeacherViewSettings& aSettings);
    void GetDatesToSettings(tTeacherViewSettings& aSettings) const;

    bool operator==(const tFilterSettings&) const = default;

private:
    int fDaysBack = cAllTime;
    bool fUsesCustomDateRange = false;
    tDateTime fCustomFromDate = 0;
    tDateTime fCustomToDate = 0;
    tExerciseID fExerciseID = tExerciseID::excNone;
};

} // namespace velkora
