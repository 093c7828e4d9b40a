#pragma once

#include <QKeySequence>

#include <cstdint>
#include <vector>

class QAction;

namespace velkora {

/// A shortcut as it is stored: a virtual key code in the low byte, plus the bits of the modifiers. 0 is none.
using tShortCut = std::uint16_t;

/// The same key as Ctrl here.
inline constexpr tShortCut cShortCutCommand = 0x1000;
inline constexpr tShortCut cShortCutShift = 0x2000;
inline constexpr tShortCut cShortCutCtrl = 0x4000;
inline constexpr tShortCut cShortCutAlt = 0x8000;

/// 0 for a virtual key of 256 or above.
tShortCut OSMakeShortCut(int aVirtualKey, Qt::KeyboardModifiers aModifiers = {});
/// For `QKeyEvent::keyCombination`. 0 for a key that has no virtual key code.
tShortCut KeyToShortCut(QKeyCombination aKey);
/// Empty for an unknown key.
QKeySequence ShortCutToKeySequence(tShortCut aShortCut);

/// The first becomes the action's main shortcut; the others join its secondary ones.
void AddShortCuts(QAction& aAction, const std::vector<tShortCut>& aShortCuts);
void OSClearShortCuts(QAction& aAction);
bool OSActionHasShortCut(const QAction& aAction, QKeyCombination aKey);
/// Whether Ctrl was held during the current input event.
bool OSCommandKeyDown();

/// Hides those separators among a menu's actions that would stand first, last or beside another.
void OSUpdateMenuSeparators(const QList<QAction*>& aMenuActions);

} // namespace velkora
