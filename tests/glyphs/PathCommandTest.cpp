/*
 * Parses outline strings into command lists and replays them onto a QPainterPath, judging good
 * outlines by where the pen ends and bad ones by what is kept and reported.
 */
#include "glyphs/notation/PathCommand.h"

#include "support/Reports.h"

#include <QPainterPath>

#include <gtest/gtest.h>

namespace velkora {
namespace {

TEST(PathCommand, FollowsAbsoluteAndRelativeCommandsAndSumsTheirValues)
{
    // Values that are left out count as 0, so "M 5,5;H" ends at (0, 5). In the second case the pen
    // goes from (1, 2) to (2, 3), (7, 3) and (7, 5).
    const struct {
        const char* Outline;
        QPointF End;
    } cCases[] = {
        {"M 1,2;l 3,4", {4, 6}},         {"M 1,2;m 1,1;H 7;v 2", {7, 5}}, {"M 1,2;h 1;V 9", {2, 9}},
        {"M 1,1;c 1,0 2,0 3,3", {4, 4}}, {"M 1,1;L 5,5;L 9,2;Z", {1, 1}}, {"M -12.5+2,3-1", {-10.5, 2}},
        {"M -3-1,x+4", {-4, 4}},         {"M 5,5;C 1,1 2,2", {0, 0}},     {"M 5,5;H", {0, 5}},
    };
    for (const auto& lCase : cCases) {
        tPathCommandDataList lCommands;
        ASSERT_TRUE(tPathCommand::ParseCommands(lCommands, lCase.Outline)) << lCase.Outline;
        QPainterPath lPath;
        tPathCommand::AppendCommands(lPath, lCommands);
        EXPECT_EQ(lPath.currentPosition(), lCase.End) << lCase.Outline;
    }
}

TEST(PathCommand, StopsWithOneWarningAtTheFirstInvalidCommand)
{
    for (const char* lOutline : {"M 0,0;;L 1,1", "M 0,0; L 1,1", "M 0,0;Q 1,1;X", "M 0,0;L 1", "M 0,0;v 1+x;Z"}) {
        tPathCommandDataList lCommands;
        EXPECT_FALSE(tPathCommand::ParseCommands(lCommands, lOutline)) << lOutline;
        // The valid M at the start stays in the list although parsing fails.
        EXPECT_EQ(lCommands.size(), 1U) << lOutline;
        EXPECT_EQ(test::TakeReports().size(), 1) << lOutline;
    }
}

} // namespace
} // namespace velkora
