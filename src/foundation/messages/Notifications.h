#pragma once

#include "foundation/core/Events.h"
#include "foundation/core/Owner.h"

#include <cstdint>
#include <vector>

namespace velkora {

// Main thread only. A subscription ends with its owner, so removing it is needed only to end it sooner. Subscribers
// may come and go during a notification. One that throws is reported by its caller's name: the subscribers of one
// source are still called after it, while a program-wide broadcast ends there.

template <class tEvent>
struct tSubscription;

/// The subscribers of one source.
class tNotifyEventItemList {
public:
    /// A subscriber of high priority goes before all that are there.
    void AddNotify(const tOwner& aOwner, tNotifyEvent aNotify, const QString& aCaller, bool aHiPri = false);
    /// Ends the first subscription of the owner.
    void RemoveNotify(const tOwner& aOwner);
    void DoNotify();
    int Count() const;

private:
    using tNotifyEventItem = tSubscription<tNotifyEvent>;
    std::vector<std::shared_ptr<tNotifyEventItem>> fItems;
};

enum class tGUINotifyEventType : std::uint8_t {
    gnyAfterUserLogin,
    gnyPreferencesChanged,
    gnyBeforeLogOut,
    gnyAssignmentsUpdated,
    gnyUpdateOrganizedResults,
    gnyAudioDevicesChanged,
    gnyUserCourseChanged,
    gnyRecordingStateChanged
};

using tGUINotifyEvent = std::function<void(tGUINotifyEventType)>;

/// The program-wide broadcast by which models tell views that something has changed.
class tGUINotify {
public:
    /// Forgets all subscribers, and that a user has logged in.
    static void Init();

    /// Once a user has logged in, a new subscriber receives `gnyAfterUserLogin` at once.
    static void AddNotifyEvent(const tOwner& aOwner, tGUINotifyEvent aEvent, const QString& aCaller);
    /// Ends every subscription of the owner; the last subscriber takes the place of each one that goes.
    static void RemoveNotifyEvent(const tOwner& aOwner);
    /// A delayed broadcast follows 10 ms later, and may be asked for on any thread.
    static void NotifyAll(tGUINotifyEventType aEventType, bool aDelayed = false);
};

} // namespace velkora
