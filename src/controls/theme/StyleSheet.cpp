/*
 * Builds the application's Qt style sheet from four blocks of rules in which colours stand as
 * @names. The function joins the blocks, puts the values from the colour table in place of the
 * names, and fills in the scroll bar thickness last. Variants of a widget are chosen by its
 * dynamic property "look". Between selectors of equal weight the later rule wins, so the order
 * inside and between blocks matters: the general disabled rule for buttons follows the coloured
 * looks to override them, and the link look follows it to become transparent again.
 */
#include "controls/theme/StyleSheet.h"

#include "controls/base/ScrollBarWidth.h"
#include "controls/theme/Colors.h"

#include <QColor>

namespace velkora {
namespace {

// No rule colours a label, a check box or a radio button, so that they follow the palette that a screen gives them.
// Combo boxes and spin boxes are left to tThemeStyle.

constexpr char cButtons[] = R"(
QPushButton { background: @button; color: @text; font-weight: 500; border: 1px solid transparent; border-radius: 4px;
              padding: 6px 16px; outline: none; }
QPushButton:hover { background: #3A68B5; }
QPushButton:pressed, QPushButton:checked { background: #24437A; }
QPushButton:focus { border-color: @accent; }
QDialogButtonBox QPushButton { min-width: 56px; }

QPushButton[look="orange"], QDialogButtonBox QPushButton:default { background: @accent; color: @backdrop; }
QPushButton[look="orange"]:hover, QDialogButtonBox QPushButton:default:hover { background: #FFB838; }
QPushButton[look="orange"]:pressed, QDialogButtonBox QPushButton:default:pressed { background: #E08F00; }
/* On orange, an edge of one pixel reads as the button's own: the keyboard's is two wide, and the padding gives way. */
QPushButton[look="orange"]:focus, QDialogButtonBox QPushButton:default:focus { border: 2px solid @text;
                                                                               padding: 5px 15px; }

QPushButton[look="cloud"] { background: @selection; }
QPushButton[look="cloud"]:hover { background: #7614E0; }
QPushButton[look="cloud"]:pressed { background: #4E009C; }

QPushButton[look="plate"] { background: rgba(255, 255, 255, 24); border-radius: 6px; }
QPushButton[look="plate"]:hover { background: rgba(255, 255, 255, 44); }
QPushButton[look="plate"]:pressed { background: rgba(0, 0, 0, 60); }

QPushButton[look]:disabled, QPushButton:disabled, QDialogButtonBox QPushButton:default:disabled {
    background: @panelLight; color: @disabledText; }

QPushButton[look="link"] { background: transparent; color: @link; font-weight: 400; padding: 4px 8px; }
QPushButton[look="link"]:hover { color: @accent; }
QPushButton[look="link"]:disabled { background: transparent; }

QPushButton[look="circle"] { background: transparent; border: 2px solid @secondText; border-radius: 30px; padding: 0; }
QPushButton[look="circle"]:hover, QPushButton[look="circle"]:focus { border-color: @accent; }
QPushButton[look="circle"]:pressed { background: rgba(255, 255, 255, 44); }

QPushButton[look="symbol"], QToolButton { background: transparent; color: @text; border: 1px solid transparent;
                                          border-radius: 4px; padding: 1px; }
QPushButton[look="symbol"]:hover, QToolButton:hover { background: rgba(255, 255, 255, 36); }
QPushButton[look="symbol"]:pressed, QToolButton:pressed, QToolButton:checked { background: @selection; }
QPushButton[look="symbol"]:focus, QToolButton:focus { border-color: @accent; }
QPushButton[look="symbol"]:disabled, QToolButton:disabled { background: transparent; color: @disabledText; }

QPushButton[look="stepLeft"], QPushButton[look="stepRight"] { border: none; border-radius: 0; padding: 0; }
QPushButton[look="stepLeft"] { border-top-left-radius: 4px; border-bottom-left-radius: 4px; }
QPushButton[look="stepRight"] { border-top-right-radius: 4px; border-bottom-right-radius: 4px; }
)";

// Editors inside spin boxes and combo boxes give up their own ground, border and padding, since
// the control around them supplies the frame. A slider's handle is 16 px across on a groove of 4
// px: the margins of -6 px let it stand out on both sides (4 + 6 + 6), and the radius of 8 px
// makes it round. Change these numbers together, along with the minimum height that keeps room for
// the handle. The filled part is the sub-page of a horizontal slider but the add-page of a
// vertical one, and it is coloured only while the slider is enabled.
constexpr char cFields[] = R"(
QLineEdit, QTextEdit, QPlainTextEdit { background: @backdrop; color: @text; border: 1px solid @border;
                                       border-radius: 4px; padding: 4px; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus { border-color: @accent; }
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled { background: @panelDark; color: @disabledText;
                                                                  border-color: @panelLight; }
QAbstractSpinBox QLineEdit, QComboBox QLineEdit { background: transparent; border: none; padding: 0; }
QAbstractItemView QLineEdit { border-radius: 0; padding: 0; }
QLineEdit QToolButton { border: none; padding: 0; }

QSlider::groove { background: @border; border-radius: 2px; }
QSlider::groove:horizontal { height: 4px; }
QSlider::groove:vertical { width: 4px; }
QSlider::sub-page:horizontal:enabled, QSlider::add-page:vertical:enabled { background: @link; border-radius: 2px; }
QSlider::handle { background: @text; border-radius: 8px; }
QSlider::handle:horizontal { width: 16px; margin: -6px 0; }
QSlider::handle:vertical { height: 16px; margin: 0 -6px; }
QSlider::handle:hover, QSlider::handle:focus { background: @accent; }
QSlider::handle:disabled { background: @disabledText; }
QSlider:horizontal { min-height: 16px; }

QProgressBar { background: @panelLight; color: @text; border: none; border-radius: 4px; text-align: center; }
QProgressBar::chunk { background: @selection; border-radius: 4px; }
)";

// Lines of zero size remove the scroll bars' arrow buttons, and the minimum handle length keeps
// the handle easy to grip in a very long view. The rule for selected items follows the one for
// hovered items with equal weight, so a selected row under the pointer keeps its plain text colour
// on the selection ground. Names that begin with #qt_ are object names that Qt gives to its own
// inner widgets; those rules match only as long as Qt uses these names.
constexpr char cViews[] = R"(
QScrollBar { background: transparent; border: none; }
QScrollBar:vertical { width: @scrollBar; }
QScrollBar:horizontal { height: @scrollBar; }
QScrollBar::handle { background: #6B7A93; border-radius: 4px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: @accent; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QAbstractScrollArea::corner { background: transparent; border: none; }
QScrollArea, QScrollArea > #qt_scrollarea_viewport { background: transparent; border: none; }

QAbstractItemView { background: @panelDark; color: @text; border: 1px solid @panelLight; outline: none;
                    selection-background-color: @selection; selection-color: @text; gridline-color: @panelLight; }
QAbstractItemView:disabled { color: @disabledText; }
/* A border, even none, has the sheet place the text of every row, not only of those with a background of their own:
   else a selected row's text moves by the padding. */
QTreeView::item, QListView::item { padding: 4px; border: none; }
QTreeView::item:hover, QListView::item:hover { color: @accent; }
QTreeView::item:selected, QListView::item:selected { background: @selection; color: @text; }
QTreeView[look="translucent"] { background: rgba(0, 0, 0, 51); border-color: rgba(255, 255, 255, 16); }
/* A view's current row is not outlined, so its edge shows where the keyboard is, as a field's does. */
QAbstractItemView:focus, QTreeView[look="translucent"]:focus { border-color: @accent; }
QComboBox QAbstractItemView { background: @backdrop; border-color: @border; }

QHeaderView { background: @panelLight; border: none; }
QHeaderView::section, QTableCornerButton::section { background: @panelLight; color: @secondText; padding: 4px 8px;
                                                    border: none; border-right: 1px solid @panelDark; }

QCalendarWidget #qt_calendar_navigationbar { background: @panelLight; }
QCalendarWidget QToolButton::menu-indicator { image: none; }
)";

// Each tab has a transparent bottom border of 2 px, so selecting one changes only a colour and its
// text does not move. The ground of the focused tab is the accent colour written out as rgba with
// an alpha of 38, about 15 %, because the @names yield only opaque colours; if cAccent changes,
// change it there too. A group box leaves a top margin of 8 px, and its title is placed relative
// to that margin instead of the content.
constexpr char cContainers[] = R"(
QMenuBar { background: @panelDark; color: @text; }
QMenuBar::item { background: transparent; padding: 4px 12px; }
QMenuBar::item:selected { background: @selection; }
QMenu { background: @panel; color: @text; border: 1px solid @border; padding: 4px; }
QMenu::item { padding: 6px 24px 6px 12px; border-radius: 3px; }
QMenu::item:selected { background: @selection; }
QMenu::item:disabled, QMenuBar::item:disabled { color: @disabledText; }
QMenu::separator { background: @border; height: 1px; margin: 4px 8px; }

QToolTip { background: @panelLight; color: @text; border: 1px solid @border; padding: 4px 8px; }
/* Without a window manager a dialog has no frame but this edge, which sets it off from the window under it. */
QMessageBox, QInputDialog, QFileDialog { background: @panel; border: 1px solid @border; }
QFrame[look="popup"] { background: @backdrop; border: 1px solid @border; }

QTabWidget::pane { border: none; border-top: 1px solid @border; }
QTabBar { qproperty-drawBase: false; }
QTabBar::tab { background: transparent; color: @secondText; padding: 8px 16px; border-bottom: 2px solid transparent; }
QTabBar::tab:hover { color: @accent; }
QTabBar::tab:selected { color: @text; border-bottom-color: @accent; }
QTabBar::tab:disabled { color: @disabledText; }
/* The chosen tab of a bar that has the keyboard, unlike one under the pointer. */
QTabBar::tab:selected:focus { color: @accent; background: rgba(255, 165, 0, 38); }

QGroupBox { border: 1px solid @border; border-radius: 4px; margin-top: 8px; padding-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: @link; }
QSplitter::handle { background: @panelLight; }
QSplitter::handle:hover { background: @accent; }
QToolBar, QStatusBar { background: @panelDark; border: none; }
)";

// A name comes before any other that it begins with.
constexpr struct {
    // Includes the @ and is replaced as plain text wherever it occurs, also inside a longer word.
    // If @panel came first, @panelDark would turn into #1e293aDark, which is no colour.
    const char* Name;
    // Only red, green and blue reach the sheet. A translucent colour has to be written in the
    // rules as rgba(...), as several of them do.
    QRgb Color;
} cColorNames[] = {
    {"@backdrop", color::cBackdrop},
    {"@panelDark", color::cPanelDark},
    {"@panelLight", color::cPanelLight},
    {"@panel", color::cPanel},
    {"@border", color::cBorder},
    {"@text", color::cText},
    {"@secondText", color::cSecondText},
    {"@disabledText", color::cDisabledText},
    {"@link", color::cLink},
    {"@accent", color::cAccent},
    {"@selection", color::cSelection},
    {"@button", color::cButton},
};

} // namespace

// Works from constants alone, so every call gives the same text. A misspelt @name raises no error
// here: it stays in the sheet, and Qt's parser meets it where a value should be. Qt does not
// restyle a widget by itself when a dynamic property such as "look" changes later, so set the
// property before the widget is first styled, or have its style polished again.
QString ApplicationStyleSheet()
{
    // The first block is made a QString so that + joins text, as two character arrays cannot be
    // added. The sequence of the blocks is part of the result, because a later rule beats an
    // earlier one of equal weight.
    QString lSheet = QString(cButtons) + cFields + cViews + cContainers;
    // Follows the order of the table, on which the longer names depend. The values have the form
    // #rrggbb and contain no @, so text that has been filled in is never replaced again.
    for (const auto& [lName, lColor] : cColorNames)
        lSheet.replace(lName, QColor(lColor).name());
    // This is a length and not a colour, so it is handled apart from the table and needs its unit:
    // a thickness of 12 would become 12px. Taking it from the constant keeps the width of vertical
    // bars and the height of horizontal ones equal to what C++ code using cScrollBarThickness
    // reckons with.
    return lSheet.replace("@scrollBar", QString("%1px").arg(cScrollBarThickness));
}

} // namespace velkora
