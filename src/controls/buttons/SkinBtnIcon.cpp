/*
 * Draws vector symbols, alone or on a button, with the origin at a base point plus the offset. On
 * a button the alignment picks the base point's x, from the button's edges or from the measured
 * caption, and the ink follows the caption's state colour. A small factory builds such buttons.
 */
#include "controls/buttons/SkinBtnIcon.h"

#include "foundation/core/Check.h"
#include "glyphs/symbols/VectorSymbols.h"

namespace velkora {

using enum tVectorSymbolAlign;

void tCtrlVectorSymbol::InternalPaint(QPainter& aPainter)
{
    const QPointF lOrigin = TargetRect().center() + VectorSymbolOffset();
    tVectorSymbols::DrawColor(aPainter, lOrigin.x(), lOrigin.y(), VectorSymbolScale(), VectorSymbolID(),
                              fVectorSymbolColor);
}

void tCtrlSkinBtnIcon::InternalPaint(QPainter& aPainter)
{
    tCtrlSkinBtn::InternalPaint(aPainter);
    // Comes before SymbolBaseX, whose text alignments measure the caption and need the settings. A
    // hidden symbol still gets the warning.
    if (!Check(TextSettings(), "_WARNINTERNAL_tCtrlSkinBtnIcon.InternalPaint: fTextSettings not assigned")
        || !fVectorSymbolVisible)
        return;

    const QPointF lOrigin = QPointF(SymbolBaseX(), TargetRect().center().y()) + VectorSymbolOffset();
    tVectorSymbols::DrawColor(aPainter, lOrigin.x(), lOrigin.y(), VectorSymbolScale(), VectorSymbolID(),
                              TextSettings()->GetStateColor(CurrentState()));
}

double tCtrlSkinBtnIcon::SymbolBaseX() const
{
    switch (fVectorSymbolHorizAlign) {
    case vsaLeading: return TargetRect().left();
    case vsaTrailing: return TargetRect().right();
    // These two follow the caption, so the symbol moves when the text or its alignment changes.
    case vsaTextLeading: return CaptionRect().left();
    case vsaTextTrailing: return CaptionRect().right();
    case vsaCenter: break;
    }
    return TargetRect().center().x();
}

Qt::Alignment tCtrlSkinBtnIcon::GetTextHorizAlign() const
{
    return fVectorSymbolHorizAlign == vsaLeading ? Qt::AlignLeft : tCtrlSkinBtn::GetTextHorizAlign();
}

tCtrlSkinBtnIcon* CreateSymbolButton(QWidget* aParent, const char* aName, tSkinID aSkin, tVectorSymbolID aSymbol,
                                     QSize aSize, tButtonPosInGroup aPos)
{
    // A parent deletes the button with itself; without one the caller must.
    auto* lButton = new tCtrlSkinBtnIcon(aParent);
    lButton->setObjectName(aName);
    lButton->SetSkinBtnHost(Skin(aSkin));
    lButton->SetVectorSymbolID(aSymbol);
    lButton->SetButtonPosInGroup(aPos);
    // Its size hint is its size.
    lButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lButton->resize(aSize);
    return lButton;
}

} // namespace velkora
