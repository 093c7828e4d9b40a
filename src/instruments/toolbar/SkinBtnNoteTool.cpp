/*
 * Paints the face of a tool button according to the group of its tool: notes, rests and
 * accidentals through the staff's renderer, the remaining commands as vector icons. Everything is
 * placed from the button's centre or sides, with a second set of sizes for low buttons. The colour
 * follows the button's state and is shared by glyphs, lines and icons.
 */
#include "instruments/toolbar/SkinBtnNoteTool.h"

#include "foundation/core/Lists.h"
#include "glyphs/Painting.h"
#include "glyphs/notation/StaffTruetype.h"
#include "glyphs/symbols/VectorSymbols.h"

namespace velkora {
namespace {

using enum tNoteToolElement;
using enum tNoteToolGroup;
using enum tVectorSymbolID;

// Buttons lower than this take the small sizes; one of exactly 44 still takes the normal ones.
constexpr int cSmallButtonHeight = 44;
/// From the button's sides to a bracket or a tie.
constexpr int cSideIndent = 5;
/// On narrower buttons the icons shrink, or they would touch each other.
constexpr double cFullIconWidth = 54;

struct tToolIcon {
    tNoteToolElement Tool;
    tVectorSymbolID Symbol;
    /// From the button's centre down to the symbol's origin.
    int Drop;
    // `SmallDrop` and `SmallScale` replace the normal pair on low buttons.
    int SmallDrop;
    double Scale;
    double SmallScale;
};

// `PaintIcon` uses the result of its search directly, so each tool of `ntgOther` and
// `ntgPlayCursor` must have a row here.
constexpr tToolIcon cToolIcons[] = {
    {nteUndo, vsUndo, 8, 8, 2.5, 2.1},
    {nteEraser, vsNoteEraser, 15, 13, 3.5, 3},
    {nteClearStaff, vsClear, 10, 10, 2, 1.6},
    {ntePlayCursorSet, vsPlayCursor, 0, 0, 1, 0.7},
    {ntePlayCursorRewind, vsRewind, 0, 0, 3, 2.5},
};

} // namespace

tCtrlSkinBtnNoteTool::tCtrlSkinBtnNoteTool(QWidget* aParent, tNoteToolElement aTool)
    : tCtrlSkinBtnNoteBase(aParent, "tCtrlSkinBtnNoteTool")
    , fNoteToolElement(aTool)
{
    // A click on the tool leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

int tCtrlSkinBtnNoteTool::Either(int aNormal, int aSmall) const
{
    return height() < cSmallButtonHeight ? aSmall : aNormal;
}

QRgb tCtrlSkinBtnNoteTool::SymbolColor() const
{
    static constexpr tPerSkinState<QRgb> cColors = {0xFF4D4D4D, 0xFFFBFBFB, 0xFFBFBFBF, 0xFF4D4D4D};
    // A checked button keeps the colour of a pressed one, whatever its current state is.
    return cColors[Checked() ? tSkinState::bsDown : CurrentState()];
}

// Each branch that draws with the renderer sets the line height first, because the renderer is
// passed in and may still have the size of an earlier drawing. All groups have a case; a new one
// needs its own, or its buttons stay without a symbol.
void tCtrlSkinBtnNoteTool::PaintGlyphs(QPainter& aPainter, tStaffTruetype& aRenderer) const
{
    // Set once for the glyphs and lines of all branches. The icons get the same colour as an
    // argument instead.
    SetInk(aPainter, SymbolColor());
    const int lX = Center().x();
    const int lY = Center().y();
    switch (GetGroup(fNoteToolElement)) {
    case ntgNoteValue:
        aRenderer.SetLineheight(Either(9, 7));
        DrawNoteSymbol(aPainter, lX, lY + Either(12, 10), AsNoteValue(fNoteToolElement));
        break;
    case ntgRestValue:
        aRenderer.SetLineheight(Either(9, 8));
        DrawRestSymbol(aPainter, AsNoteValue(fNoteToolElement), false, lX, lY);
        break;
    case ntgAccidental:
        // A flat's bowl lies below its middle.
        aRenderer.SetLineheight(Either(10, 9));
        aRenderer.DrawAccidental(aPainter, lX, lY + (IsAnyOf(fNoteToolElement, nteFlat, nteDoubleFlat) ? 3 : 0),
                                 AsAccidental(fNoteToolElement));
        break;
    case ntgNoteType: PaintNoteType(aPainter, aRenderer); break;
    case ntgRestNoteToggle: PaintRestNoteToggle(aPainter, aRenderer); break;
    case ntgTied: PaintTie(aPainter, aRenderer); break;
    case ntgOther:
    case ntgPlayCursor: PaintIcon(aPainter); break;
    }
}

void tCtrlSkinBtnNoteTool::PaintNoteType(QPainter& aPainter, tStaffTruetype& aRenderer) const
{
    constexpr int cBracketHeight = 5;
    aRenderer.SetLineheight(Either(10, 9));
    const int lY = Center().y() + Either(0, 4);
    // The dotted tool shares its group with the tuplets but has no number or bracket, so it ends
    // here.
    if (fNoteToolElement == nteDotted) {
        aRenderer.DrawDot(aPainter, Center().x(), lY);
        return;
    }
    DrawTupletSymbol(aPainter, Center().x(), lY - cBracketHeight, AsNoteType(fNoteToolElement));
    DrawBracketLines(aPainter, {cSideIndent, lY, width() - cSideIndent, lY + cBracketHeight});
}

/// A note and a rest, with a slash between them.
void tCtrlSkinBtnNoteTool::PaintRestNoteToggle(QPainter& aPainter, tStaffTruetype& aRenderer) const
{
    const int lSpread = Either(10, 8);
    aRenderer.SetLineheight(Either(7, 5));
    // The slash rises from the lower left to the upper right: around a centre at 30, 30 it runs
    // from 15, 53 to 45, 17 at normal size. The rest then goes to its right and the note to its
    // left.
    aPainter.drawLine(Center() + QPoint(Either(-15, -10), Either(23, 14)),
                      Center() + QPoint(Either(15, 13), Either(-13, -11)));
    aRenderer.DrawRest(aPainter, Center().x() + lSpread, Center().y() + Either(11, 8), tNoteValue::nvQuarter);
    DrawNoteSymbol(aPainter, Center().x() - lSpread, Center().y() + 4, tNoteValue::nvQuarter);
}

void tCtrlSkinBtnNoteTool::PaintTie(QPainter& aPainter, tStaffTruetype& aRenderer) const
{
    aRenderer.SetLineheight(10);
    aRenderer.DrawNoteWStem(aPainter, 13, Center().y(), tNoteValue::nvQuarter, tNoteHeadStyle::nhsCross,
                            tStemDirection::sdNone, {});
    // The left end is fixed near the note head while the right one follows the button's width, so
    // the tie grows with the button.
    aRenderer.DrawTieCurve(aPainter, 10, width() - cSideIndent, Center().y(), tStemDirection::sdDown);
}

void tCtrlSkinBtnNoteTool::PaintIcon(QPainter& aPainter) const
{
    const tToolIcon& lIcon = *std::ranges::find(cToolIcons, fNoteToolElement, &tToolIcon::Tool);
    // Wide buttons do not enlarge the icon, as the factor stops at 1. At a width of 40 it is about
    // 0.74, which takes the eraser's normal scale from 3.5 to about 2.6.
    const double lFit = std::min(1.0, width() / cFullIconWidth);
    // `Either` works with whole numbers and would cut a scale of 0.7 down to 0, so the choice is
    // written out here.
    const double lScale = height() < cSmallButtonHeight ? lIcon.SmallScale : lIcon.Scale;
    // The drop shrinks by the same factor as the icon; otherwise a reduced icon would sit too low.
    tVectorSymbols::DrawColor(aPainter, Center().x(), Center().y() + lFit * Either(lIcon.Drop, lIcon.SmallDrop),
                              lFit * lScale, lIcon.Symbol, SymbolColor());
}

} // namespace velkora
