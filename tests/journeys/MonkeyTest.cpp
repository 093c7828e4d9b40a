#include "journeys/Monkey.h"
#include "journeys/Journey.h"
#include "support/Time.h"
#include "support/cloud/Service.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

/// The cloud that the program reaches, alive before the program starts.
struct tMonkeyCloud {
    test::tService fService;
};

class Monkey : public tMonkeyCloud, public test::tJourney {};

/// A number from the environment, so that a longer run can be asked for without building again.
int FromEnvironment(const char* aName, int aDefault)
{
    bool lOk = false;
    const int lValue = qEnvironmentVariableIntValue(aName, &lOk);
    return lOk ? lValue : aDefault;
}

// A short run here; scripts/monkey runs a long one under the address sanitiser.
TEST_F(Monkey, RandomClicksAndKeysOverEveryScreenEndWithoutACrashAHangOrAReport)
{
    const auto lSeed = std::uint32_t(FromEnvironment("VELKORA_MONKEY_SEED", 1680));
    const int lEvents = FromEnvironment("VELKORA_MONKEY_EVENTS", 3000);
    test::tMonkey lMonkey(lSeed, lEvents);
    lMonkey.KeepGoing = qEnvironmentVariableIsSet("VELKORA_MONKEY_SURVEY");
    lMonkey.OnWindowClosed = [this] { Restart(); };
    lMonkey.OnPassTime = [this](int aMilliseconds) {
        test::Advance(aMilliseconds);
        Window().FinishAnimations();
    };
    ASSERT_TRUE(lMonkey.Run()) << "seed " << lSeed << ", " << lMonkey.Failure().toStdString();
    EXPECT_EQ(lMonkey.EventsSent(), lEvents);
}

} // namespace
} // namespace velkora
