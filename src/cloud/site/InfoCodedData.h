#pragma once

#include "foundation/core/EnumSet.h"

#include <QString>

#include <optional>

namespace velkora {

/// One message of the live information file, with the filter that says for whom and when it is meant:
///
///     letters;lowest version;highest version;countries;languages;first day;last day;#HTML
struct tInfoCodedData {
    enum class tLiveInfoBits : std::uint8_t {
        libWindows,
        libMacDirect,
        libMacAppStore,
        libIOS,
        libAndroidPlayStore,
        libAndroidApk,
        libAndroidPlayStoreApk,
        libLocationDefault,
        libLocationNotification
    };
    using tLiveInfoBitSet = tEnumSet<tLiveInfoBits>;

    /// A list of countries or languages, which a leading "!" turns into the list of those left out.
    struct tAudience {
        bool Includes(const QString& aName) const;

        QString Names;
        bool Exclude = false;
    };

    static constexpr int cNoDate = -1;

    /// None for a malformed line.
    static std::optional<tInfoCodedData> FromString(const QString& aLine);
    QString GetAsString() const;

    /// The flag that addresses this build: the web site uses it for every directly distributed desktop build.
    static constexpr tLiveInfoBits GetOSBuild() { return tLiveInfoBits::libMacDirect; }

    bool IsInMainFilter(std::uint32_t aVersion, const QString& aCountryCode, const QString& aLanguage) const;
    /// Whether this is a text for the home screen today. `aShowAny` overlooks the filter and the dates.
    bool ShowInLiveInfo(bool aShowAny, bool aIsInMainFilter) const;

    tLiveInfoBitSet Bits;
    /// Packed as `tVersionInfo` does; 0 sets no bound.
    std::uint32_t VersionFrom = 0;
    std::uint32_t VersionTo = 0;
    tAudience CountryCodes;
    tAudience Languages;
    /// Day numbers; both days are included.
    int DateFrom = cNoDate;
    int DateTo = cNoDate;
    QString HtmlInfoText;
};

} // namespace velkora
