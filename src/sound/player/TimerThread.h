#pragma once

#include "sound/player/PlayerTimer.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace velkora {

/// The clock of playback: a thread that sleeps until its next event is due. An exception from an event is logged.
class tTimerThread final : public iPlayerTimer {
public:
    tTimerThread();
    ~tTimerThread() override;

    void SetTimeEvent(int aDelayMs, tRefProc aEventProc) override;
    void ClearTimerEvents() override;

private:
    struct tTimerEvent {
        int EventID = 0;
        tRefProc EventProc;
    };

    void Execute();
    /// Blocks until an event is due; none when the thread is to end.
    std::optional<tTimerEvent> TakeNextEvent();

    /// Never held while an event runs.
    std::mutex fLock;
    std::condition_variable fChanged;
    /// By tick count.
    std::multimap<int, tTimerEvent> fTimerEventList;
    int fTimerEventID = 0;
    bool fTerminated = false;
    std::jthread fThread;
};

} // namespace velkora
