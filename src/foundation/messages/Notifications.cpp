/*
 * Keeps lists of subscriptions and calls them when something changes, for one source or for the
 * whole program. Both kinds of notification walk a copy of the list, whose shared pointers keep
 * each entry alive while handlers add and remove others. Removal therefore marks the entry as well
 * as taking it out, and IsActive is asked just before each call. Entries whose owner has died stay
 * in a list until the next subscriber is added.
 */
#include "foundation/messages/Notifications.h"

#include "foundation/core/Check.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/time/Deferred.h"

namespace velkora {

template <class tEvent>
struct tSubscription {
    tOwner Owner;
    tEvent Event;
    QString Caller;
    bool HiPri = false;
    // Lets a notification that is already under way, and holds its own copy of the list, skip this
    // entry.
    bool Removed = false;

    bool IsActive() const { return !Removed && Owner.IsAlive(); }
};

namespace {

template <class tList>
void DropEnded(tList& aSubscriptions)
{
    // Keeps the order of the rest, which matters where high priority goes first.
    std::erase_if(aSubscriptions, [](const auto& aSubscription) { return !aSubscription->IsActive(); });
}

/// Takes a subscription out of the broadcast list by moving the last one into its place, as the list keeps no order
/// beyond that of the subscriptions that are never removed.
template <class tList>
void RemoveByMovingLast(tList& aSubscriptions, std::size_t aIndex)
{
    aSubscriptions[aIndex]->Removed = true;
    aSubscriptions[aIndex] = std::move(aSubscriptions.back());
    aSubscriptions.pop_back();
}

template <class tList>
void DropEndedByMovingLast(tList& aSubscriptions)
{
    // The index stays put after a removal, because an unchecked entry has moved into that place:
    // with B ended, A B C D becomes A D C, and D is tested next.
    for (std::size_t lIndex = 0; lIndex < aSubscriptions.size();)
        if (aSubscriptions[lIndex]->IsActive())
            ++lIndex;
        else
            RemoveByMovingLast(aSubscriptions, lIndex);
}

constexpr int cBroadcastDelay = 10;
// The names must keep the order of the enumerators, as a failed broadcast is reported by them.
constexpr auto cEventNames = EnumNames<tGUINotifyEventType>(
    "AfterUserLogin", "PreferencesChanged", "BeforeLogOut", "AssignmentsUpdated", "UpdateOrganizedResults",
    "AudioDevicesChanged", "UserCourseChanged", "RecordingStateChanged");

using tGUISubscription = tSubscription<tGUINotifyEvent>;
std::vector<std::shared_ptr<tGUISubscription>> gGUISubscriptions;
// Set by the login broadcast, and cleared only by Init.
bool gUserHasLoggedIn = false;

} // namespace

void tNotifyEventItemList::AddNotify(const tOwner& aOwner, tNotifyEvent aNotify, const QString& aCaller, bool aHiPri)
{
    DropEnded(fItems);
    const tNotifyEventItem lItem{aOwner, std::move(aNotify), aCaller, aHiPri};
    // The latest of high priority comes first: adding A, then B and C with high priority, gives C,
    // B, A.
    fItems.insert(aHiPri ? fItems.begin() : fItems.end(), std::make_shared<tNotifyEventItem>(lItem));
}

void tNotifyEventItemList::RemoveNotify(const tOwner& aOwner)
{
    // Only the first: an owner that subscribed twice removes itself twice.
    const auto lFound =
        std::ranges::find_if(fItems, [&](const auto& aItem) { return !aItem->Removed && aItem->Owner == aOwner; });
    if (lFound == fItems.end()) {
        // The prefix makes this a log entry only, so removing an unknown owner does no more than
        // that.
        Fail("_WARNINTERNAL_tNotifyEventItemList.RemoveNotify: Event not found Count:%d", Count());
        return;
    }
    (*lFound)->Removed = true;
    fItems.erase(lFound);
}

void tNotifyEventItemList::DoNotify()
{
    // A handler added during the loop is not in this copy and waits for the next notification.
    const auto lItems = fItems;
    for (int lIndex = 0; lIndex < CountOf(lItems); ++lIndex) {
        const tNotifyEventItem& lItem = *lItems[lIndex];
        const auto lReport = [&] {
            return OSFormat("tNotifyEventItemList.DoNotify: failed Count:%d Items[%d]:Caller:%-32s HiPri:%d Data:%p",
                            lItems.size(), lIndex, lItem.Caller, lItem.HiPri, lItem.Owner.Address());
        };
        // Each entry has its own guard, so a handler that throws does not stop those after it.
        if (lItem.IsActive())
            Guarded(lReport, lItem.Event);
    }
}

int tNotifyEventItemList::Count() const
{
    return static_cast<int>(std::ranges::count_if(fItems, [](const auto& aItem) { return aItem->IsActive(); }));
}

void tGUINotify::Init()
{
    gGUISubscriptions.clear();
    gUserHasLoggedIn = false;
}

void tGUINotify::AddNotifyEvent(const tOwner& aOwner, tGUINotifyEvent aEvent, const QString& aCaller)
{
    // Runs before the event is moved into the list, as it would be empty afterwards. If it throws,
    // the failure is reported and the subscription is still added.
    if (gUserHasLoggedIn)
        Guarded(aCaller, [&] { aEvent(tGUINotifyEventType::gnyAfterUserLogin); });
    DropEndedByMovingLast(gGUISubscriptions);
    gGUISubscriptions.push_back(
        std::make_shared<tGUISubscription>(tGUISubscription{aOwner, std::move(aEvent), aCaller}));
}

void tGUINotify::RemoveNotifyEvent(const tOwner& aOwner)
{
    bool lFound = false;
    for (std::size_t lIndex = 0; lIndex < gGUISubscriptions.size();) {
        const tGUISubscription& lSubscription = *gGUISubscriptions[lIndex];
        if (lSubscription.Removed || !(lSubscription.Owner == aOwner)) {
            ++lIndex;
            continue;
        }
        // A second entry is reported but removed all the same. The report has to come before the
        // removal, which may free the entry that lSubscription refers to.
        if (lFound)
            Fail("_WARNINTERNAL_tGUINotify.RemoveNotifyEvent: Event found twice, LastIndex:%d Caller:%s", lIndex,
                 lSubscription.Caller);
        lFound = true;
        // The entry moved here from the end is looked at in its turn.
        RemoveByMovingLast(gGUISubscriptions, lIndex);
    }
    if (!lFound)
        Fail("_WARNINTERNAL_tGUINotify.RemoveNotifyEvent: Event not found - EventListCount=%d",
             gGUISubscriptions.size());
}

void tGUINotify::NotifyAll(tGUINotifyEventType aEventType, bool aDelayed)
{
    // Returns before the login flag is touched, so a delayed login broadcast counts only once it
    // is really sent.
    if (aDelayed) {
        RunDelayed(cBroadcastDelay, tOwner::Program(), [aEventType] { NotifyAll(aEventType); });
        return;
    }
    // Set before the list is copied and any handler runs. A subscriber added by a handler is
    // missing from the copy but gets the login event from AddNotifyEvent, and so receives it once.
    if (aEventType == tGUINotifyEventType::gnyAfterUserLogin)
        gUserHasLoggedIn = true;

    // Guarded as a whole: the first subscriber that fails ends the broadcast, and the report names it.
    const auto lSubscriptions = gGUISubscriptions;
    // Lives outside the guarded loop so that lReport can still read where it stopped. Handlers are
    // called only inside the loop, so the index is in range when one of them fails.
    int lIndex = 0;
    const auto lReport = [&] {
        return OSFormat("tGUINotify.NotifyAll: failed Index:%d Count:%d Event:%s Caller:%s", lIndex,
                        lSubscriptions.size(), cEventNames.Name(aEventType), lSubscriptions[lIndex]->Caller);
    };
    Guarded(lReport, [&] {
        for (; lIndex < CountOf(lSubscriptions); ++lIndex)
            if (const tGUISubscription& lSubscription = *lSubscriptions[lIndex]; lSubscription.IsActive())
                lSubscription.Event(aEventType);
    });
}

} // namespace velkora
