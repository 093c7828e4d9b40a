/*
 * Sorts a failed check by the prefix of its message, logs it and, for some types, shows or throws
 * it. AssertHandler is the path for checks: GetAssertType finds the type, which then picks the
 * table row and the way the check ends. OSMessageLog is the shorter path for messages to the user,
 * and a shown warning passes through it as well. The context scope keeps gExceptionContext at the
 * step that was running when an exception left it.
 */
#include "foundation/log/Reports.h"

#include "foundation/core/Exception.h"
#include "foundation/log/DebugLog.h"
#include "foundation/log/SystemLog.h"
#include "foundation/messages/Messages.h"

namespace velkora {

tAssertErrorLogProc gAssertErrorLogProc;
tOSMessageLogProc gOSMessageLog;
QString gExceptionContext;

namespace {

using enum tAssertType;
using enum tAppStateChanged;

struct tAssertKind {
    const char* Prefix;
    const char* Name;
    tAppStateChanged Event;
};

// Indexed by the type, so the rows must keep the order of the enumerators. The closing underscore
// keeps any prefix from being the start of another, so "_WARNDEBUG_" never passes for "_WARN_".
constexpr tEnumArray<atAssert, tAssertKind> cAssertKinds{{{
    {"_WARN_", "Warning", ascMessageAssertWarning},
    {"_WARNDEBUG_", "WarningDebug", ascMessageAssertWarningDebug},
    {"_WARNINTERNAL_", "WarningInternal", ascMessageAssertWarningInternal},
    {"_WARNHTTP_", "WarningHttp", ascMessageAssertWarning},
    {"_ERR_", "Error", ascMessageAssertError},
    {"_ERRDEBUG_", "ErrorDebug", ascMessageAssertErrorDebug},
    {"_ERRINTERNAL_", "ErrorInternal", ascMessageAssertErrorInternal},
    {"_DEBUG_", "Debug", ascMessageAssertDebug},
    {"", "Assert", ascMessageAssert},
}}};

struct tMessageKind {
    const char* Name;
    tAppStateChanged Event;
};

constexpr tEnumArray<omtPending, tMessageKind> cMessageKinds{{{
    {"General", ascNotSet},
    {"Alert", ascMessageAlert},
    {"AlertDebug", ascMessageAlertDebug},
    {"AlertInternal", ascMessageAlertInternal},
    {"Exception", ascMessageException},
    {"ExceptionDebug", ascMessageExceptionDebug},
    {"ExceptionInternal", ascMessageExceptionInternal},
    {"Assert", ascNotSet},
    {"Pending", ascNotSet},
}}};

QString WithoutPrefix(tAssertType aType, const QString& aMessage)
{
    // Cuts by length without comparing, so aType must be the type that GetAssertType found for
    // this message.
    return aMessage.isEmpty() ? "Assertion failed" : aMessage.mid(QLatin1String(cAssertKinds[aType].Prefix).size());
}

} // namespace

tExceptionContextScope::tExceptionContextScope(const QString& aOperation)
    : fSaved(gExceptionContext)
    , fPrefix(fSaved + ": " + aOperation + ": ")
    , fExceptionsAtStart(std::uncaught_exceptions())
{
}

tExceptionContextScope::~tExceptionContextScope()
{
    // While an exception unwinds the scope the count is higher than at the start, and the failing
    // step stays for the report. Comparing with the start rather than with zero also suits a scope
    // opened during another unwinding.
    if (std::uncaught_exceptions() == fExceptionsAtStart)
        gExceptionContext = fSaved;
}

void tExceptionContextScope::Step(const QString& aName)
{
    gExceptionContext = fPrefix + aName;
}

void AssertHandler(const QString& aMessage, const QString& aFileName, int aLine)
{
    const tAssertType lType = GetAssertType(aMessage);
    const QString lText = FormatAssertText(lType, aMessage, aFileName, aLine);
    gDebugInfo.LogAssert(cAssertKinds[lType].Name, lText);
    OSSystemLog(lText);
    if (gAssertErrorLogProc)
        gAssertErrorLogProc(lType, lText, aMessage, aFileName, aLine);

    // The debug, internal and HTTP types match neither branch, so they are only logged and the
    // caller goes on.
    if (lType == atAssertWarning)
        OSShowMessage(omtAssert, lText);
    else if (lType == atAssertError || lType == atAssert)
        throw tAssertionFailed(lText);
}

tAssertType GetAssertType(const QString& aMessage)
{
    // atAssert is left out of the range because its empty prefix would match every message.
    for (const tAssertType lType : EnumRange(atAssertWarning, atAssertDebug))
        if (aMessage.startsWith(QLatin1String(cAssertKinds[lType].Prefix)))
            return lType;
    return atAssert;
}

QString FormatAssertText(tAssertType aType, const QString& aMessage, const QString& aFileName, int aLine)
{
    return OSFormat("%s (%s, line %d)", WithoutPrefix(aType, aMessage), aFileName, aLine);
}

tAssertParts SplitAssertMessage(tAssertType aType, const QString& aMessage, const QString& aFileName, int aLine)
{
    const QString lSeparator = ": ";
    tAssertParts lParts{.Text = WithoutPrefix(aType, aMessage), .Location = OSFormat("%s(%d)", aFileName, aLine)};
    // Only the first separator splits: "_ERR_tFile.Load: bad size: 3" gives the function
    // "tFile.Load" and the text "bad size: 3". Without a separator the function stays empty.
    if (lParts.Text.contains(lSeparator)) {
        lParts.Function = lParts.Text.section(lSeparator, 0, 0);
        lParts.Text = lParts.Text.section(lSeparator, 1);
    }
    return lParts;
}

void OSMessageLog(tOSMessageType aType, const QString& aText, const QString& aHint)
{
    gDebugInfo.LogAssert(cMessageKinds[aType].Name, aText, aHint.isEmpty() ? aHint : u' ' + aHint);
    if (gOSMessageLog)
        gOSMessageLog(aType, aText, aHint);
}

tAppStateChanged AssertTypeToAppState(tAssertType aType)
{
    return cAssertKinds[aType].Event;
}

tAppStateChanged OSMessageTypeToAppState(tOSMessageType aType)
{
    return cMessageKinds[aType].Event;
}

} // namespace velkora
