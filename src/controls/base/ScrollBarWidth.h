#pragma once

class QAbstractScrollArea;
class QScrollBar;

namespace velkora {

inline constexpr int cScrollBarThickness = 12;

class tScrollBarHack {
public:
    /// Fixes the thickness of a scroll bar, whatever the style asks for. Set the bar's orientation first.
    static void SetStyleWidth(QScrollBar& aScrollBar, int aWidth);
};

class tScrollBoxScrollbarHack {
public:
    /// Gives both bars of a scroll area the application's narrow thickness.
    static void OverrideStyle(QAbstractScrollArea& aScrollBox);
};

} // namespace velkora
