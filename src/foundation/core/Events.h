#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace velkora {

// An event names no sender: a handler that needs it captures it.
using tRefProc = std::function<void()>;
using tNotifyEvent = std::function<void()>;
using tBooleanNotifyEvent = std::function<void(bool)>;
using tIntegerNotifyEvent = std::function<void(int)>;
using tStringNotifyEvent = std::function<void(const QString&)>;

/// Calls the event if it has a handler. The handler may replace itself or destroy the event's owner.
template <class tSignature, class... tArguments>
void Fire(const std::function<tSignature>& aEvent, tArguments&&... aArguments)
{
    if (const auto lHandler = aEvent)
        lHandler(std::forward<tArguments>(aArguments)...);
}

} // namespace velkora
