#pragma once

#include <QKeyEvent>

namespace velkora {

/// Tab or Shift+Tab, which Qt reports as a key of its own.
inline bool IsTabKey(const QKeyEvent& aEvent)
{
    return aEvent.key() == Qt::Key_Tab || aEvent.key() == Qt::Key_Backtab;
}

inline bool IsBackwardTab(const QKeyEvent& aEvent)
{
    return IsTabKey(aEvent) && (aEvent.key() == Qt::Key_Backtab || aEvent.modifiers().testFlag(Qt::ShiftModifier));
}

/// Lying on the keypad does not count as a modifier.
inline bool HasNoModifier(const QKeyEvent& aEvent)
{
    return !(aEvent.modifiers() & ~Qt::KeypadModifier);
}

} // namespace velkora
