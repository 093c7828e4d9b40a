#pragma once

#include "foundation/core/Enums.h"
#include "foundation/messages/MessageType.h"
#include "foundation/types/AppState.h"

#include <functional>

namespace velkora {

// Where failed checks and messages go. The hooks are set at start-up, called on any thread, and must not throw.

enum class tAssertType : std::uint8_t {
    atAssertWarning,
    atAssertWarningDebug,
    atAssertWarningInternal,
    atAssertWarningHttp,
    atAssertError,
    atAssertErrorDebug,
    atAssertErrorInternal,
    atAssertDebug,
    atAssert
};

/// `aText` is ready for a log; `aMessage` is what the check gave, with its prefix.
using tAssertErrorLogProc = std::function<void(tAssertType aType, const QString& aText, const QString& aMessage,
                                               const QString& aFileName, int aLine)>;
using tOSMessageLogProc = std::function<void(tOSMessageType aType, const QString& aText, const QString& aHint)>;

extern tAssertErrorLogProc gAssertErrorLogProc;
extern tOSMessageLogProc gOSMessageLog;

/// Names the step of a long operation on the main thread, for the report of its failure.
extern QString gExceptionContext;

/// Names the steps of an operation inside another: "outer step: tClass.Method: step". The outer name returns at the end
/// of the scope, unless an exception ends it.
class tExceptionContextScope {
public:
    explicit tExceptionContextScope(const QString& aOperation);
    ~tExceptionContextScope();
    Q_DISABLE_COPY_MOVE(tExceptionContextScope)

    void Step(const QString& aName);

private:
    QString fSaved;
    QString fPrefix;
    int fExceptionsAtStart;
};

/// What every failed check ends in: logs, and then shows or throws as the prefix says.
void AssertHandler(const QString& aMessage, const QString& aFileName, int aLine);
tAssertType GetAssertType(const QString& aMessage);
/// "message without prefix (file, line 12)"
QString FormatAssertText(tAssertType aType, const QString& aMessage, const QString& aFileName, int aLine);

struct tAssertParts {
    QString Function;
    QString Text;
    QString Location;
};
tAssertParts SplitAssertMessage(tAssertType aType, const QString& aMessage, const QString& aFileName, int aLine);

/// Writes to the debug log and calls the hook.
void OSMessageLog(tOSMessageType aType, const QString& aText, const QString& aHint);

/// The analytics event for a report; `ascNotSet` means none.
tAppStateChanged AssertTypeToAppState(tAssertType aType);
tAppStateChanged OSMessageTypeToAppState(tOSMessageType aType);

} // namespace velkora
