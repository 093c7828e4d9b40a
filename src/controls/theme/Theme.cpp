/*
 * Sets up the look of the whole application once and then changes single widgets on request.
 * `ApplyTheme` installs style, palette, font and style sheet in that order, and the sheet it sets
 * last tells later calls that the work is done. `SetStyleLookup` takes a row of `cVariants` and
 * stores its name in a dynamic property for the style sheet to match. The font and colour setters
 * copy what the widget has now, alter one part and set the copy back, so everything else stays.
 */
#include "controls/theme/Theme.h"

#include "controls/theme/StyleSheet.h"
#include "controls/theme/ThemeStyle.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Numbers.h"
#include "glyphs/symbols/VectorSymbols.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace velkora {
namespace {

using namespace color;
using enum tVectorSymbolID;

// One row for each `tWidgetStyle`, in the order of the enum, since the enum value is the index.
struct tVariant {
    /// As the style sheet knows it.
    const char* Look;
    // `vsNone` means that the variant brings no icon, and `SetStyleLookup` then leaves the
    // button's icon and icon size as they are.
    tVectorSymbolID Symbol = vsNone;
    int IconSize = 0;
    // Works on top of the scale from the 24-unit grid to the icon size: 0.85 on an icon of 28
    // draws the symbol at 0.85 * 28 / 24, about 0.99.
    double SymbolScale = 1;
    /// For a symbol that does not stand around its origin.
    double SymbolDrop = 0;
};

// clang-format off
constexpr tEnumArray<tWidgetStyle::PopupBlackStyle, tVariant> cVariants{{{
    /* ButtonBlueStyle */              {"plain"},
    /* ButtonOrangeStyle */            {"orange"},
    /* ButtonCloudStyle */             {"cloud"},
    /* ButtonTransStyle */             {"link"},
    /* ButtonSemiTransStyle */         {"plate"},
    /* TransparentCircleButtonStyle */ {"circle"},
    /* ButtonInfoTransparentStyle */   {"symbol", vsCircleInfo, 28, 0.85},
    /* ButtonInfoTransparentStyle2 */  {"symbol", vsCircleInfo, 20, 0.85},
    /* AddToolButton */                {"symbol", vsPlus, 24, 1.5},
    /* DeleteItemButton */             {"symbol", vsBin, 24, 1, 9},
    /* StepperButtonLeft */            {"stepLeft", vsMinus, 20},
    /* StepperButtonRight */           {"stepRight", vsPlus, 20},
    /* EditStyle */                    {"plain"},
    /* ClearingEditStyle */            {"plain"},
    /* TreeViewSemiTransStyle */       {"translucent"},
    /* TreeViewSolidStyle */           {"plain"},
    /* PopupBlackStyle */              {"popup"},
}}};
// clang-format on

constexpr struct {
    QPalette::ColorRole Role;
    QRgb Color;
    // Without a value, the disabled group gets `Color` too.
    std::optional<QRgb> Disabled;
} cPalette[] = {
    {QPalette::Window, cBackdrop},
    {QPalette::WindowText, cText, cDisabledText},
    {QPalette::Base, cPanelDark},
    {QPalette::AlternateBase, cPanel},
    {QPalette::Text, cText, cDisabledText},
    {QPalette::PlaceholderText, 0xFF98A2B3, cDisabledText},
    {QPalette::Button, cPanelLight},
    {QPalette::ButtonText, cText, cDisabledText},
    {QPalette::BrightText, cAccent},
    {QPalette::Highlight, cSelection, cPanelLight},
    {QPalette::HighlightedText, cText, cDisabledText},
    {QPalette::Link, cLink},
    {QPalette::LinkVisited, cLink},
    {QPalette::ToolTipBase, cPanelLight},
    {QPalette::ToolTipText, cText},
    {QPalette::Light, cBorder},
    {QPalette::Midlight, cPanelLight},
    {QPalette::Mid, cPanel},
    {QPalette::Dark, cPanelDark},
    {QPalette::Shadow, cBackdrop},
};

QPalette ApplicationPalette()
{
    QPalette lPalette;
    for (const auto& [lRole, lColor, lDisabled] : cPalette) {
        // This call fills all colour groups, so the disabled colour has to follow it or it would
        // be overwritten. A plain `QRgb` turns into an opaque `QColor` here, whatever its alpha.
        lPalette.setColor(lRole, lColor);
        lPalette.setColor(QPalette::Disabled, lRole, lDisabled.value_or(lColor));
    }
    return lPalette;
}

// Moves the symbol down by `aDrop` grid units instead of measuring it as `SymbolIcon` does. The
// bin's drop of 9 is 9 pixels on its icon of 24.
QIcon DroppedSymbolIcon(tVectorSymbolID aSymbol, QRgb aColor, double aScale, double aDrop)
{
    return PaintedIcon(
        [=](QPainter& aPainter) { tVectorSymbols::DrawColor(aPainter, 0, aDrop, aScale, aSymbol, aColor); });
}

} // namespace

void ApplyTheme()
{
    // Needs the application object to exist. Any style sheet that is already set, not just this
    // one, makes the call do nothing.
    if (!qApp->styleSheet().isEmpty())
        return;
    // With a style sheet in force, Qt would otherwise not hand a widget's own font and palette
    // down to its children.
    QApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    // The application takes ownership of the style. The palette comes after it, because a change
    // of style can reset the palette.
    QApplication::setStyle(new tThemeStyle);
    QApplication::setPalette(ApplicationPalette());
    QApplication::setFont(tTextFont{cDefaultFontSize}.ToQFont());
    qApp->setStyleSheet(ApplicationStyleSheet());
}

void SetStyleLookup(QWidget& aWidget, tWidgetStyle aStyle)
{
    const tVariant& lVariant = cVariants[aStyle];
    aWidget.setProperty(cLookProperty, lVariant.Look);
    // Widgets that are not buttons get the property alone.
    if (auto* lButton = dynamic_cast<QAbstractButton*>(&aWidget); lButton && lVariant.Symbol != vsNone) {
        lButton->setIcon(DroppedSymbolIcon(lVariant.Symbol, cText, lVariant.SymbolScale, lVariant.SymbolDrop));
        lButton->setIconSize({lVariant.IconSize, lVariant.IconSize});
    }
    // Set on every call for a line edit, so a change from `ClearingEditStyle` to `EditStyle` also
    // takes the clear button away.
    if (auto* lEdit = dynamic_cast<QLineEdit*>(&aWidget))
        lEdit->setClearButtonEnabled(aStyle == tWidgetStyle::ClearingEditStyle);

    // The style sheet reads a property only when it polishes the widget.
    if (aWidget.testAttribute(Qt::WA_WState_Polished)) {
        // A widget that is not polished yet needs none of this, because Qt polishes it before it
        // is first shown and the property is read then.
        aWidget.style()->unpolish(&aWidget);
        aWidget.style()->polish(&aWidget);
        aWidget.update();
    }
}

tTextFont TitleFont(double aSize)
{
    return {aSize, QFont::Light};
}

void SetFontSize(QWidget& aWidget, double aSize)
{
    QFont lFont = aWidget.font();
    // Qt accepts only pixel sizes above zero, so a size of 0 or less becomes 1.
    lFont.setPixelSize(std::max(Round(aSize), 1));
    aWidget.setFont(lFont);
}

void SetTextColor(QWidget& aWidget, QRgb aColor)
{
    QPalette lPalette = aWidget.palette();
    // The disabled group is left out, which keeps disabled text dim. `fromRgba` keeps the alpha
    // that a plain conversion from `QRgb` would drop.
    for (const QPalette::ColorGroup lGroup : {QPalette::Active, QPalette::Inactive})
        lPalette.setColor(lGroup, QPalette::WindowText, QColor::fromRgba(aColor));
    aWidget.setPalette(lPalette);
}

void SetBackgroundColor(QWidget& aWidget, QRgb aColor)
{
    QPalette lPalette = aWidget.palette();
    lPalette.setColor(QPalette::Window, QColor::fromRgba(aColor));
    aWidget.setPalette(lPalette);
    // A plain child widget does not paint its window colour unless this is on.
    aWidget.setAutoFillBackground(true);
}

QLabel* CreateLabel(QWidget* aParent, const QString& aText, const tTextFont& aFont, QRgb aColor)
{
    // The parent owns the label; with a null parent the caller does.
    auto* lLabel = new QLabel(aParent);
    // Turns off Qt's guessing of rich text, so markup in the text shows up letter by letter.
    lLabel->setTextFormat(Qt::PlainText);
    lLabel->setText(aText);
    lLabel->setFont(aFont.ToQFont());
    SetTextColor(*lLabel, aColor);
    return lLabel;
}

QIcon SymbolIcon(tVectorSymbolID aSymbol, QRgb aColor, double aScale)
{
    // A symbol that stands on its origin, such as the bin, would reach out of the top of the icon.
    const QPointF lCentre = tVectorSymbols::Bounds(aSymbol).center() * aScale;
    // The centre was multiplied by the scale because the offset is given in icon units: a centre
    // at (0, -8) with a scale of 1.5 moves the symbol down by 12. The lambda copies its values,
    // since it runs whenever the icon is painted, long after this call.
    return PaintedIcon([=](QPainter& aPainter) {
        tVectorSymbols::DrawColor(aPainter, -lCentre.x(), -lCentre.y(), aScale, aSymbol, aColor);
    });
}

} // namespace velkora
