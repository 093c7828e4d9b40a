/*
 * Pins down what happens when a check fails: the prefix of the message selects a type, and the
 * type decides whether the user sees a dialog and whether an exception is thrown. The outcomes are
 * read from shared places, namely the log hook, the list of reports and the messages shown to the
 * user. The later tests cover the guard that turns exceptions into reports, the global context
 * text that names the step reached, and the rig's own rule that reports must be expected.
 */
#include "foundation/core/Check.h"

#include "foundation/core/Guarded.h"
#include "foundation/log/Reports.h"
#include "foundation/time/Deferred.h"
#include "support/Rig.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;

TEST(Check, ShowsOrThrowsAsItsPrefixSays)
{
    using enum tAssertType;
    // The prefix is matched with regard to case: "_warn_" is no known prefix, so it counts as a
    // plain atAssert and throws.
    const struct {
        const char* Prefix;
        tAssertType Type;
        bool Shown, Throws;
    } cCases[] = {
        {"_WARN_", atAssertWarning, true, false},
        {"_WARNDEBUG_", atAssertWarningDebug, false, false},
        {"_WARNINTERNAL_", atAssertWarningInternal, false, false},
        {"_WARNHTTP_", atAssertWarningHttp, false, false},
        {"_ERR_", atAssertError, false, true},
        {"_ERRDEBUG_", atAssertErrorDebug, false, false},
        {"_ERRINTERNAL_", atAssertErrorInternal, false, false},
        {"_DEBUG_", atAssertDebug, false, false},
        {"_warn_", atAssert, false, true},
    };
    for (const auto& lCase : cCases) {
        SCOPED_TRACE(lCase.Prefix);
        std::vector<tAssertType> lHooked;
        // The hook takes the remaining arguments as a pack, so only the type matters here.
        gAssertErrorLogProc = [&](tAssertType aType, auto&&...) { lHooked.push_back(aType); };
        const QString lMessage = lCase.Prefix + QString("tVoice.Add: bar %d");
        if (lCase.Throws)
            EXPECT_THROW(Check(false, lMessage, 3), tAssertionFailed);
        else
            EXPECT_FALSE(Check(false, lMessage, 3));
        EXPECT_THAT(lHooked, ElementsAre(lCase.Type));
        // The message is the same in every pass, so a count of 1 also needs the earlier reports to
        // be gone once taken. The open parenthesis is where the location begins, directly after
        // the filled-in text.
        EXPECT_EQ(test::TakeReports().filter("tVoice.Add: bar 3 (").size(), 1);
        EXPECT_EQ(test::User().TakeMessages().size(), lCase.Shown ? 1 : 0);
    }
}

TEST(Check, NamesItsCallerAndKeepsAPercentSign)
{
    // This must stay directly above the call to Fail, because the report is expected to name the
    // line after this one.
    const int lLine = __LINE__ + 1;
    Fail("_DEBUG_100% wrong");
    const QString lReport = test::TakeReports().value(0);
    EXPECT_TRUE(lReport.startsWith("100% wrong (")) << lReport;
    EXPECT_TRUE(lReport.endsWith(OSFormat("CheckTest.cpp, line %d)", lLine))) << lReport;
}

TEST(Check, ShowsAWorkersWarningOnTheMainThread)
{
    test::ExpectReport("Device lost");
    // WaitFor returns once the worker has ended, yet no dialog exists: it appears when the main
    // thread settles.
    tProcThread([] { Fail("_WARN_Device lost"); }).WaitFor();
    EXPECT_TRUE(test::User().Dialogs.empty());
    test::Settle();
    EXPECT_EQ(test::User().Dialogs.size(), 1);
}

TEST(Check, SplitsAMessageAtItsFirstColon)
{
    // Only the first colon separates, so "no: never" keeps its own. An empty message falls back to
    // a standard text.
    const auto lParts = SplitAssertMessage(tAssertType::atAssertError, "_ERR_tA.B: no: never", "A.cpp", 7);
    EXPECT_EQ(lParts.Function, "tA.B");
    EXPECT_EQ(lParts.Text, "no: never");
    EXPECT_EQ(lParts.Location, "A.cpp(7)");
    EXPECT_EQ(SplitAssertMessage(tAssertType::atAssert, "", "A.cpp", 7).Text, "Assertion failed");
}

TEST(Guarded, ReportsWhatWasThrownAndTheStepReached)
{
    EXPECT_TRUE(Guarded("tA.Fine", [] {}));
    // The body may take the step by reference; the value it held at the throw, 4, ends up in the
    // report.
    EXPECT_FALSE(Guarded("tA.Steps", [](int& aStep) {
        aStep = 4;
        Raise("No bar %d", 9);
    }));
    // The name may also be a callable. An int is no exception type with a message, hence "Unknown
    // exception", and with this type the user sees nothing.
    EXPECT_FALSE(Guarded(
        omtExceptionInternal, [] { return QString("tA.Quiet"); }, [] { throw 1; }));

    EXPECT_THAT(test::TakeReports(), ElementsAre("tA.Steps: Step:4 failed: No bar 9", "tA.Quiet: Unknown exception"));
    EXPECT_THAT(test::User().TakeMessages(), ElementsAre("tA.Steps: Step:4 failed\n\nNo bar 9"));
}

TEST(ExceptionContext, StillNamesTheInnerStepAfterAFailure)
{
    gExceptionContext = "Shutdown";
    // The temporary scope ends at the semicolon and puts the outer text back.
    tExceptionContextScope("tA.Close").Step("Fine");
    EXPECT_EQ(gExceptionContext, "Shutdown");

    const auto lFailingOperation = [] {
        tExceptionContextScope lContext("tA.Close");
        lContext.Step("Save");
        Raise("Disk full");
    };
    EXPECT_THROW(lFailingOperation(), tException);
    // Unwinding destroys the scope too, but must not restore the text, or whoever handles the
    // exception could no longer tell which step failed.
    EXPECT_EQ(gExceptionContext, "Shutdown: tA.Close: Save");
}

TEST(Reports, FailATestThatDidNotAskForThem)
{
    test::ExpectReport("asked for");
    Fail("_WARNINTERNAL_surprise");
    // Two complaints: "asked for" was expected and has not come, "surprise" came and was not
    // expected. The lines below settle both, so that this test itself passes.
    EXPECT_EQ(test::Rig().Reports.Complaints().size(), 2);
    test::AllowReports("surprise");
    Fail("_WARNINTERNAL_asked for");
}

} // namespace
} // namespace velkora
