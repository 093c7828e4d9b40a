#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QPainterPath;

namespace velkora {

enum class tPathCommandType : std::uint8_t {
    pctNone,
    pctMoveTo,
    pctMoveToRel,
    pctLineTo,
    pctLineToRel,
    pctHLineTo,
    pctHLineToRel,
    pctVLineTo,
    pctVLineToRel,
    pctCurveTo,
    pctCurveToRel,
    pctClosePath,
};

struct tPathCommandData {
    tPathCommandType Command = tPathCommandType::pctNone;
    std::array<QPointF, 3> CommandPoints{};
};
using tPathCommandDataList = std::vector<tPathCommandData>;

/// Reads outlines such as "M 0,0;v -12+2;c 1,2 3,4 5,6;Z": SVG's commands M, L, H, V, C and Z, separated by semicolons.
/// A coordinate may be the sum or the difference of two numbers, so that a length can be put into a template.
class tPathCommand {
public:
    /// Adds the commands to the list. At the first invalid one it warns, stops and returns false.
    /// A command with the wrong number of coordinates is valid, and has them all at zero.
    static bool ParseCommands(tPathCommandDataList& aList, const QString& aStr);
    static void AppendCommands(QPainterPath& aPath, const tPathCommandDataList& aList);
};

} // namespace velkora
