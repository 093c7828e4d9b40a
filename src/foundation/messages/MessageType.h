#pragma once

#include <cstdint>

namespace velkora {

/// Every message is logged; the internal and debug ones are never shown.
enum class tOSMessageType : std::uint8_t {
    omtGeneral,
    omtAlert,
    _omtAlertDebug,
    omtAlertInternal,
    omtException,
    _omtExceptionDebug,
    omtExceptionInternal,
    omtAssert,
    omtPending
};
using enum tOSMessageType;

} // namespace velkora
