#pragma once

#include "sandbox/SandboxedFoundation.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"

namespace velkora::test {

/// The world of one test: its clock, its user and its reports, a fixed random seed, a data root of its own,
/// the English texts and the assets.
struct tRig {
    tRig();
    /// Fails the test for reports that it did not ask for, and drops what it left queued.
    ~tRig();

    tReportRecorder Reports;
    tManualClock Clock;
    tScriptedUser User;
    tSandboxedFoundation Foundation;
};

/// The rig of the running test.
tRig& Rig();

/// Seeds the random numbers as at the test's start again, after the program's start has seeded them by chance.
void ReseedRandom();

} // namespace velkora::test
