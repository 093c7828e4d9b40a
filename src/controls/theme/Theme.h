#pragma once

#include "controls/theme/Colors.h"
#include "glyphs/TextFont.h"
#include "glyphs/symbols/VectorSymbolID.h"

#include <cstdint>

class QIcon;
class QLabel;
class QWidget;

namespace velkora {

/// Gives the whole application its palette, font and style sheet, which cover every stock widget. `StartControls`
/// calls it. Fonts and colours that are set on a widget reach its children.
void ApplyTheme();

inline constexpr int cDefaultFontSize = 14;

/// The variants of the stock widgets. The rows of a list have theirs in `tListItemStyle`.
enum class tWidgetStyle : std::uint8_t {
    // For push buttons.
    ButtonBlueStyle,   ///< What every push button has at first.
    ButtonOrangeStyle, ///< The main action, and what the default button of a dialog has.
    ButtonCloudStyle,
    ButtonTransStyle,             ///< Reads as a link.
    ButtonSemiTransStyle,         ///< A large translucent plate.
    TransparentCircleButtonStyle, ///< For a button of 60 by 60.
    // For push buttons that show only a symbol, which the style brings.
    ButtonInfoTransparentStyle,
    ButtonInfoTransparentStyle2, ///< For a button of 24 by 24.
    AddToolButton,
    DeleteItemButton,
    StepperButtonLeft,
    StepperButtonRight,
    // For line edits.
    EditStyle, ///< What every edit has at first.
    ClearingEditStyle,
    // For trees.
    TreeViewSemiTransStyle,
    TreeViewSolidStyle, ///< What every tree has at first.
    // For a frame that pops up.
    PopupBlackStyle,
};

void SetStyleLookup(QWidget& aWidget, tWidgetStyle aStyle);

/// Large titles are light, buttons medium and all else regular.
tTextFont TitleFont(double aSize);

/// In logical pixels. The family and the weight stay.
void SetFontSize(QWidget& aWidget, double aSize);
/// For labels, check boxes and radio buttons, and those inside the widget. Disabled ones stay dim.
void SetTextColor(QWidget& aWidget, QRgb aColor);
/// Makes a plain widget a panel. The colour may be translucent.
void SetBackgroundColor(QWidget& aWidget, QRgb aColor);

/// A label that shows its text as it is, never as HTML.
QLabel* CreateLabel(QWidget* aParent, const QString& aText = {}, const tTextFont& aFont = {cDefaultFontSize},
                    QRgb aColor = color::cText);

/// A symbol in one colour, centred on an icon of 24 by 24, for a stock button, a menu or a tree.
QIcon SymbolIcon(tVectorSymbolID aSymbol, QRgb aColor = color::cText, double aScale = 1);

} // namespace velkora
