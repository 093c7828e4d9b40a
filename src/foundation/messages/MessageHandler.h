#pragma once

#include "foundation/core/Owner.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace velkora {

using tOSMessage = std::function<void(int aMessageID, int aData1, std::intptr_t aData2)>;

/// Carries small messages from any thread to one handler on the main thread.
class tOSMessageHandler {
public:
    explicit tOSMessageHandler(tOSMessage aOnMessage);

    /// Returns at once. The message is dropped if the handler is disabled now, or disabled or gone at delivery.
    void PostMessage(int aMessageID, int aData1 = 0, std::intptr_t aData2 = 0);
    void SetEnabled(bool aEnabled) { fEnabled = aEnabled; }

private:
    tOSMessage fOnMessage;
    std::atomic<bool> fEnabled = true;
    tLifetime fLifetime;
};

/// The kernel's, and null without one. It must outlive the threads that post to it.
extern std::unique_ptr<tOSMessageHandler> gMessageHandler;

} // namespace velkora
