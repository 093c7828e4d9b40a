/*
 * Carries messages between `QString` and the UTF-8 bytes that the standard exceptions hold.
 */
#include "foundation/core/Exception.h"

#include "foundation/core/Lists.h"

namespace velkora {

tException::tException(const QString& aMessage)
    : std::runtime_error(aMessage.toStdString())
{
}

QString ExceptionMessage(const std::exception& aException)
{
    return QString::fromUtf8(aException.what());
}

QString CurrentExceptionMessage()
{
    try {
        // Rethrowing lets the handlers below sort the exception by type. With none being handled,
        // this would end the program through `std::terminate`.
        throw;
    } catch (const std::exception& lException) {
        return ExceptionMessage(lException);
    } catch (...) {
        return "Unknown exception";
    }
}

void RaiseListIndexError(std::int64_t aIndex, std::int64_t aCount)
{
    Raise("List index out of bounds (%d of %d)", aIndex, aCount);
}

} // namespace velkora
