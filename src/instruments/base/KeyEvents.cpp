/*
 * Turns a Qt key event into a shortcut made of a key, the first character typed and the modifiers.
 * PlainKey needs the keypad flag to choose the key, so that flag is removed only from the
 * modifiers that are returned.
 */
#include "instruments/base/KeyEvents.h"

#include <QKeyEvent>

namespace velkora {

namespace {

/// What stands above the digits on the American keyboard, and where the British and German ones differ without
/// contradicting it.
constexpr struct {
    Qt::Key Symbol;
    Qt::Key Digit;
} cShiftedDigits[] = {{Qt::Key_Exclam, Qt::Key_1},     {Qt::Key_At, Qt::Key_2},        {Qt::Key_QuoteDbl, Qt::Key_2},
                      {Qt::Key_NumberSign, Qt::Key_3}, {Qt::Key_sterling, Qt::Key_3},  {Qt::Key_section, Qt::Key_3},
                      {Qt::Key_Dollar, Qt::Key_4},     {Qt::Key_Percent, Qt::Key_5},   {Qt::Key_AsciiCircum, Qt::Key_6},
                      {Qt::Key_Ampersand, Qt::Key_7},  {Qt::Key_Slash, Qt::Key_7},     {Qt::Key_Asterisk, Qt::Key_8},
                      {Qt::Key_ParenLeft, Qt::Key_9},  {Qt::Key_ParenRight, Qt::Key_0}};

Qt::Key PlainKey(Qt::Key aKey, Qt::KeyboardModifiers aModifiers)
{
    // Some layouts give a comma for the keypad's decimal key. Both kinds end up as a period.
    if (aModifiers.testFlag(Qt::KeypadModifier))
        return aKey == Qt::Key_Comma ? Qt::Key_Period : aKey;
    // Both modifiers must be down: Ctrl+Shift with Key_Percent gives Key_5, while Shift alone
    // leaves Key_Percent as it is.
    if (aModifiers.testFlags(Qt::ControlModifier | Qt::ShiftModifier))
        for (const auto& [lSymbol, lDigit] : cShiftedDigits)
            if (aKey == lSymbol)
                return lDigit;
    return aKey;
}

} // namespace

tKeyboardShortCut ShortCutOfKeyEvent(const QKeyEvent& aEvent)
{
    const QString lText = aEvent.text();
    return {PlainKey(static_cast<Qt::Key>(aEvent.key()), aEvent.modifiers()), lText.isEmpty() ? QChar() : lText.front(),
            aEvent.modifiers() & ~Qt::KeypadModifier};
}

} // namespace velkora
