#pragma once

#include <functional>

namespace velkora {

/// How a panel of the course editor asks the window to slide it in (true) or out (false), animated or at once.
using tBoolean2NotifyEvent = std::function<void(bool aShow, bool aAnimated)>;

} // namespace velkora
