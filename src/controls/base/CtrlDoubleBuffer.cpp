/*
 * Gives self-painting controls a guarded entry for their events, a prepared painter and an
 * invisible margin that takes the pointer.
 */
#include "controls/base/CtrlDoubleBuffer.h"

#include "controls/base/Keys.h"
#include "foundation/core/Guarded.h"
#include "glyphs/Painting.h"

namespace velkora {

tCtrlDoubleBuffer::tCtrlDoubleBuffer(QWidget* aParent)
    : QWidget(aParent)
{
}

void tCtrlDoubleBuffer::SetTouchTargetExpansion(int aMargin)
{
    // Worked out with the old margin before the new one is stored. A 40 by 20 control going from 0
    // to 5 becomes a 50 by 30 widget, still drawing 40 by 20.
    const QRect lDrawn = geometry().marginsRemoved(TouchMargins());
    fTouchTargetExpansion = std::max(aMargin, 0);
    SetDrawnGeometry(lDrawn);
}

QMargins tCtrlDoubleBuffer::TouchMargins() const
{
    return {fTouchTargetExpansion, fTouchTargetExpansion, fTouchTargetExpansion, fTouchTargetExpansion};
}

void tCtrlDoubleBuffer::InternalPaint(QPainter&) {}

bool tCtrlDoubleBuffer::event(QEvent* aEvent)
{
    // Stays true if a handler throws, so Qt takes the event as handled.
    bool lIsHandled = true;
    Guarded("tCtrlDoubleBuffer.Event", [&] {
        auto* lKey = aEvent->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(aEvent) : nullptr;
        // `QWidget::event` would use Tab to move the focus, so it is diverted before that call.
        if (lKey && IsTabKey(*lKey) && isEnabled() && TakesTabKey())
            keyPressEvent(lKey);
        else
            lIsHandled = QWidget::event(aEvent);
    });
    return lIsHandled;
}

void tCtrlDoubleBuffer::paintEvent(QPaintEvent*)
{
    QPainter lPainter(this);
    const tPainterScope lScope(lPainter);
    InternalPaint(lPainter);
}

void tCtrlDoubleBuffer::focusInEvent(QFocusEvent* aEvent)
{
    // Coming back from another window or from a popup says nothing about how the control is being used.
    if (aEvent->reason() != Qt::ActiveWindowFocusReason && aEvent->reason() != Qt::PopupFocusReason)
        SetDisableFocusEffect(aEvent->reason() == Qt::MouseFocusReason);
    QWidget::focusInEvent(aEvent);
}

} // namespace velkora
