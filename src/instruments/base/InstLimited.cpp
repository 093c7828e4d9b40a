/*
 * Turns mouse buttons into input and listening events for the hover tone, and remembers the last
 * announced tone so that its old place can be repainted when the hover tone moves on.
 */
#include "instruments/base/InstLimited.h"

#include "music/notes/Note.h"

#include <QMouseEvent>

namespace velkora {

using enum tInstEvent;

void tInstLimited::ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData)
{
    tInstBase::ProcessManagerEvent(aEvent, aData);
    if (aEvent != ieToneEnter || !aData.Note())
        return;
    // This must precede the assignment below, as InvalidatePrevTone works from the tone still
    // stored.
    if (fPrevTone != cNoTone)
        InvalidatePrevTone();
    fPrevTone = aData.Note()->Tone();
}

void tInstLimited::PressHoverTone(Qt::MouseButton aButton)
{
    if (aButton == Qt::LeftButton)
        SendInstEvent(ieMouseDown, InstrumentsHoverTone());
    else if (aButton == Qt::RightButton && GetHoverMidiTone() != cNoTone)
        SendInstEvent(ieTonePlay, InstrumentsHoverTone());
}

void tInstLimited::ReleaseHoverTone(Qt::MouseButton aButton)
{
    // Neither release needs a hover tone: the pointer may have left the tone since the press,
    // which still has to end.
    if (aButton == Qt::LeftButton)
        SendInstEvent(ieMouseUp, InstrumentsHoverTone());
    else if (aButton == Qt::RightButton)
        SendInstEvent(ieToneStop, InstrumentsHoverTone());
}

void tInstLimited::mousePressEvent(QMouseEvent* aEvent)
{
    PressHoverTone(aEvent->button());
    tInstBase::mousePressEvent(aEvent);
}

void tInstLimited::mouseReleaseEvent(QMouseEvent* aEvent)
{
    tInstBase::mouseReleaseEvent(aEvent);
    ReleaseHoverTone(aEvent->button());
}

} // namespace velkora
