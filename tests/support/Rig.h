#pragma once

#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"

namespace velkora::test {

/// The world of one test: its clock, its user and its reports, a fixed random seed, and the English texts.
struct tRig {
    tRig();
    /// Fails the test for reports that it did not ask for, and drops what it left queued.
    ~tRig();

    tReportRecorder Reports;
    tManualClock Clock;
    tScriptedUser User;
};

/// The rig of the running test.
tRig& Rig();

} // namespace velkora::test
