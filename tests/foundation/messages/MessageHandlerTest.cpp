/*
 * Posts messages from a worker thread and around disabling and destroying the handler, and checks
 * which are delivered.
 */
#include "foundation/messages/MessageHandler.h"
#include "foundation/time/Deferred.h"
#include "support/Time.h"

namespace velkora {
namespace {

TEST(MessageHandler, DeliversOnTheMainThreadOnlyWhileEnabledAndAlive)
{
    std::vector<int> lDelivered;
    std::optional<tOSMessageHandler> lHandler([&](int aID, int aData1, std::intptr_t aData2) {
        EXPECT_TRUE(IsMainThread());
        lDelivered.insert(lDelivered.end(), {aID, aData1, static_cast<int>(aData2)});
    });
    tProcThread([&] { lHandler->PostMessage(1, 2, 3); }).WaitFor();
    test::Settle();

    // Being enabled when posting is not enough: message 4 is dropped because the handler is
    // disabled before the queue runs.
    lHandler->PostMessage(4);
    lHandler->SetEnabled(false);
    test::Settle();

    // Message 5 was posted while disabled, so enabling before delivery does not bring it back.
    lHandler->PostMessage(5);
    lHandler->SetEnabled(true);
    test::Settle();

    lHandler->PostMessage(6);
    lHandler.reset();
    test::Settle();
    EXPECT_THAT(lDelivered, testing::ElementsAre(1, 2, 3));
}

} // namespace
} // namespace velkora
