#pragma once

#include "score/choice/KeyboardShortCut.h"

class QKeyEvent;

namespace velkora {

/// A key press as managers and instruments compare it. The keypad counts as the main keys, and with Ctrl and Shift a
/// digit's key is that digit, not the symbol above it.
tKeyboardShortCut ShortCutOfKeyEvent(const QKeyEvent& aEvent);

} // namespace velkora
