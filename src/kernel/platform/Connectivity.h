#pragma once

#include "foundation/core/Events.h"

#include <memory>

namespace velkora {

/// Whether the network reaches the internet, and when that changes. The change arrives on the main thread.
class iConnectivity {
public:
    virtual ~iConnectivity() = default;

    /// True also when the system cannot tell: otherwise nothing would ever be uploaded.
    virtual bool IsConnectedToInternet() const = 0;

    tBooleanNotifyEvent OnConnectivityChange;
};

/// The system's own, or one that is always connected when the system has no way to tell.
std::unique_ptr<iConnectivity> CreateSystemConnectivity();

/// Makes the watcher that the kernel uses; tests put their own in its place.
extern std::function<std::unique_ptr<iConnectivity>()> gMakeConnectivity;

} // namespace velkora
