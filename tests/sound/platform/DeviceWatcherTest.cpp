/*
 * Checks that a first scan in the background neither holds up the thread that makes the watcher
 * nor goes unannounced; a promise keeps the listing back so that the moments before and after it
 * can both be seen.
 */
#include "sound/platform/DeviceWatcher.h"
#include "support/Time.h"

#include <QStringList>

#include <future>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;

TEST(DeviceWatcher, AListingInTheBackgroundLeavesItsMakerFreeAndIsAnnouncedWhenItArrives)
{
    const std::thread::id lMaker = std::this_thread::get_id();
    std::atomic<bool> lListedByMaker = false;
    std::promise<void> lServerAnswers;
    const std::shared_future<void> lAnswered = lServerAnswers.get_future().share();
    std::vector<QStringList> lAnnouncedBefore;

    // The watcher is declared last and so destroyed first, while the variables that its lambdas
    // capture by reference still exist.
    const tDeviceWatcher<QStringList> lWatcher(
        [&] {
            // A server that has not answered yet would hold up the maker here.
            if (std::this_thread::get_id() == lMaker)
                lListedByMaker = true;
            else
                lAnswered.wait();
            return QStringList{"Synth"};
        },
        [&](const QStringList& aBefore) { lAnnouncedBefore.push_back(aBefore); }, tFirstScan::fsInBackground);
    EXPECT_FALSE(lListedByMaker);
    EXPECT_TRUE(lWatcher.Current().isEmpty());

    lServerAnswers.set_value();
    ASSERT_TRUE(test::WaitUntil([&] { return !lWatcher.Current().isEmpty(); }));
    EXPECT_EQ(lWatcher.Current(), QStringList{"Synth"});
    // The handler receives the list from before the change, here the empty one.
    EXPECT_THAT(lAnnouncedBefore, ElementsAre(QStringList()));
    EXPECT_FALSE(lListedByMaker);
}

} // namespace
} // namespace velkora
