#pragma once

#include <functional>

class QTabBar;
class QWidget;

namespace velkora {

/// Goes `aStep` tabs on from the chosen one, to the next that is shown and enabled, round from the last to the first.
/// Nothing changes when the bar itself is hidden or disabled.
void TurnPage(QTabBar& aBar, int aStep);

/// Lets the window's pages be turned from the keyboard as in a tab widget, wherever the keyboard is in the window:
/// Ctrl+Tab and Ctrl+Page Down to the next page, Ctrl+Shift+Tab and Ctrl+Page Up to the one before. `aBar` names
/// the bar of the pages shown, or null when none can be turned; the pages show inside `aPages`. The keyboard, when
/// it was on the page turned away, goes to the first control of the page turned to, as Tab reaches it from the bar,
/// or to the bar when that page has none.
void AddPageKeys(QWidget& aWindow, QWidget& aPages, std::function<QTabBar*()> aBar);

} // namespace velkora
