#pragma once

#include "foundation/core/Exception.h"
#include "foundation/core/Format.h"

#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace velkora {

#if defined(__cpp_lib_source_location)
using tSourceLocation = std::source_location;
#else
/// The GNU library offers std::source_location only to compilers with a built-in that clang lacks before version 15.
/// This one has the members that a check uses, from the built-ins that both compilers know.
class tSourceLocation {
public:
    static constexpr tSourceLocation current(const char* aFile = __builtin_FILE(), int aLine = __builtin_LINE())
    {
        tSourceLocation lPlace;
        lPlace.fFile = aFile;
        lPlace.fLine = aLine;
        return lPlace;
    }
    constexpr const char* file_name() const { return fFile; }
    constexpr unsigned line() const { return static_cast<unsigned>(fLine); }

private:
    const char* fFile = "";
    int fLine = 0;
};
#endif

/// The message of a check, together with the place of the call.
class tCheckMessage {
public:
    tCheckMessage(const char* aText, tSourceLocation aPlace = tSourceLocation::current())
        : fLiteral(aText)
        , fPlace(aPlace)
    {
    }
    tCheckMessage(const QString& aText, tSourceLocation aPlace = tSourceLocation::current())
        : fText(&aText)
        , fPlace(aPlace)
    {
    }

    /// Hands the message to the assertion handler. Without arguments it is not treated as a format.
    void Report(tFormatArguments aArguments) const;

private:
    const char* fLiteral = nullptr;
    const QString* fText = nullptr;
    tSourceLocation fPlace;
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
