/*
 * Translates between stored 16-bit shortcuts and Qt's key combinations, and applies them to
 * actions. Two tables of key runs, one for the main keys and one for the keypad, serve both
 * directions, and a small table pairs modifier bits with Qt's flags. Where several keys share a
 * code, the order of the table entries decides which one comes back. Matching a pressed key goes
 * through the stored form, so that such keys count as equal.
 */
#include "foundation/platform/Shortcuts.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"

#include <QAction>
#include <QGuiApplication>

namespace velkora {

namespace {

constexpr int cLastVirtualKey = 0xFF;
// Strips the four modifier bits but keeps bits 8 to 11, so a damaged value such as 0x0141 matches
// no key instead of passing for A.
constexpr int cKeyBits = 0x0FFF;

/// Keys whose virtual codes and Qt codes both count up from the first.
struct tKeyRun {
    int VirtualKey;
    Qt::Key Key;
    int Count = 1;
};

// clang-format off
constexpr tKeyRun cMainKeys[] = {
    {0x08, Qt::Key_Backspace},    {0x09, Qt::Key_Tab},         {0x0C, Qt::Key_Clear},     {0x0D, Qt::Key_Return},
    {0x13, Qt::Key_Pause},        {0x1B, Qt::Key_Escape},      {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp},
    {0x22, Qt::Key_PageDown},     {0x23, Qt::Key_End},         {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},
    {0x26, Qt::Key_Up},           {0x27, Qt::Key_Right},       {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert},
    {0x2E, Qt::Key_Delete},       {0x30, Qt::Key_0, 10},       {0x41, Qt::Key_A, 26},     {0x70, Qt::Key_F1, 24},
    {0xBA, Qt::Key_Semicolon},    {0xBB, Qt::Key_Equal},       {0xBC, Qt::Key_Comma},     {0xBD, Qt::Key_Minus},
    {0xBE, Qt::Key_Period},       {0xBF, Qt::Key_Slash},       {0xC0, Qt::Key_QuoteLeft}, {0xDB, Qt::Key_BracketLeft},
    {0xDC, Qt::Key_Backslash},    {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe},
    // Second names of keys above.
    {0x09, Qt::Key_Backtab},      {0x0D, Qt::Key_Enter},       {0xBB, Qt::Key_Plus},
};

// Searched only for keys with the keypad flag. Period and Comma share 0x6E; Period stands first
// and is what the way back yields.
constexpr tKeyRun cKeypadKeys[] = {
    {0x60, Qt::Key_0, 10},        {0x6A, Qt::Key_Asterisk},    {0x6B, Qt::Key_Plus},      {0x6D, Qt::Key_Minus},
    {0x6E, Qt::Key_Period},       {0x6E, Qt::Key_Comma},       {0x6F, Qt::Key_Slash},
};
// clang-format on

constexpr struct {
    tShortCut Bit;
    Qt::KeyboardModifier Modifier;
} cModifiers[] = {
    {cShortCutShift, Qt::ShiftModifier}, {cShortCutCtrl, Qt::ControlModifier}, {cShortCutAlt, Qt::AltModifier}};

// The offset within a run carries over: C lies 2 after A, so it gives 0x41 + 2 = 0x43.
std::optional<int> FindVirtualKey(std::span<const tKeyRun> aRuns, Qt::Key aKey)
{
    for (const tKeyRun& lRun : aRuns)
        if (InRange(aKey - lRun.Key, 0, lRun.Count - 1))
            return lRun.VirtualKey + (aKey - lRun.Key);
    return std::nullopt;
}

// The first run that fits wins, so 0x09 gives Tab and not Backtab, and 0x0D gives Return and not
// Enter. New second names must therefore stay behind the main ones.
std::optional<Qt::Key> FindKey(std::span<const tKeyRun> aRuns, int aVirtualKey)
{
    for (const tKeyRun& lRun : aRuns)
        if (InRange(aVirtualKey - lRun.VirtualKey, 0, lRun.Count - 1))
            return static_cast<Qt::Key>(lRun.Key + (aVirtualKey - lRun.VirtualKey));
    return std::nullopt;
}

Qt::KeyboardModifiers ModifiersOf(tShortCut aShortCut)
{
    // The command bit and the Ctrl bit both become Ctrl: 0x1043 and 0x4043 are the same Ctrl+C.
    // The way back yields only 0x4043.
    Qt::KeyboardModifiers lModifiers = (aShortCut & cShortCutCommand) != 0 ? Qt::ControlModifier : Qt::NoModifier;
    for (const auto& [lBit, lModifier] : cModifiers)
        if ((aShortCut & lBit) != 0)
            lModifiers |= lModifier;
    return lModifiers;
}

} // namespace

tShortCut OSMakeShortCut(int aVirtualKey, Qt::KeyboardModifiers aModifiers)
{
    if (!InRange(aVirtualKey, 0, cLastVirtualKey))
        return 0;
    auto lShortCut = static_cast<tShortCut>(aVirtualKey);
    // Modifiers outside the table, such as the keypad flag, are dropped.
    for (const auto& [lBit, lModifier] : cModifiers)
        if (aModifiers.testFlag(lModifier))
            lShortCut |= lBit;
    return lShortCut;
}

tShortCut KeyToShortCut(QKeyCombination aKey)
{
    const bool lOnKeypad = aKey.keyboardModifiers().testFlag(Qt::KeypadModifier);
    auto lVirtualKey = lOnKeypad ? FindVirtualKey(cKeypadKeys, aKey.key()) : std::nullopt;
    // Keypad keys missing from their own table, such as Enter, take the code of the main key.
    if (!lVirtualKey)
        lVirtualKey = FindVirtualKey(cMainKeys, aKey.key());
    return lVirtualKey ? OSMakeShortCut(*lVirtualKey, aKey.keyboardModifiers()) : 0;
}

QKeySequence ShortCutToKeySequence(tShortCut aShortCut)
{
    if (const auto lKey = FindKey(cMainKeys, aShortCut & cKeyBits))
        return QKeyCombination(ModifiersOf(aShortCut), *lKey);
    if (const auto lKey = FindKey(cKeypadKeys, aShortCut & cKeyBits))
        return QKeyCombination(ModifiersOf(aShortCut) | Qt::KeypadModifier, *lKey);
    return {};
}

void AddShortCuts(QAction& aAction, const std::vector<tShortCut>& aShortCuts)
{
    if (!Check(!aShortCuts.empty(), "_WARNINTERNAL_AddShortCuts: list is empty"))
        return;
    // Drops the old main shortcut and keeps the secondary ones: adding C and D to A and B gives C,
    // B, D.
    QList<QKeySequence> lSequences = aAction.shortcuts().mid(1);
    lSequences.prepend(ShortCutToKeySequence(aShortCuts.front()));
    for (const tShortCut lSecondary : std::span(aShortCuts).subspan(1))
        lSequences.append(ShortCutToKeySequence(lSecondary));
    aAction.setShortcuts(lSequences);
}

void OSClearShortCuts(QAction& aAction)
{
    aAction.setShortcuts(QList<QKeySequence>());
}

bool OSActionHasShortCut(const QAction& aAction, QKeyCombination aKey)
{
    const tShortCut lPressed = KeyToShortCut(aKey);
    const auto lMatches = [&](const QKeySequence& aSequence) {
        // The direct comparison serves keys without a virtual code. The other lets keys with a
        // shared code match, as Plus and Equal do with 0xBB; 0 is excluded, or all unknown keys
        // would match each other.
        return aSequence[0] == aKey || (lPressed != 0 && KeyToShortCut(aSequence[0]) == lPressed);
    };
    return !aAction.shortcut().isEmpty() && std::ranges::any_of(aAction.shortcuts(), lMatches);
}

bool OSCommandKeyDown()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

// Expects the visibility of the items to be settled already. With S for a separator, the menu S A
// S S B S keeps only the one right after A.
void OSUpdateMenuSeparators(const QList<QAction*>& aMenuActions)
{
    bool lGroupHasItem = false;
    QAction* lLastShown = nullptr;
    for (QAction* lAction : aMenuActions) {
        if (!lAction->isSeparator()) {
            lGroupHasItem = lGroupHasItem || lAction->isVisible();
            continue;
        }
        // Shown only if a visible item stands between it and the separator before, or the start of
        // the menu.
        lAction->setVisible(lGroupHasItem);
        if (std::exchange(lGroupHasItem, false))
            lLastShown = lAction;
    }
    // No visible item follows the last separator shown, so it would end the menu.
    if (lLastShown && !lGroupHasItem)
        lLastShown->setVisible(false);
}

} // namespace velkora
