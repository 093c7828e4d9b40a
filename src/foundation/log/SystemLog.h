#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace velkora {

enum class tOSSystemLogSeverity : std::uint8_t { slsError, slsWarning, slsInfo, slsDebug };

/// Writes a line to standard error, unless it is less than an error. Any thread.
void OSSystemLog(const QString& aText, tOSSystemLogSeverity aSeverity = tOSSystemLogSeverity::slsError);

/// When set, it receives the texts in place of standard error, on whichever thread logs them.
extern std::function<void(const QString& aText)> gSystemLogWriter;

} // namespace velkora
