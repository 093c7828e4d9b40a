/*
 * Checks the printf-like formatter through tables of format and result: arguments are converted by
 * their type, an index can pick one, and a bad format comes back as it was, with one report.
 */
#include "foundation/core/Format.h"

#include "support/Reports.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace velkora {
namespace {

TEST(Format, FillsEveryKindOfPlace)
{
    // Indexes count from 0, and a place without one goes on after the last used: "%1:s %0:s %s"
    // takes b, then a, then b again. The value decides on the sign, so UINT64_MAX under %d stays
    // positive, while -1 under %u becomes 4294967295.
    const struct {
        QString Actual;
        const char* Expected;
    } cCases[] = {
        {OSFormat("%s is %d%%", "Für", -5), "Für is -5%"},
        {OSFormat("[%5s][%-5s][%.2s]", "ab", "ab", "abc"), "[   ab][ab   ][ab]"},
        {OSFormat("[%3d][%-3d][%.3d][%04d]", 7, 7, -7, -7), "[  7][7  ][-007][-007]"},
        {OSFormat("%u %x %.4x", -1, 255, 10), "4294967295 FF 000A"},
        {OSFormat("%d %d", UINT64_MAX, INT64_MIN), "18446744073709551615 -9223372036854775808"},
        {OSFormat("%f %6.1f %0.1f %.0f", 1.5, 2.26F, 1234.5, 3), "1.50    2.3 1234.5 3"},
        {OSFormat("%1:s %0:s %s", "a", "b"), "b a b"},
        {OSFormat("%d %d", true, Qt::AlignRight), "1 2"},
        {OSFormat("%s", "%d", 1), "%d"},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(lCase.Actual, lCase.Expected);
}

TEST(Format, FollowsTheLocaleUnlessInvariant)
{
    // German groups with a dot and has a decimal comma; %n groups thousands and %f does not.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(OSFormat("%.1n %0:.1f", 1234.5), "1.234,5 1234,5");
    EXPECT_EQ(OSFormatInvariant("%.1n %0:.1f", 1234.5), "1,234.5 1234.5");
}

TEST(Format, AnswersABadFormatUnchangedAndLogsIt)
{
    // Among these are a type that does not fit, a missing second argument and an index beyond the
    // list.
    for (const char* lFormat : {"%d", "%s %s", "%n", "%q", "50%", "%5:s", "%99999999999s"}) {
        EXPECT_EQ(OSFormat(lFormat, "text"), lFormat);
        EXPECT_EQ(test::TakeReports().size(), 1) << lFormat;
    }
}

} // namespace
} // namespace velkora
