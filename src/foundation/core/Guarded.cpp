/*
 * Shows the exception being handled under a name, to which a step is added if one was counted.
 */
#include "foundation/core/Guarded.h"

#include "foundation/core/Exception.h"
#include "foundation/messages/Messages.h"

namespace velkora {

void ReportCurrentException(tOSMessageType aType, const QString& aName, std::optional<int> aStep) noexcept
{
    OSShowMessage(aType, aStep ? OSFormat("%s: Step:%d failed", aName, *aStep) : aName, CurrentExceptionMessage());
}

} // namespace velkora
