/*
 * Defines what each built-in icon looks like by pairing outlines with paints. BuildLayers maps an
 * ID to its layers, with small helpers for the common cases of one layer, a symbol in a ring, and
 * a tray with an arrow. The first call of VectorSymbol builds the whole table, and later calls
 * only look up an entry. Layers are listed in painting order, so a background has to come before
 * what lies on it.
 */
#include "glyphs/symbols/VectorSymbol.h"

#include "glyphs/symbols/SymbolOutlines.h"

#include <array>

namespace velkora {
namespace {

using namespace outline;

constexpr QRgb cBlack = 0xFF000000;
constexpr QRgb cWhite = 0xFFFFFFFF;
constexpr QRgb cSilver = 0xFFC0C0C0;
constexpr QRgb cOrange = 0xFFFFA500;

constexpr tSymbolPaint Filled(QRgb aColor)
{
    return {tSymbolFill{aColor}, std::nullopt};
}

constexpr tSymbolPaint Stroked(QRgb aColor, double aThickness = 1)
{
    return {std::nullopt, tSymbolStroke{aColor, aThickness}};
}

// The stroke has the colour of the fill, so it thickens the shape by half its width on every side.
// As it is measured in pixels, this matters more the smaller the icon is drawn.
constexpr tSymbolPaint FilledAndStroked(QRgb aColor, double aThickness = 1)
{
    return {tSymbolFill{aColor}, tSymbolStroke{aColor, aThickness}};
}

// The marks share one scheme: a gradient from the first fill colour at the top to the second at
// the bottom, with a darker outline of the default thickness.
constexpr tSymbolPaint cGreenMark{tSymbolFill{0xFF95E472, 0xFF44AB34}, tSymbolStroke{0xFF4B864B}};
constexpr tSymbolPaint cRedMark{tSymbolFill{0xFFED7675, 0xFFF34443}, tSymbolStroke{0xFFE52222}};
constexpr tSymbolPaint cYellowMark{tSymbolFill{0xFFE4BA72, 0xFFCDAA2A}, tSymbolStroke{0xFFA58D2D}};
constexpr tSymbolPaint cBlueMark{tSymbolFill{0xFF8192C5, 0xFF4960A8}, tSymbolStroke{0xFF3F569D}};

std::vector<tSymbolLayer> One(const QPainterPath& aPath, const tSymbolPaint& aPaint)
{
    return {{aPath, aPaint}};
}

// The symbol has to fit around the origin within the ring's radius of 12, since nothing here
// scales or centres it.
std::vector<tSymbolLayer> InCircle(const QPainterPath& aPath, const tSymbolPaint& aPaint)
{
    return {{Ring(), Stroked(cSilver, 1.5)}, {aPath, aPaint}};
}

// Two layers, because the tray is an open line that must not be filled while the arrow is solid.
std::vector<tSymbolLayer> Transfer(const QPainterPath& aTray, tArrowDirection aDirection, double aOffset)
{
    return {{aTray, Stroked(cBlack, 2)}, {Arrow(aDirection, 8, aOffset), FilledAndStroked(cBlack, 2)}};
}

std::vector<tSymbolLayer> BuildLayers(tVectorSymbolID aSymbol)
{
    using enum tArrowDirection;
    using enum tVectorSymbolID;
    // There is no default case, so compilers that check switches over enumerations can point out
    // an icon without a drawing. Such a value would get no layers, just like vsNone.
    switch (aSymbol) {
    case vsNone: break;
    case vsCorrect: return One(CheckMark({0, 0}), cGreenMark);
    case vsWrong: return One(Cross(), cRedMark);
    case vsArrowRight: return One(Arrow(Right), cYellowMark);
    case vsArrowLeft: return One(Arrow(Left), cYellowMark);
    case vsArrowUpYellow: return One(Arrow(Up), cYellowMark);
    case vsArrowDownYellow: return One(Arrow(Down), cYellowMark);
    case vsArrowUpWrong: return One(Arrow(Up), cRedMark);
    case vsArrowDownWrong: return One(Arrow(Down), cRedMark);
    case vsArrowUp: return One(Arrow(Up), FilledAndStroked(cBlack));
    case vsArrowDown: return One(Arrow(Down), FilledAndStroked(cBlack));
    case vsArrowCW: return One(ArcArrow(-210, 30), Filled(cBlack));
    // The same angles as for vsArrowCW, swapped: the order alone decides which way the arrow
    // turns.
    case vsArrowCCW: return One(ArcArrow(30, -210), Filled(cBlack));
    case vsClapNormal: return One(ClapMark(), cBlueMark);
    case vsClapCorrect: return One(ClapMark(), cGreenMark);
    case vsClapWrong: return One(ClapMark(), cRedMark);
    case vsNoteEraser: return {{EraserTip(), FilledAndStroked(cBlack, 2)}, {EraserBody(), Stroked(cBlack, 2)}};
    // The cross lies wholly inside the circle, with the same centre at y = -4.5, so the odd-even
    // rule cuts it out of the disc. The stroke narrows the cut by one pixel on each side.
    case vsClear: return One(Joined({Circle({0, -4.5}, 7), Cross()}), FilledAndStroked(cBlack, 2));
    case vsClose: return One(Diagonals(5), Stroked(cSilver, 1.5));
    case vsUndo: return One(ArcArrow(0, -150), Filled(cBlack));
    case vsReturn: return One(ArcArrow(-90, 75), Filled(cBlack));
    case vsRandom: return One(Shuffle(), Filled(cBlack));
    case vsPlus: return One(Plus({0, 0}, 5), Stroked(cBlack, 2));
    case vsMinus: return One(Bar(0), Stroked(cBlack, 2));
    case vsThumpsUp: return One(ThumbUp(), Filled(cWhite));
    // The badge comes first, or it would cover the thumb.
    case vsThumpsUpWflag: return {{Badge(), Filled(cOrange)}, {ThumbUp(), Filled(cWhite)}};
    case vsDrawer: return One(Joined({Bar(-3), Bar(0), Bar(3)}), Stroked(cSilver, 2));
    case vsPlayTriangle: return One(Polygon({{-3, -4}, {-3, 4}, {3.5, 0}}), Filled(cBlack));
    case vsStopSquare: return One(Box({-3, -3}, {3, 3}), Filled(cBlack));
    case vsPause: return One(Joined({Box({-3, -3}, {-1, 3}), Box({1, -3}, {3, 3})}), Filled(cBlack));
    case vsRewind: return One(Joined({Polygon({{3, -4}, {3, 4}, {-2, 0}}), Box({-3.5, -4}, {-2, 4})}), Filled(cBlack));
    case vsEditPen: return One(Pencil(), Filled(cBlack));
    case vsPreview: return One(Eye(), Stroked(cSilver, 1.5));
    case vsBracketUp: return One(Polyline({{-5, 5}, {0, 0}, {5, 5}}), Stroked(cSilver, 2));
    case vsBracketDown: return One(Polyline({{-5, -5}, {0, 0}, {5, -5}}), Stroked(cSilver, 2));
    case vsLock: return One(Padlock(), Filled(cBlack));
    case vsUser: return One(Joined({Ring(), Person()}), Stroked(cSilver));
    case vsBin: return One(Bin(), Stroked(cSilver, 1.5));
    case vsClone: return One(Joined({Box({-7, -15}, {3, -5}, 2), Box({-3, -10}, {7, 0}, 2)}), Stroked(cSilver, 2));
    case vsExport: return Transfer(Tray(), Up, 0);
    // The offset of 3 makes up for the arrow's different reach when it points down. With a shaft
    // of 8, the up arrow covers y from -9.5 to 3.5 at offset 0, and the down arrow covers the same
    // range at offset 3.
    case vsImport: return Transfer(Tray(), Down, 3);
    case vsImportPlus: return Transfer(Joined({Tray(), Plus({-7, -7}, 2)}), Down, 3);
    case vsSelectAll:
        return {{CheckBoxes(), Stroked(cBlack)}, {Joined({CheckMark({-1, -2}), CheckMark({-1, 11})}), Filled(cBlack)}};
    case vsUnSelectAll: return One(CheckBoxes(), Stroked(cBlack));
    case vsZoomPlus: return One(Joined({Magnifier(), Plus({0, 0}, 5)}), Stroked(cSilver, 2));
    case vsZoomMinus: return One(Joined({Magnifier(), Bar(0)}), Stroked(cSilver, 2));
    case vsCircleQuestionMark: return InCircle(QuestionMark(), Stroked(cSilver, 2.5));
    case vsCircleInfo: return InCircle(Joined({Polyline({{0, -2}, {0, 6}}), Dot({0, -6})}), Stroked(cSilver, 2.5));
    case vsCircleArrowBack:
        return InCircle(Polygon({{0, -3}, {7, -3}, {7, 3}, {0, 3}, {0, 7}, {-8, 0}, {0, -7}}), Filled(cSilver));
    case vsCirclePlay: return InCircle(Polygon({{-4, -7}, {-4, 7}, {7, 0}}), Filled(cSilver));
    case vsCirclePlus: return One(Joined({Ring(), Plus({0, 0}, 5)}), Stroked(cSilver));
    case vsStar: return One(Star(), Stroked(cBlack, 1.7));
    case vsSpeaker: return One(Speaker(), Filled(cBlack));
    case vsVrEvaluated: return One(Person(), Filled(cBlack));
    case vsVrAccompanying: return One(Speaker(), Stroked(cBlack));
    // Coordinates of 7.07 on both axes lie at a distance of 10 from the origin, so the slash stops
    // 2 units short of the ring.
    case vsVrNotIncluded: return One(Joined({Ring(), Polyline({{7.07, -7.07}, {-7.07, 7.07}})}), Stroked(cBlack));
    case vsCorrectSimple: return One(Polyline({{-5, 0}, {-1, 4}, {6, -4}}), Stroked(cBlack));
    case vsWrongSimple: return One(Diagonals(7.07), Stroked(cBlack));
    case vsPlayCursor:
        // The triangle has its apex on the origin, with the line ending 2 units above it. The line
        // has no area, so the fill leaves it alone and only the stroke shows it.
        return One(Joined({Polygon({{-9, 12}, {9, 12}, {0, 0}}), Polyline({{0, -14}, {0, -2}})}),
                   FilledAndStroked(cBlack));
    }
    return {};
}

std::array<tVectorSymbol, cVectorSymbolCount> CreateSymbols()
{
    std::array<tVectorSymbol, cVectorSymbolCount> lSymbols;
    // The index doubles as the ID. This needs the enumerators to run from 0 without gaps and
    // vsPlayCursor to stay last, because the size of the table is computed from it.
    for (std::size_t lIndex = 0; lIndex < lSymbols.size(); ++lIndex)
        lSymbols[lIndex].Layers = BuildLayers(static_cast<tVectorSymbolID>(lIndex));
    return lSymbols;
}

} // namespace

const tVectorSymbol& VectorSymbol(tVectorSymbolID aSymbol)
{
    // A local static is initialised once, even if several threads make the first call together.
    // The returned reference therefore stays valid between calls, and at() throws
    // std::out_of_range for a value outside the table.
    static const auto cSymbols = CreateSymbols();
    return cSymbols.at(static_cast<std::size_t>(aSymbol));
}

} // namespace velkora
