/*
 * Starts the test program and surrounds each test with a sandbox and a rig of its own.
 */
#include "sandbox/Sandbox.h"
#include "support/Rig.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <optional>

namespace velkora::test {
namespace {

/// Gives every test a fresh world, also when one process runs many.
class tIsolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        fSandbox.emplace();
        fRig.emplace();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        // The rig goes first, so that its clean-up still runs inside the sandbox.
        fRig.reset();
        fSandbox.reset();
    }

    std::optional<tSandbox> fSandbox;
    std::optional<tRig> fRig;
};

} // namespace
} // namespace velkora::test

int main(int aArgumentCount, char* aArguments[])
{
    testing::InitGoogleMock(&aArgumentCount, aArguments);
    const velkora::tSandbox lSandbox;
    const QApplication lApplication(aArgumentCount, aArguments);
    // GoogleTest owns the listener. End events run in reverse order, so failures added by the
    // rig's destructor arrive before the default printer reports the result.
    testing::UnitTest::GetInstance()->listeners().Append(new velkora::test::tIsolation);
    return RUN_ALL_TESTS();
}
