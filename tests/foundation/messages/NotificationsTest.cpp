/*
 * Exercises two ways of telling subscribers about an event: a list that a caller owns, and the
 * program-wide tGUINotify. Both tie a subscription to an owner and call in list order, but they
 * differ in what a failure or a removal does. The program-wide subscriptions outlive a single
 * call, so the tests rely on their owners going out of scope to leave nothing behind for the next
 * one.
 */
#include "foundation/messages/Notifications.h"

#include "foundation/core/Exception.h"
#include "support/Reports.h"
#include "support/Time.h"

#include <gmock/gmock.h>

#include <map>

namespace velkora {
namespace {

using enum tGUINotifyEventType;

TEST(Notifications, CallHighPriorityFirstAndGoOnAfterAFailure)
{
    // High priority entries go to the front, the latest first, which gives D, B, tBroken, A, C.
    // The failing one therefore stands at index 2, and A and C behind it are still called.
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
    const tLifetime lStays;
    const tLifetime lRemoved;
    auto lDestroyed = std::make_unique<QObject>();
    QString lCalled;
    // Runs inside the broadcast and takes away two subscribers that are still to be called, one by
    // removal and one by destroying its QObject. Neither may be called any more, yet the one
    // behind them must be.
    const auto lRemoveOthers = [&](auto) {
        tGUINotify::RemoveNotifyEvent(lRemoved);
        lDestroyed.reset();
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

    // The removal during the broadcast was final, so a second one finds nothing and is reported.
    test::ExpectReport("Event not found");
    tGUINotify::RemoveNotifyEvent(lRemoved);
}

TEST(Notifications, ARemovalMovesTheLastSubscriberIntoItsPlace)
{
    const struct {
        char Removed;
        // Removing A puts C in its place and gives "CB"; removing C, the last, moves nobody.
        const char* Order;
    } cCases[] = {{'B', "AC"}, {'A', "CB"}, {'C', "AB"}};
    for (const auto& lCase : cCases) {
        QString lOrder;
        // Declared inside the loop so that the remaining subscriptions end with each case.
        // Otherwise the next broadcast would call lambdas that refer to a destroyed lOrder.
        std::map<char, tLifetime> lOwners;
        for (const char lName : {'A', 'B', 'C'})
            tGUINotify::AddNotifyEvent(
                lOwners[lName], [&, lName](auto) { lOrder += lName; }, "");
        tGUINotify::RemoveNotifyEvent(lOwners[lCase.Removed]);
        tGUINotify::NotifyAll(gnyPreferencesChanged);
        EXPECT_EQ(lOrder, lCase.Order) << lCase.Removed;
    }
}

TEST(Notifications, AnOwnerSubscribedTwiceIsWarnedOfAndLosesBoth)
{
    const tLifetime lTwice;
    const tLifetime lOther;
    QString lCalled;
    for (const char* lCaller : {"tFirst", "tSecond"})
        tGUINotify::AddNotifyEvent(
            lTwice, [&](auto) { lCalled += "twice "; }, lCaller);
    tGUINotify::AddNotifyEvent(
        lOther, [&](auto) { lCalled += "other"; }, "");
    // The report names the later of the two entries, at index 1, but both are removed.
    test::ExpectReport("Event found twice, LastIndex:1 Caller:tSecond");
    tGUINotify::RemoveNotifyEvent(lTwice);
    tGUINotify::NotifyAll(gnyPreferencesChanged);
    EXPECT_EQ(lCalled, "other");
}

TEST(Notifications, RemoveNotifyEndsOnlyTheFirstSubscriptionOfItsOwner)
{
    const tLifetime lOwner;
    QString lCalled;
    tNotifyEventItemList lList;
    for (const char lName : {'a', 'b'})
        lList.AddNotify(
            lOwner, [&, lName] { lCalled += lName; }, "");
    // Unlike tGUINotify::RemoveNotifyEvent, this takes out one entry per call, so an owner with
    // two needs two calls.
    lList.RemoveNotify(lOwner);
    lList.DoNotify();
    EXPECT_EQ(lCalled, "b");
    lList.RemoveNotify(lOwner);
    EXPECT_EQ(lList.Count(), 0);
}

TEST(Notifications, ASubscriberThatFailsEndsTheBroadcastAndIsNamed)
{
    std::map<char, tLifetime> lOwners;
    QString lCalled;
    for (const char lName : {'A', 'B', 'C'})
        tGUINotify::AddNotifyEvent(
            lOwners[lName],
            [&, lName](auto) {
                lCalled += lName;
                if (lName == 'B')
                    Raise("Broken");
            },
            QString("t%1").arg(lName));
    // C is not reached after B fails, whereas tNotifyEventItemList::DoNotify carries on with the
    // rest.
    test::ExpectReport("tGUINotify.NotifyAll: failed Index:1 Count:3 Event:BeforeLogOut Caller:tB");
    tGUINotify::NotifyAll(gnyBeforeLogOut);
    EXPECT_EQ(lCalled, "AB");

    // The next broadcast reaches all again.
    lOwners.erase('B');
    tGUINotify::NotifyAll(gnyPreferencesChanged);
    EXPECT_EQ(lCalled, "ABAC");
}

TEST(Notifications, TellALateSubscriberOfTheLoginAndDeliverEachDelayedEvent)
{
    const tLifetime lOwner;
    std::vector<tGUINotifyEventType> lEvents;
    // The login comes before anyone subscribes. AddNotifyEvent makes up for it at once, which is
    // why one event is there before the clock moves.
    tGUINotify::NotifyAll(gnyAfterUserLogin);
    tGUINotify::AddNotifyEvent(
        lOwner, [&](auto aEvent) { lEvents.push_back(aEvent); }, "");
    tGUINotify::NotifyAll(gnyUserCourseChanged, true);
    // Two equal delayed events are not merged into one.
    tGUINotify::NotifyAll(gnyUserCourseChanged, true);
    EXPECT_EQ(lEvents.size(), 1);
    test::Advance(10);
    EXPECT_THAT(lEvents, testing::ElementsAre(gnyAfterUserLogin, gnyUserCourseChanged, gnyUserCourseChanged));
}

} // namespace
} // namespace velkora
