/*
 * Hands error texts bare to gSystemLogWriter or, without one, to standard error with a prefix and
 * line end; lesser severities are dropped.
 */
#include "foundation/log/SystemLog.h"

#include <cstdio>

namespace velkora {

std::function<void(const QString&)> gSystemLogWriter;

void OSSystemLog(const QString& aText, tOSSystemLogSeverity aSeverity)
{
    if (aSeverity != tOSSystemLogSeverity::slsError)
        return;
    if (gSystemLogWriter)
        gSystemLogWriter(aText);
    else
        std::fputs(("QV$ ERROR: " + aText + '\n').toLocal8Bit().constData(), stderr);
}

} // namespace velkora
