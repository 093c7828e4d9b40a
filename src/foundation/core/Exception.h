#pragma once

#include "foundation/core/Format.h"

#include <stdexcept>

namespace velkora {

/// The base of the program's own exceptions.
class tException : public std::runtime_error {
public:
    explicit tException(const QString& aMessage);
};

/// Thrown by a failed check of a fatal kind.
class tAssertionFailed : public tException {
    using tException::tException;
};

/// Throws a `tException` with a formatted message. Unlike a failed check, it logs nothing.
template <class... tArguments>
[[noreturn]] void Raise(const QString& aFormat, const tArguments&... aArguments)
{
    throw tException(sizeof...(tArguments) == 0 ? aFormat : OSFormat(aFormat, aArguments...));
}

QString ExceptionMessage(const std::exception& aException);
/// The message of the exception being handled, whatever its type. Only for use inside a `catch` block.
QString CurrentExceptionMessage();

} // namespace velkora
