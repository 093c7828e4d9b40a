/*
 * Feeds a debug log before its output is ready, once without a view and once without write access,
 * and checks that the early entries come out later, in order and unchanged.
 */
#include "foundation/log/DebugLog.h"

#include "foundation/streams/Stream.h"
#include "support/Files.h"
#include "support/Time.h"

#include <QDir>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tDebugGroup;
using enum tDebugDestination;

TEST(DebugLog, KeepsEnabledGroupsForAViewThatComesLater)
{
    tDebugInfo lLog;
    lLog.SetDebugDestination(ddForm);
    lLog.SetDebugGroupEnabled(dgScriptCommands, true);
    lLog.Add(dgMidiIn, "Disabled");
    lLog.AddArrayOfInt(dgScriptCommands, "Tones", std::array{60, 64});
    // The queue runs while no view is attached, so the entry must outlast a delivery that has
    // nowhere to go.
    test::Settle();

    QStringList lShown;
    lLog.SetFormLogEvent([&](const QString& aText, tDateTime, bool) { lShown.append(aText); });
    // Bytes other than printable characters appear as hex followed by a blank, so "A", blank and
    // newline give "A20 0A ".
    tMemoryStream lBytes("A \n");
    lLog.AddMixedStream(dgAlways, "Reply", lBytes);
    tMemoryStream lXml("<a><b/></a>");
    lLog.AddUTF8Stream(dgAlways, "Request", lXml, true);
    lLog.PrepareForShutdown();
    lLog.Add(dgAlways, "Too late");
    test::Settle();
    EXPECT_THAT(lShown, testing::ElementsAre("Tones:60,64,", "Reply, Stream.Size:3 Data:\nA20 0A ",
                                             "Request:\n  <a>\n    <b />\n  </a>"));
}

TEST(DebugLog, WritesWhatCollectedOnceTheFileIsWritable)
{
    tDebugInfo lLog;
    lLog.SetDefaultLogPath(QDir::homePath() + '/');
    lLog.SetIncludeLogFileDateTime(true);
    lLog.SetAddTimeStamp(true);
    lLog.SetDebugDestination(ddFile);
    lLog.Add(dgAlways, "Early");
    // Entries carry the time of their Add, not of the writing: "Early" keeps :000 although the
    // file becomes writable only 5 ms later.
    test::Advance(5);
    lLog.SetHasWriteAccess(true);
    lLog.LogAssert("Error", "Late");
    test::Settle();
    EXPECT_EQ(test::ReadFile(QDir::homePath() + "/VelkoraFileLog_2024_03_15_12_00_00.txt"),
              "12:00:00:000 Early\n12:00:00:005 *** Error  *** Late\n");
}

} // namespace
} // namespace velkora
