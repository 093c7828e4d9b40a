/*
 * Reads and writes an info text together with the conditions for showing it, and evaluates those
 * conditions. A line consists of fields that each end in a semicolon, then a '#' and the HTML
 * text; FromString and GetAsString share the order of the fields and the table of letters.
 * IsInMainFilter tests build, version, country and language. ShowInLiveInfo takes such an answer
 * and adds the dates.
 */
#include "cloud/site/InfoCodedData.h"

#include "foundation/core/Enums.h"
#include "foundation/core/Numbers.h"
#include "foundation/settings/VersionInfo.h"
#include "foundation/time/Clock.h"

#include <QDateTime>

namespace velkora {
namespace {

using tLiveInfoBits = tInfoCodedData::tLiveInfoBits;
using tAudience = tInfoCodedData::tAudience;

// The order of the fields in the line. GetAsString lists its texts by position, so a change here
// has to be made there too.
enum tField { cLetters, cVersionFrom, cVersionTo, cCountries, cLanguages, cDateFrom, cDateTo, cFieldCount };

// Letters belong to the bits by position; moving one changes the meaning of lines already written.
constexpr auto cBitLetters = EnumNames<tLiveInfoBits>("W", "M", "X", "I", "N", "R", "K", "D", "O");
constexpr QStringView cDateFormat = u"ddMMyyyy";

// A leading '!' turns the list into an exclusion: "!DE,AT" gives the names "DE,AT" with Exclude
// set.
tAudience ParseAudience(const QString& aField)
{
    const bool lExclude = aField.startsWith('!');
    return {aField.mid(lExclude ? 1 : 0), lExclude};
}

QString AudienceText(const tAudience& aAudience)
{
    // Without names the '!' is dropped, which loses nothing, since Includes lets everyone through
    // when Names is empty.
    return aAudience.Exclude && !aAudience.Names.isEmpty() ? '!' + aAudience.Names : aAudience.Names;
}

int ParseDate(const QString& aField)
{
    const QDate lDate = QDate::fromString(aField, cDateFormat);
    // Only eight characters that form a real date count: "01022024" is 1 February 2024. Anything
    // else becomes cNoDate and does not reject the line.
    return aField.size() == cDateFormat.size() && lDate.isValid() ? Trunc(ToDateTime(lDate)) : tInfoCodedData::cNoDate;
}

QString DateText(int aDay)
{
    return aDay > 0 ? ToQDateTime(aDay).toString(cDateFormat) : QString();
}

QString VersionText(std::uint32_t aVersion)
{
    return aVersion != 0 ? tVersionInfo::CardinalToVersionStr(aVersion) : QString();
}

} // namespace

bool tAudience::Includes(const QString& aName) const
{
    // An unknown name passes even an exclusion. With the names "DE,AT", "DE" is let in, but kept
    // out if Exclude is set; for "FR" it is the other way round.
    return aName.isEmpty() || Names.isEmpty() || Names.contains(aName) != Exclude;
}

std::optional<tInfoCodedData> tInfoCodedData::FromString(const QString& aLine)
{
    // Only the first '#' separates, so the HTML text may contain more of them.
    const QStringList lFields = aLine.section('#', 0, 0).split(';');
    const QString lText = aLine.section('#', 1);
    // Every field is ended by a semicolon, so an empty one follows the last.
    if (lFields.size() <= cFieldCount || lText.isEmpty())
        return std::nullopt;

    tLiveInfoBitSet lBits;
    for (const tLiveInfoBits lBit : cBitLetters.Values())
        lBits.Set(lBit, lFields[cLetters].contains(cBitLetters.Name(lBit)));
    return tInfoCodedData{.Bits = lBits,
                          .VersionFrom = tVersionInfo::VersionStrToCardinal(lFields[cVersionFrom]),
                          .VersionTo = tVersionInfo::VersionStrToCardinal(lFields[cVersionTo]),
                          .CountryCodes = ParseAudience(lFields[cCountries]),
                          .Languages = ParseAudience(lFields[cLanguages]),
                          .DateFrom = ParseDate(lFields[cDateFrom]),
                          .DateTo = ParseDate(lFields[cDateTo]),
                          .HtmlInfoText = lText};
}

QString tInfoCodedData::GetAsString() const
{
    QString lLetters;
    for (const tLiveInfoBits lBit : Bits)
        lLetters += cBitLetters.Name(lBit);
    const QStringList lFields = {lLetters,
                                 VersionText(VersionFrom),
                                 VersionText(VersionTo),
                                 AudienceText(CountryCodes),
                                 AudienceText(Languages),
                                 DateText(DateFrom),
                                 DateText(DateTo)};
    // The join puts semicolons only between the fields; the one added here ends the last, without
    // which FromString would find too few. With every field empty and the text "Hi" the line is
    // ";;;;;;;#Hi".
    return lFields.join(';') + ";#" + HtmlInfoText;
}

bool tInfoCodedData::IsInMainFilter(std::uint32_t aVersion, const QString& aCountryCode, const QString& aLanguage) const
{
    // A VersionTo of 0 means no upper limit, and a VersionFrom of 0 shuts nobody out. Both limits
    // are themselves included.
    return Bits.Contains(GetOSBuild()) && aVersion >= VersionFrom && (VersionTo == 0 || aVersion <= VersionTo)
           && CountryCodes.Includes(aCountryCode) && Languages.Includes(aLanguage);
}

bool tInfoCodedData::ShowInLiveInfo(bool aShowAny, bool aIsInMainFilter) const
{
    const int lToday = Trunc(Today());
    // Both days are included, and a DateTo below 1 leaves the end open.
    const bool lIsCurrent = lToday >= DateFrom && (DateTo < 1 || lToday <= DateTo);
    // aShowAny overrides the filter and the dates, but not the need for libLocationDefault.
    return Bits.Contains(tLiveInfoBits::libLocationDefault) && (aShowAny || (aIsInMainFilter && lIsCurrent));
}

} // namespace velkora
