/*
 * Paints controls and icons as vector shapes on top of Qt's Fusion style. Qt calls the overrides
 * of `tThemeStyle` with an element and its option; the cases named there are handled here and the
 * rest go on to `QProxyStyle`. The helpers read enabled, hover, focus and check state from the
 * option each time, so no state is kept between paints. Icons take another path: `PaintedIcon`
 * wraps a drawing function in an icon engine, which runs it again for each size that is asked for.
 */
#include "controls/theme/ThemeStyle.h"

#include "controls/painting/Shapes.h"
#include "controls/theme/Theme.h"
#include "glyphs/symbols/VectorSymbols.h"

#include <QIconEngine>
#include <QStyleOption>

namespace velkora {
namespace {

using namespace color;

// Drawing functions for icons work in a square of this side around the origin, so from -12 to 12
// both ways.
constexpr int cIconGrid = 24;
constexpr double cDisabledIconOpacity = 0.4;
// Used both to draw the indicator and to answer `pixelMetric`, so the room that Qt's layout
// reserves matches what is painted.
constexpr int cIndicatorSize = 16;
constexpr double cFieldRadius = 4;
// An alpha of 38 out of 255 lets about 15 percent of the orange through.
constexpr QRgb cFocusGround = qRgba(255, 165, 0, 38);

// Holds the drawing function and no pixels, which is why the icon does not blur when it is
// enlarged.
class tPaintedIconEngine : public QIconEngine {
public:
    explicit tPaintedIconEngine(std::function<void(QPainter&)> aDraw)
        : fDraw(std::move(aDraw))
    {
    }

    // Qt calls this when a shared icon has to be detached. The copy has its own function object
    // with its own captured values.
    QIconEngine* clone() const override { return new tPaintedIconEngine(fDraw); }

    void paint(QPainter* aPainter, const QRect& aRect, QIcon::Mode aMode, QIcon::State) override
    {
        const tPainterScope lScope(*aPainter);
        // The shorter side decides, so the drawing keeps its proportions: a rectangle of 40 by 20
        // gives 20 / 24, about 0.83, with the icon in the middle.
        const double lScale = static_cast<double>(std::min(aRect.width(), aRect.height())) / cIconGrid;
        // The move comes before the scale, since the centre is in the painter's unscaled
        // coordinates. `QRectF` matters as well: for a width of 20 from 0 its centre is 10, while
        // the integer `QRect` would answer 9.
        aPainter->translate(QRectF(aRect).center());
        aPainter->scale(lScale, lScale);
        // Only the disabled mode looks different; active and selected icons are drawn like normal
        // ones.
        aPainter->setOpacity(aMode == QIcon::Disabled ? cDisabledIconOpacity : 1);
        fDraw(*aPainter);
    }

    QPixmap pixmap(const QSize& aSize, QIcon::Mode aMode, QIcon::State aState) override
    {
        QPixmap lPixmap(aSize);
        // A new pixmap has undefined contents, so it must be cleared before the drawing goes on
        // top.
        lPixmap.fill(Qt::transparent);
        QPainter lPainter(&lPixmap);
        paint(&lPainter, lPixmap.rect(), aMode, aState);
        return lPixmap;
    }

private:
    std::function<void(QPainter&)> fDraw;
};

bool Has(const QStyleOption& aOption, QStyle::State aFlags)
{
    // True only if all the given flags are set; the callers that want any one of several use
    // `testAnyFlags` instead.
    return aOption.state.testFlags(aFlags);
}

QRgb InkColor(const QStyleOption& aOption)
{
    return Has(aOption, QStyle::State_Enabled) ? cText : cDisabledText;
}

bool HasKeyboard(const QStyleOption& aOption)
{
    // Both flags are needed, so focus that came from a mouse click alone does not bring out the
    // keyboard marking.
    return Has(aOption, QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
}

QRgb EdgeColor(const QStyleOption& aOption, QRgb aAtRest)
{
    // Tested first, so a disabled control never lights up under the pointer.
    if (!Has(aOption, QStyle::State_Enabled))
        return cPanelLight;
    return Has(aOption, QStyle::State_MouseOver) || HasKeyboard(aOption) ? cAccent : aAtRest;
}

/// The box of a check box or, with a full radius, the ring of a radio button. Answers its centre.
QPointF DrawIndicator(QPainter& aPainter, const QStyleOption& aOption, double aRadius)
{
    QRectF lBox(0, 0, cIndicatorSize, cIndicatorSize);
    // Centred whatever the size of the option's rectangle: in one of 20 by 20 at the origin, the
    // box runs from 2 to 18.
    lBox.moveCenter(QRectF(aOption.rect).center());
    const bool lIsEnabled = Has(aOption, QStyle::State_Enabled);
    // A partly checked box counts as set and is filled like a checked one. When disabled, the fill
    // stays `cBackdrop` and only the mark tells the state.
    const bool lIsSet = aOption.state.testAnyFlags(QStyle::State_On | QStyle::State_NoChange);
    FillRoundedRect(aPainter, lBox, aRadius, lIsSet && lIsEnabled ? cSelection : cBackdrop);
    // The keyboard's ring is as wide as a field's is clear, unlike the pointer's edge.
    DrawRoundedBorder(aPainter, lBox, aRadius, lIsEnabled ? EdgeColor(aOption, cSecondText) : cBorder,
                      lIsEnabled && HasKeyboard(aOption) ? 2 : 1);
    return lBox.center();
}

void DrawCheckMark(QPainter& aPainter, const QStyleOption& aOption, QPointF aCenter)
{
    // The partial state gets a dash and the checked state a tick, both given around the origin.
    // With its centre at (8, 8) the tick runs through (4, 8.5), (7, 11.5) and (12, 5). An
    // unchecked option draws nothing.
    const QPolygonF lMark = Has(aOption, QStyle::State_NoChange) ? QPolygonF{{-3.5, 0}, {3.5, 0}}
                                                                 : QPolygonF{{-4, 0.5}, {-1, 3.5}, {4, -3}};
    if (aOption.state.testAnyFlags(QStyle::State_On | QStyle::State_NoChange))
        DrawPolyline(aPainter, lMark.translated(aCenter), InkColor(aOption), 2);
}

void DrawRadioButton(QPainter& aPainter, const QStyleOption& aOption)
{
    constexpr double cDotRadius = 3.5;
    // Half the side as radius, 8 of 16, turns the box into a circle.
    const QPointF lCenter = DrawIndicator(aPainter, aOption, cIndicatorSize / 2.0);
    const QPointF lReach(cDotRadius, cDotRadius);
    if (Has(aOption, QStyle::State_On))
        FillRoundedRect(aPainter, {lCenter - lReach, lCenter + lReach}, cDotRadius, InkColor(aOption));
}

void DrawChevron(QPainter& aPainter, const QRectF& aBox, Qt::ArrowType aDirection, QRgb aColor)
{
    // Indexed by the value of `Qt::ArrowType`: none, up, down, left, right. The unturned chevron
    // points down, so down needs 0 degrees; a turn by 90 takes its tip from (0, 2) to (-2, 0),
    // which is left.
    constexpr std::array cDegreesByArrowType{0, 180, 0, 90, -90};
    // The points are turned first and moved afterwards, so the chevron turns about its own middle
    // and not about the painter's origin.
    const QTransform lPlace =
        QTransform::fromTranslate(aBox.center().x(), aBox.center().y()).rotate(cDegreesByArrowType[aDirection]);
    DrawPolyline(aPainter, lPlace.map(QPolygonF{{-4, -2}, {0, 2}, {4, -2}}), aColor, 1.5);
}

void DrawField(QPainter& aPainter, const QStyleOption& aOption, QRgb aFill)
{
    // A disabled field ignores `aFill`, so editable and fixed combo boxes look alike then.
    FillRoundedRect(aPainter, aOption.rect, cFieldRadius, Has(aOption, QStyle::State_Enabled) ? aFill : cPanelDark);
    DrawRoundedBorder(aPainter, aOption.rect, cFieldRadius, EdgeColor(aOption, cBorder));
}

/// An exclamation mark in an outline.
QIcon AlertIcon(const QPolygonF& aOutline, QRgb aColor, double aMarkTop)
{
    return PaintedIcon([=](QPainter& aPainter) {
        DrawPolyline(aPainter, aOutline, aColor, 1.5);
        // The stroke is 5.5 long and the dot is a line of almost no length below it. With a top of
        // -3, the stroke runs from -3 to 2.5 and the dot sits at 6.
        DrawPolyline(aPainter, {{0, aMarkTop}, {0, aMarkTop + 5.5}}, aColor, 2);
        DrawPolyline(aPainter, {{0, aMarkTop + 9}, {0, aMarkTop + 9.1}}, aColor, 2);
    });
}

QIcon ChevronIcon(Qt::ArrowType aDirection)
{
    return PaintedIcon([=](QPainter& aPainter) {
        // Enlarges the chevron, made for small arrows in controls, from 8 units to 12.8 of the 24.
        // The empty box passed below has its centre at (0, 0), the middle of the icon.
        aPainter.scale(1.6, 1.6);
        DrawChevron(aPainter, {}, aDirection, cText);
    });
}

QIcon FolderIcon()
{
    return PaintedIcon([](QPainter& aPainter) {
        DrawPolyline(aPainter, {{-10, 8}, {-10, -8}, {-3, -8}, {0, -5}, {10, -5}, {10, 8}, {-10, 8}}, cLink, 2);
    });
}

} // namespace

QIcon PaintedIcon(std::function<void(QPainter&)> aDraw)
{
    // The icon owns the engine. The function must own what it captures, because it can be called
    // as long as any copy of the icon lives.
    return QIcon(new tPaintedIconEngine(std::move(aDraw)));
}

tThemeStyle::tThemeStyle()
    : QProxyStyle(QStringLiteral("Fusion"))
{
}

void tThemeStyle::drawPrimitive(PrimitiveElement aElement, const QStyleOption* aOption, QPainter* aPainter,
                                const QWidget* aWidget) const
{
    const auto lChevron = [&](Qt::ArrowType aDirection) {
        DrawChevron(*aPainter, aOption->rect, aDirection, InkColor(*aOption));
    };
    switch (aElement) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        // The indicator is an argument of the outer call, so it is painted first and the mark
        // lands on top of it, at the centre it returns.
        return DrawCheckMark(*aPainter, *aOption, DrawIndicator(*aPainter, *aOption, 3));
    // In a menu the mark stands alone, without a box.
    case PE_IndicatorMenuCheckMark: return DrawCheckMark(*aPainter, *aOption, QRectF(aOption->rect).center());
    case PE_IndicatorRadioButton: return DrawRadioButton(*aPainter, *aOption);
    case PE_IndicatorArrowUp: return lChevron(Qt::UpArrow);
    case PE_IndicatorArrowDown: return lChevron(Qt::DownArrow);
    case PE_IndicatorArrowLeft: return lChevron(Qt::LeftArrow);
    case PE_IndicatorArrowRight: return lChevron(Qt::RightArrow);
    case PE_IndicatorBranch:
        // Only an item with children gets an arrow. The lines that link the branches of a tree are
        // left out altogether.
        if (Has(*aOption, State_Children))
            lChevron(Has(*aOption, State_Open) ? Qt::DownArrow : Qt::RightArrow);
        return;
    // Each control shows the focus on its own edge.
    case PE_FrameFocusRect: return;
    default: QProxyStyle::drawPrimitive(aElement, aOption, aPainter, aWidget);
    }
}

void tThemeStyle::drawControl(ControlElement aElement, const QStyleOption* aOption, QPainter* aPainter,
                              const QWidget* aWidget) const
{
    // A check box or a radio button that has the keyboard lies on a faint orange ground, as a chosen tab does.
    if ((aElement == CE_CheckBox || aElement == CE_RadioButton) && HasKeyboard(*aOption))
        FillRoundedRect(*aPainter, aOption->rect, cFieldRadius, cFocusGround);
    // Has to come after the ground, which would otherwise tint the indicator and the label. Fusion
    // then asks for the indicator through `drawPrimitive` above.
    QProxyStyle::drawControl(aElement, aOption, aPainter, aWidget);
}

void tThemeStyle::drawComplexControl(ComplexControl aControl, const QStyleOptionComplex* aOption, QPainter* aPainter,
                                     const QWidget* aWidget) const
{
    const auto lChevron = [&](SubControl aPart, Qt::ArrowType aDirection) {
        // The arrow's place comes from the style's own layout of the control, so it is painted
        // where Qt also looks for clicks on that part.
        DrawChevron(*aPainter, subControlRect(aControl, aOption, aPart, aWidget), aDirection, InkColor(*aOption));
    };
    // For these two controls the base style is not called at all. Their text is missing here on
    // purpose: Qt draws a combo box's label as a separate element, and a spin box holds a line
    // edit.
    if (aControl == CC_ComboBox) {
        // The cast relies on Qt's rule that `CC_ComboBox` comes with a `QStyleOptionComboBox`. An
        // editable box gets the ground of a text field, a fixed one that of a button.
        const bool lIsEditable = static_cast<const QStyleOptionComboBox*>(aOption)->editable;
        DrawField(*aPainter, *aOption, lIsEditable ? cBackdrop : cPanelLight);
        lChevron(SC_ComboBoxArrow, Qt::DownArrow);
    } else if (aControl == CC_SpinBox) {
        DrawField(*aPainter, *aOption, cBackdrop);
        lChevron(SC_SpinBoxUp, Qt::UpArrow);
        lChevron(SC_SpinBoxDown, Qt::DownArrow);
    } else {
        QProxyStyle::drawComplexControl(aControl, aOption, aPainter, aWidget);
    }
}

int tThemeStyle::pixelMetric(PixelMetric aMetric, const QStyleOption* aOption, const QWidget* aWidget) const
{
    switch (aMetric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return cIndicatorSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return 8;
    case PM_MessageBoxIconSize: return 40;
    default: return QProxyStyle::pixelMetric(aMetric, aOption, aWidget);
    }
}

int tThemeStyle::styleHint(StyleHint aHint, const QStyleOption* aOption, const QWidget* aWidget,
                           QStyleHintReturn* aReturn) const
{
    // The listed hints share one answer, false. For `SH_ComboBox_Popup` this means that the
    // choices open as a list and not as a menu laid over the box.
    switch (aHint) {
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    case SH_UnderlineShortcut:
    case SH_ComboBox_Popup:
    // Scrolling a list of settings must not change those that pass under the pointer.
    case SH_ComboBox_AllowWheelScrolling: return false;
    default: return QProxyStyle::styleHint(aHint, aOption, aWidget, aReturn);
    }
}

QIcon tThemeStyle::standardIcon(StandardPixmap aIcon, const QStyleOption* aOption, const QWidget* aWidget) const
{
    using enum tVectorSymbolID;
    switch (aIcon) {
    case SP_MessageBoxInformation: return SymbolIcon(vsCircleInfo, cLink, 0.85);
    case SP_MessageBoxQuestion: return SymbolIcon(vsCircleQuestionMark, cLink, 0.85);
    // The outline ends on its first point to close the triangle. The mark starts at -3, lower than
    // in the octagon below, to sit where the triangle is wide enough.
    case SP_MessageBoxWarning: return AlertIcon({{0, -10}, {11, 9.5}, {-11, 9.5}, {0, -10}}, cAccent, -3);
    case SP_MessageBoxCritical:
        // The octagon is symmetric about the origin, so a top of -4.5 centres the mark: it runs
        // from -4.5 to about 4.6.
        return AlertIcon({{-4.5, -11},
                          {4.5, -11},
                          {11, -4.5},
                          {11, 4.5},
                          {4.5, 11},
                          {-4.5, 11},
                          {-11, 4.5},
                          {-11, -4.5},
                          {-4.5, -11}},
                         cWrong, -4.5);
    case SP_LineEditClearButton: return SymbolIcon(vsClose, cSecondText, 1.2);
    case SP_ArrowLeft:
    case SP_ArrowBack: return ChevronIcon(Qt::LeftArrow);
    case SP_ArrowRight:
    case SP_ArrowForward: return ChevronIcon(Qt::RightArrow);
    case SP_FileDialogToParent: return ChevronIcon(Qt::UpArrow);
    case SP_DirIcon: return FolderIcon();
    default: return QProxyStyle::standardIcon(aIcon, aOption, aWidget);
    }
}

} // namespace velkora
