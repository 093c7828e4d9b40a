#pragma once

#include "foundation/core/Events.h"

#include <memory>

namespace velkora {

/// The system's requests that the program end: the desktop logging out or shutting down, the terminal closing or
/// Ctrl+C. While the object lives, those no longer end the process at once; each is passed to `aOnStop` on the main
/// thread, from the event loop that is running then, which may be a dialog's. Only one may exist at a time.
class tStopSignals {
public:
    explicit tStopSignals(tRefProc aOnStop);
    ~tStopSignals();
    tStopSignals(const tStopSignals&) = delete;
    tStopSignals& operator=(const tStopSignals&) = delete;

private:
    struct tImpl;
    std::unique_ptr<tImpl> fImpl;
};

} // namespace velkora
