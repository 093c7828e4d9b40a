#pragma once

#include "foundation/messages/MessageType.h"

#include <QString>

#include <optional>
#include <type_traits>

namespace velkora {

/// Reports the exception being handled under the given name. Only for use inside a `catch` block.
void ReportCurrentException(tOSMessageType aType, const QString& aName, std::optional<int> aStep = {}) noexcept;

/// Runs the work, and reports an exception as a message of the given type instead of letting it pass. False when
/// there was one.
///
/// The name is a text, or a function that makes one and is called only after a failure. Work that takes an `int&` may
/// count its steps in it, and is reported as "tClass.Method: Step:3 failed".
template <class tName, class tWork>
bool Guarded(tOSMessageType aType, const tName& aName, tWork&& aWork)
{
    std::optional<int> lStep;
    try {
        if constexpr (std::is_invocable_v<tWork, int&>)
            aWork(lStep.emplace(0));
        else
            aWork();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<tName>)
            ReportCurrentException(aType, aName(), lStep);
        else
            ReportCurrentException(aType, aName, lStep);
        return false;
    }
}

/// The usual form, which shows the failure to the user: `Guarded("tClass.Method", [&] { ... })`.
template <class tName, class tWork>
bool Guarded(const tName& aName, tWork&& aWork)
{
    return Guarded(tOSMessageType::omtException, aName, aWork);
}

} // namespace velkora
