/*
 * Turns a short text of outline commands into a list and replays that list onto a QPainterPath.
 * Parsing splits the text at semicolons and each piece at spaces, finds the letter in cSyntaxes
 * and reads as many operands as its row asks for. The parsed data keeps relative commands
 * relative; they are resolved only in AppendCommand, against the position the path has reached by
 * then. A new command therefore needs an enum value, a table row and a case in AppendCommand.
 */
#include "glyphs/notation/PathCommand.h"

#include "foundation/core/Check.h"
#include "foundation/texts/Strings.h"

#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <span>

namespace velkora {
namespace {

using enum tPathCommandType;

// How an operand is written: as an "x,y" pair, or as one number that belongs to a single axis.
enum class tOperands { Pairs, X, Y };

struct tCommandSyntax {
    tPathCommandType Command;
    const char* Letter;
    // At most 3, the size of CommandPoints: both ParseOperands and CommandDataToStr rely on it as
    // their bound.
    int Count;
    tOperands Operands = tOperands::Pairs;
};

// The first row must stay the one for pctNone, since LookupCommand returns it for a letter it does
// not find. Letters are case-sensitive.
constexpr tCommandSyntax cSyntaxes[] = {
    {pctNone, "", 0},
    {pctMoveTo, "M", 1},
    {pctMoveToRel, "m", 1},
    {pctLineTo, "L", 1},
    {pctLineToRel, "l", 1},
    {pctHLineTo, "H", 1, tOperands::X},
    {pctHLineToRel, "h", 1, tOperands::X},
    {pctVLineTo, "V", 1, tOperands::Y},
    {pctVLineToRel, "v", 1, tOperands::Y},
    {pctCurveTo, "C", 3},
    {pctCurveToRel, "c", 3},
    {pctClosePath, "Z", 0},
};

const tCommandSyntax& LookupCommand(const QString& aLetter)
{
    // An empty piece, such as the one after a trailing semicolon, matches the empty letter of the
    // first row and is thus rejected by ParseCommand.
    const auto* lFound =
        std::ranges::find_if(cSyntaxes, [&](const auto& aSyntax) { return aLetter == aSyntax.Letter; });
    return lFound == std::end(cSyntaxes) ? cSyntaxes[0] : *lFound;
}

std::optional<double> ParseCommandValue(const QString& aToken)
{
    // A leading minus is set aside before the split; otherwise "-12-2" would fall into three
    // terms. It is applied to the first term only: "-12+2" gives -10 and "-12-2" gives -14.
    const bool lIsNegative = aToken.startsWith('-');
    for (const char lOperator : {'+', '-'}) {
        const QStringList lTerms = aToken.mid(lIsNegative ? 1 : 0).split(lOperator);
        if (lTerms.size() != 2)
            continue;
        // The second term must be a number, while a first term that cannot be read counts as 0, so
        // that "+5" gives 5.
        const std::optional<double> lSecond = TryStrToFloatAnySeparator(lTerms[1]);
        if (!lSecond)
            return std::nullopt;
        const double lFirst = TryStrToFloatAnySeparator(lTerms[0]).value_or(0);
        return (lIsNegative ? -lFirst : lFirst) + (lOperator == '+' ? *lSecond : -*lSecond);
    }
    return TryStrToFloatAnySeparator(aToken);
}

std::optional<QPointF> ParseCommandXY(const QString& aToken)
{
    // The comma separates x from y, so a pair cannot use it as a decimal separator: "1,5,2" has
    // three parts and is refused.
    const QStringList lValues = aToken.split(',');
    if (lValues.size() != 2)
        return std::nullopt;
    const std::optional<double> lX = ParseCommandValue(lValues[0]);
    const std::optional<double> lY = ParseCommandValue(lValues[1]);
    return lX && lY ? std::optional(QPointF(*lX, *lY)) : std::nullopt;
}

std::optional<QPointF> ParseCommandPoint(const QString& aToken, tOperands aOperands)
{
    if (aOperands == tOperands::Pairs)
        return ParseCommandXY(aToken);
    const std::optional<double> lValue = ParseCommandValue(aToken);
    if (!lValue)
        return std::nullopt;
    // The unused axis stays 0, which lets AppendCommand treat relative horizontal and vertical
    // lines like any relative line.
    return aOperands == tOperands::X ? QPointF(*lValue, 0) : QPointF(0, *lValue);
}

bool ParseOperands(tPathCommandData& aData, const tCommandSyntax& aSyntax, const QStringList& aOperands)
{
    // Leaves before anything is written, so the points keep their zeros and the loop below cannot
    // run past the array. Two spaces in a row count as an extra, empty operand.
    if (aOperands.size() != aSyntax.Count)
        return true;
    auto lTarget = aData.CommandPoints.begin();
    for (const QString& lOperand : aOperands) {
        const std::optional<QPointF> lPoint = ParseCommandPoint(lOperand, aSyntax.Operands);
        if (!lPoint)
            return false;
        *lTarget++ = *lPoint;
    }
    return true;
}

QString CommandDataToStr(const tPathCommandData& aData, const tCommandSyntax& aSyntax)
{
    QString lText = QString(aSyntax.Letter) + ' ';
    for (const QPointF& lPoint : std::span(aData.CommandPoints.data(), static_cast<std::size_t>(aSyntax.Count))) {
        if (aSyntax.Operands == tOperands::Pairs)
            lText += OSFormat("%6.2f, %6.2f ", lPoint.x(), lPoint.y());
        else
            lText += OSFormat("%6.2f", aSyntax.Operands == tOperands::X ? lPoint.x() : lPoint.y());
    }
    return lText;
}

bool ParseCommand(tPathCommandDataList& aList, const QString& aPiece)
{
    const QStringList lTokens = aPiece.split(' ');
    const tCommandSyntax& lSyntax = LookupCommand(lTokens.front());
    tPathCommandData lData{lSyntax.Command};
    if (lData.Command != pctNone && ParseOperands(lData, lSyntax, lTokens.mid(1))) {
        aList.push_back(lData);
        return true;
    }
    // Points read before the faulty operand appear in the warning, and the others as zeros. The
    // faulty command itself is not added to the list.
    return Check(false, "_WARNINTERNAL_tPathCommand.ParseCommand: invalid command:%s Count:%d Command:%s", aPiece,
                 lTokens.size(), CommandDataToStr(lData, lSyntax));
}

void AppendCommand(QPainterPath& aPath, const tPathCommandData& aData)
{
    const auto& [lFirst, lSecond, lThird] = aData.CommandPoints;
    // Taken once, before the path grows, because all three points of a relative curve count from
    // its start. From (10, 10), "c 1,2 3,4 5,6" gives (11, 12), (13, 14) and (15, 16). On an empty
    // path the position is (0, 0).
    const QPointF lHere = aPath.currentPosition();
    switch (aData.Command) {
    case pctMoveTo: aPath.moveTo(lFirst); break;
    case pctMoveToRel: aPath.moveTo(lHere + lFirst); break;
    case pctLineTo: aPath.lineTo(lFirst); break;
    case pctHLineTo: aPath.lineTo(lFirst.x(), lHere.y()); break;
    case pctVLineTo: aPath.lineTo(lHere.x(), lFirst.y()); break;
    case pctLineToRel:
    case pctHLineToRel:
    case pctVLineToRel: aPath.lineTo(lHere + lFirst); break;
    case pctCurveTo: aPath.cubicTo(lFirst, lSecond, lThird); break;
    case pctCurveToRel: aPath.cubicTo(lHere + lFirst, lHere + lSecond, lHere + lThird); break;
    case pctClosePath: aPath.closeSubpath(); break;
    case pctNone: Check(false, "_WARNINTERNAL_tPathCommand.AppendCommand: unsupported command:%s", ""); break;
    }
}

} // namespace

bool tPathCommand::ParseCommands(tPathCommandDataList& aList, const QString& aStr)
{
    // Commands read before an invalid one stay in the list, so a caller that gets false may hold
    // part of an outline.
    return std::ranges::all_of(aStr.split(';'), [&](const QString& aPiece) { return ParseCommand(aList, aPiece); });
}

void tPathCommand::AppendCommands(QPainterPath& aPath, const tPathCommandDataList& aList)
{
    for (const tPathCommandData& lData : aList)
        AppendCommand(aPath, lData);
}

} // namespace velkora
