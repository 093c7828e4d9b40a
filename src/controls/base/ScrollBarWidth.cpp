#include "controls/base/ScrollBarWidth.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace velkora {

void tScrollBarHack::SetStyleWidth(QScrollBar& aScrollBar, int aWidth)
{
    // A scroll area reserves room by the bar's size hint, which only the style sheet reaches.
    aScrollBar.setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: %1px } QScrollBar:horizontal { height: %1px }").arg(aWidth));
    if (aScrollBar.orientation() == Qt::Vertical)
        aScrollBar.setFixedWidth(aWidth);
    else
        aScrollBar.setFixedHeight(aWidth);
}

void tScrollBoxScrollbarHack::OverrideStyle(QAbstractScrollArea& aScrollBox)
{
    for (QScrollBar* lBar : {aScrollBox.verticalScrollBar(), aScrollBox.horizontalScrollBar()})
        tScrollBarHack::SetStyleWidth(*lBar, cScrollBarThickness);
}

} // namespace velkora
