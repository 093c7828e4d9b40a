/*
 * Converts between Qt's dates and a count of days with the time of day as a fraction, and writes
 * durations and times as text. Durations pass through WholeSeconds where whole units are shown;
 * times of day go back through ToQDateTime.
 */
#include "foundation/time/DateTime.h"

#include "foundation/TextIds.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"

#include <QDateTime>
#include <QLocale>

namespace velkora {

namespace {

constexpr int cSecondsPerMinute = 60;
constexpr int cMinutesPerHour = 60;
constexpr int cSecondsPerHour = cSecondsPerMinute * cMinutesPerHour;

/// The first day of the year 1, and the day after the year 9999.
constexpr tDateTime cEarliest = -693593;
constexpr tDateTime cBeyondLatest = 2958466;

QDate DayZero()
{
    return {1899, 12, 30};
}

std::int64_t WholeSeconds(double aDays)
{
    // Rounds to the nearest second first, and turns a negative duration into 0.
    return std::max<std::int64_t>(Round<std::int64_t>(aDays * cSecondsPerDay), 0);
}

QChar TimeSeparator()
{
    // Follows the user's locale: a short format such as "HH.mm" gives a point.
    return QLocale().timeFormat(QLocale::ShortFormat).contains(".mm") ? u'.' : u':';
}

} // namespace

tDateTime ToDateTime(QDate aDate)
{
    return static_cast<tDateTime>(DayZero().daysTo(aDate));
}

tDateTime ToDateTime(const QDateTime& aDateTime)
{
    // An invalid date thus equals day zero at midnight.
    if (!aDateTime.isValid())
        return 0;
    // The fraction counts forward from midnight before day zero too: 28 December 1899, 18:00, is
    // -2 + 0.75 = -1.25.
    return ToDateTime(aDateTime.date()) + aDateTime.time().msecsSinceStartOfDay() / double{cMillisecondsPerDay};
}

tDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond)
{
    // In UTC no hour is skipped or repeated by daylight saving time.
    return ToDateTime(QDateTime(QDate(aYear, aMonth, aDay), QTime(aHour, aMinute, aSecond), Qt::UTC));
}

QDateTime ToQDateTime(tDateTime aDateTime)
{
    // Written as a negation so that NaN, for which each comparison is false, is refused as well.
    if (!(aDateTime >= cEarliest && aDateTime < cBeyondLatest))
        return {};
    return DayZero().startOfDay(Qt::UTC).addMSecs(Round<std::int64_t>(aDateTime * cMillisecondsPerDay));
}

std::int64_t DaysToDeciseconds(double aDays)
{
    constexpr int cDecisecondsPerDay = cSecondsPerDay * 10;
    // Halves go up for either sign: 2.5 deciseconds give 3, and -2.5 give -2.
    return Trunc<std::int64_t>(std::floor(aDays * cDecisecondsPerDay + 0.5));
}

QString OSFormatDuration(double aDays)
{
    const auto lSeconds = WholeSeconds(aDays);
    const auto lMinutes = lSeconds / cSecondsPerMinute;
    // From an hour on the seconds are dropped: 3725 seconds give "1h 2m", while 125 give "2m 5s".
    if (lMinutes >= cMinutesPerHour)
        return OSFormat("%dh %dm", lMinutes / cMinutesPerHour, lMinutes % cMinutesPerHour);
    return lSeconds > 0 ? OSFormat("%dm %ds", lMinutes, lSeconds % cSecondsPerMinute) : "0s";
}

QString OSFormatDurationHM(double aDays)
{
    const auto lSeconds = WholeSeconds(aDays);
    const auto lHours = lSeconds / cSecondsPerHour;
    const auto lSecondsInHour = static_cast<double>(lSeconds % cSecondsPerHour);
    // 3599 seconds would round to 60 minutes; the limit keeps them at "59m".
    const int lMinutes = std::min(Round(lSecondsInHour / cSecondsPerMinute), cMinutesPerHour - 1);
    return lHours > 0 ? OSFormat("%dh %dm", lHours, lMinutes) : OSFormat("%dm", lMinutes);
}

QString OSFormatDurationSeconds(double aDays)
{
    return OSFormat("%1.1fs", aDays * cSecondsPerDay);
}

QString TimeToText(bool aWithSeconds, bool aSecondsAlone, tDateTime aTime)
{
    const QTime lTime = ToQDateTime(aTime).time();
    if (!lTime.isValid())
        return "??";
    // Takes precedence over aWithSeconds, but only within the first minute after midnight.
    if (aSecondsAlone && lTime.hour() == 0 && lTime.minute() == 0)
        return Text(text::SecondsCount, lTime.second());

    const QChar lSeparator = TimeSeparator();
    const QString lText = OSFormat("%d%s%.2d", lTime.hour(), lSeparator, lTime.minute());
    return aWithSeconds ? OSFormat("%s%s%.2d", lText, lSeparator, lTime.second()) : lText;
}

} // namespace velkora
