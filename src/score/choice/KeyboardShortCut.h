/*
 * Holds a shortcut as a key, a character and modifiers, compared either as a whole or by
 * character, and extends it with a mark for presses that were taken.
 */
#pragma once

#include <QChar>
#include <Qt>

namespace velkora {

struct tKeyboardShortCut {
    Qt::Key Key{};
    QChar KeyChar;
    Qt::KeyboardModifiers Shift;

    bool operator==(const tKeyboardShortCut&) const = default;

    // Modifiers alone do not make a shortcut.
    bool IsSet() const { return Key != Qt::Key{} || !KeyChar.isNull(); }
    // Compares the base part only, so `IsHandled` plays no part.
    bool IsSame(const tKeyboardShortCut& aShortCut) const { return *this == aShortCut; }
    bool CharMatch(QChar aKeyChar, Qt::KeyboardModifiers aShift) const
    {
        return KeyChar == aKeyChar && Shift == aShift;
    }
    void SetValues(Qt::Key aKey, QChar aKeyChar, Qt::KeyboardModifiers aShift) { *this = {aKey, aKeyChar, aShift}; }
    void Clear() { *this = {}; }
};

/// A key press on its way past those who might take it.
struct tHandledKeyboardShortCut : tKeyboardShortCut {
    bool IsHandled = false;
};

} // namespace velkora
