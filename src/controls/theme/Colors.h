#pragma once

#include <QRgb>

/// The application's named colours, as 0xAARRGGBB.
namespace velkora::color {

inline constexpr QRgb cBackdrop = 0xFF0E1727;
inline constexpr QRgb cPanelDark = 0xFF1A2433;
inline constexpr QRgb cPanel = 0xFF1E293A;
inline constexpr QRgb cPanelLight = 0xFF293445;
/// Edges of fields and lines between panels.
inline constexpr QRgb cBorder = 0xFF46546B;

inline constexpr QRgb cText = 0xFFFFFFFF;
inline constexpr QRgb cSecondText = 0xFFC0C0C0;
inline constexpr QRgb cDisabledText = 0xFF7C8798;
/// Also for soft highlights.
inline constexpr QRgb cLink = 0xFFE9D396;

/// Focus, hover and the main action. Text on it is `cBackdrop`.
inline constexpr QRgb cAccent = 0xFFFFA500;
inline constexpr QRgb cSelection = 0xFF6200C4;
/// The ordinary button.
inline constexpr QRgb cButton = 0xFF2F5596;

/// Both are legible as text on any panel.
inline constexpr QRgb cCorrect = 0xFF69C957;
inline constexpr QRgb cWrong = 0xFFFF7B80;

inline constexpr QRgb cStaffPaper = 0xFFFDFBF5;

/// A disabled control that paints itself keeps its colours, at this opacity.
inline constexpr double cDisabledOpacity = 0.5;

} // namespace velkora::color
