#pragma once

#include "foundation/core/Exception.h"
#include "foundation/core/Format.h"

#include <source_location>

namespace velkora {

/// The message of a check, together with the place of the call.
class tCheckMessage {
public:
    tCheckMessage(const char* aText, std::source_location aPlace = std::source_location::current())
        : fLiteral(aText)
        , fPlace(aPlace)
    {
    }
    tCheckMessage(const QString& aText, std::source_location aPlace = std::source_location::current())
        : fText(&aText)
        , fPlace(aPlace)
    {
    }

    /// Hands the message to the assertion handler. Without arguments it is not treated as a format.
    void Report(tFormatArguments aArguments) const;

private:
    const char* fLiteral = nullptr;
    const QString* fText = nullptr;
    std::source_location fPlace;
};

/// Reports a state that should not occur. The message is `<prefix>tClass.Method: detail`, and is always logged.
///
///     _WARN_                     is also shown to the user
///     _ERR_, or no prefix        throws `tAssertionFailed`
///     _WARNINTERNAL_, _WARNDEBUG_, _WARNHTTP_, _ERRINTERNAL_, _ERRDEBUG_, _DEBUG_    do nothing more
///
/// May be called on any thread.
template <class... tArguments>
void Fail(const tCheckMessage& aMessage, const tArguments&... aArguments)
{
    aMessage.Report({tFormatArgument(aArguments)...});
}

/// `Fail` unless the condition holds; only then is the message formatted. Answers the condition:
///
///     if (!Check(aBar >= 0, "_WARNINTERNAL_tVoice.BarStart: bar %d", aBar))
///         return 0;
template <class tCondition, class... tArguments>
bool Check(const tCondition& aCondition, const tCheckMessage& aMessage, const tArguments&... aArguments)
{
    if (aCondition) [[likely]]
        return true;
    Fail(aMessage, aArguments...);
    return false;
}

} // namespace velkora
