#pragma once

#include <QString>

#include <cstdint>

class QDate;
class QDateTime;

namespace velkora {

/// Days since 30 December 1899, the fraction being the time of day; also a duration in days. It has no time zone.
using tDateTime = double;

inline constexpr int cHoursPerDay = 24;
inline constexpr int cMinutesPerDay = cHoursPerDay * 60;
inline constexpr int cSecondsPerDay = cMinutesPerDay * 60;
inline constexpr int cMillisecondsPerSecond = 1000;
inline constexpr int cMillisecondsPerDay = cSecondsPerDay * cMillisecondsPerSecond;

/// The date and time of day as they read, whatever their zone; 0 for an invalid value.
tDateTime ToDateTime(const QDateTime& aDateTime);
tDateTime ToDateTime(QDate aDate);
tDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour = 0, int aMinute = 0, int aSecond = 0);
/// To the millisecond, and marked as UTC so that no summer time shifts it. Invalid outside the years 1 to 9999.
QDateTime ToQDateTime(tDateTime aDateTime);

/// Whole tenths of a second, halves rounded up.
std::int64_t DaysToDeciseconds(double aDays);

/// "1h 5m", "5m 12s" or "0s".
QString OSFormatDuration(double aDays);
/// "1h 5m" or "5m".
QString OSFormatDurationHM(double aDays);
/// "12.5s".
QString OSFormatDurationSeconds(double aDays);
/// The time of day as "1:05" or "1:05:12". With `aSecondsAlone`, less than a minute is worded in seconds.
QString TimeToText(bool aWithSeconds, bool aSecondsAlone, tDateTime aTime);

} // namespace velkora
