#include "foundation/messages/Notifications.h"

#include "foundation/core/Exception.h"
#include "support/Reports.h"
#include "support/Time.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tGUINotifyEventType;

TEST(Notifications, CallHighPriorityFirstAndGoOnAfterAFailure)
{
    test::ExpectReport("DoNotify: failed Count:5 Items[2]:Caller:tBroken");
    QString lOrder;
    const tLifetime lOwner;
    tNotifyEventItemList lList;
    lList.AddNotify(
        lOwner, [] { Raise("Broken"); }, "tBroken");
    for (const char lName : {'A', 'B', 'C', 'D'})
        lList.AddNotify(
            lOwner, [&, lName] { lOrder += lName; }, "", lName == 'B' || lName == 'D');
    lList.DoNotify();
    EXPECT_EQ(lOrder, "DBAC");
}

TEST(Notifications, SkipWhoLeftDuringTheBroadcast)
{
    test::ExpectReport("Event:BeforeLogOut Caller:tFirst");
    const tLifetime lStays;
    const tLifetime lRemoved;
    auto lDestroyed = std::make_unique<QObject>();
    QString lCalled;
    const auto lRemoveOthers = [&](auto) {
        tGUINotify::RemoveNotifyEvent(lRemoved);
        lDestroyed.reset();
        Raise("Broken");
    };
    tGUINotify::AddNotifyEvent(lStays, lRemoveOthers, "tFirst");
    tGUINotify::AddNotifyEvent(
        lRemoved, [&](auto) { lCalled += "removed"; }, "");
    tGUINotify::AddNotifyEvent(
        lDestroyed.get(), [&](auto) { lCalled += "destroyed"; }, "");
    tGUINotify::AddNotifyEvent(
        lStays, [&](auto) { lCalled += "last"; }, "");
    tGUINotify::NotifyAll(gnyBeforeLogOut);
    EXPECT_EQ(lCalled, "last");

    test::ExpectReport("Event not found");
    tGUINotify::RemoveNotifyEvent(lRemoved);
}

TEST(Notifications, TellALateSubscriberOfTheLoginAndDeliverEachDelayedEvent)
{
    const tLifetime lOwner;
    std::vector<tGUINotifyEventType> lEvents;
    tGUINotify::NotifyAll(gnyAfterUserLogin);
    tGUINotify::AddNotifyEvent(
        lOwner, [&](auto aEvent) { lEvents.push_back(aEvent); }, "");
    tGUINotify::NotifyAll(gnyUserCourseChanged, true);
    tGUINotify::NotifyAll(gnyUserCourseChanged, true);
    EXPECT_EQ(lEvents.size(), 1);
    test::Advance(10);
    EXPECT_THAT(lEvents, testing::ElementsAre(gnyAfterUserLogin, gnyUserCourseChanged, gnyUserCourseChanged));
}

} // namespace
} // namespace velkora
