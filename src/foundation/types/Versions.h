#pragma once

#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"

#include <cstdint>

namespace velkora {

/// The format of setups, courses, score references, tone libraries and results.
enum class tLessonVersion : std::uint8_t { lvNotSet, lv60, lv61, lv63, lv70, lv71, lv72, lvFuture };
inline constexpr auto cLessonVersionNames =
    EnumNames<tLessonVersion>("NotSet", "60", "61", "63", "70", "71", "72", "Future");

/// The format of the score stream.
enum class tVoiceListVersion : std::uint8_t { vlvNotSet, vlv60, vlv80, vlvFuture };

enum class tResultDataVersion : std::uint8_t { rdvNotSet, rdv10, rdv20, rdv21, rdvFuture };

enum class tCloudApiVersion : std::uint8_t { cavNotSet, cavRequest, cavDetect, cavApi11, cavApi12 };
using tCloudApiVersionSet = tEnumSet<tCloudApiVersion>;
/// As the protocol writes them.
inline constexpr auto cCloudApiVersionNames = EnumNames<tCloudApiVersion>("", "?", "", "1.1", "1.2");
/// As the log names them.
inline constexpr auto cCloudApiVersionLogNames =
    EnumNames<tCloudApiVersion>("Api NotSet", "Api Request", "Api Detect", "Api 1.1", "Api 1.2");

inline tCloudApiVersion StrToCloudApiVersion(const QString& aText, tCloudApiVersion aDefault)
{
    return cCloudApiVersionNames.Find(aText).value_or(aDefault);
}

} // namespace velkora
