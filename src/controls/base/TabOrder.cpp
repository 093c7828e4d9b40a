/*
 * Finds and sets the order in which Tab goes through controls, by walking Qt's focus chain. The
 * chain is a ring through the whole window, so each walk ends when it is back at its start and
 * passes over widgets outside the part.
 */
#include "controls/base/TabOrder.h"

#include <QWidget>

namespace velkora {
namespace {

bool IsTabStop(const QWidget& aWidget)
{
    // A control that hands its focus to another is reached through that one.
    return (aWidget.focusPolicy() & Qt::TabFocus) && !aWidget.focusProxy();
}

} // namespace

std::vector<QWidget*> TabStopsIn(QWidget& aPart)
{
    std::vector<QWidget*> lStops;
    if (IsTabStop(aPart))
        lStops.push_back(&aPart);
    for (QWidget* lWidget = aPart.nextInFocusChain(); lWidget && lWidget != &aPart;
         lWidget = lWidget->nextInFocusChain())
        if (aPart.isAncestorOf(lWidget) && IsTabStop(*lWidget))
            lStops.push_back(lWidget);
    return lStops;
}

QWidget* NextTabStopIn(QWidget& aPart, QWidget& aFrom)
{
    // The search begins after the starting widget and comes round to those before it; neither that
    // widget nor the part itself is returned.
    for (QWidget* lWidget = aFrom.nextInFocusChain(); lWidget && lWidget != &aFrom;
         lWidget = lWidget->nextInFocusChain())
        if (aPart.isAncestorOf(lWidget) && IsTabStop(*lWidget) && lWidget->isVisible() && lWidget->isEnabled())
            return lWidget;
    return nullptr;
}

void ChainTabOrder(const std::vector<QWidget*>& aControls)
{
    // Each step puts a control right after the one before, so the pairs must be linked from first
    // to last.
    for (std::size_t i = 1; i < aControls.size(); ++i)
        QWidget::setTabOrder(aControls[i - 1], aControls[i]);
}

} // namespace velkora
