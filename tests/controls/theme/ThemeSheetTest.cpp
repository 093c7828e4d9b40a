/*
 * Checks how the theme makes Qt widgets look, mostly by showing them, grabbing their pixels and
 * comparing colours. Small builder functions set up a widget and return it, so that a row of
 * widgets can be written as nested calls; AddRow then puts them into the page's layout, which
 * gives them their parent. The focus tests first give the keyboard to another field and grab the
 * widget at rest, then focus it and grab it again.
 */
#include "controls/meters/BusyIndicator.h"
#include "controls/theme/Theme.h"
#include "support/Files.h"
#include "support/controls/ControlsTest.h"

#include <QtWidgets>

namespace velkora {
namespace {

using enum tWidgetStyle;
using Theme = test::tControlsTest;

/// The share of the picture that has the light neutral grey of an unstyled widget.
double StockGreyShare(QWidget& aWidget)
{
    const QImage lImage = aWidget.grab().toImage();
    // White counts as well, since the test asks only for hardly any saturation and a brightness
    // above 200 of 255.
    int lCount = 0;
    for (int lY = 0; lY < lImage.height(); ++lY)
        for (int lX = 0; lX < lImage.width(); ++lX)
            if (const QColor lPixel = lImage.pixel(lX, lY); lPixel.saturation() < 8 && lPixel.value() > 0xC8)
                ++lCount;
    return static_cast<double>(lCount) / (lImage.width() * lImage.height());
}

QBoxLayout* AddRow(QBoxLayout& aPage, std::initializer_list<QWidget*> aWidgets)
{
    auto* lRow = new QHBoxLayout;
    // The row joins the page's layout first; widgets added to it then become children of the page,
    // which deletes them.
    aPage.addLayout(lRow);
    for (QWidget* lWidget : aWidgets)
        lRow->addWidget(lWidget);
    return lRow;
}

template <class tWidget, class tSetUp>
tWidget* With(tWidget* aWidget, tSetUp aSetUp)
{
    // The widget comes back with its own type, so it can be set up in the middle of an initializer
    // list or a further call.
    aSetUp(*aWidget);
    return aWidget;
}

QWidget* Styled(QWidget* aWidget, tWidgetStyle aStyle)
{
    // The result is a plain QWidget, so With and Checked, which need the concrete type, have to be
    // the inner calls.
    SetStyleLookup(*aWidget, aStyle);
    return aWidget;
}

QWidget* Disabled(QWidget* aWidget)
{
    aWidget->setEnabled(false);
    return aWidget;
}

QWidget* Checked(QAbstractButton* aButton)
{
    // Radio buttons under one parent are exclusive by default; without this, checking a sibling
    // would uncheck this one.
    aButton->setAutoExclusive(false);
    aButton->setChecked(true);
    return aButton;
}

QWidget* Tree()
{
    // One tree shows several states at once: an open branch, closed ones, a checked box and a
    // current row, which is "Perfect fifths" under Module 1.
    auto* lTree = new QTreeWidget;
    lTree->setHeaderHidden(true);
    for (int lModule = 1; lModule <= 8; ++lModule) {
        auto* lItem = new QTreeWidgetItem(lTree, {QString("Module %1").arg(lModule)});
        (new QTreeWidgetItem(lItem, {"Major and minor"}))->setCheckState(0, Qt::Checked);
        new QTreeWidgetItem(lItem, {"Perfect fifths"});
    }
    lTree->topLevelItem(0)->setExpanded(true);
    lTree->setCurrentItem(lTree->topLevelItem(0)->child(1));
    return lTree;
}

void AddButtons(QBoxLayout& aPage)
{
    AddRow(aPage, {new QPushButton("Cancel"), Styled(new QPushButton("Begin"), ButtonOrangeStyle),
                   Styled(new QPushButton("Log in"), ButtonCloudStyle),
                   Styled(new QPushButton("Forgot your password?"), ButtonTransStyle),
                   Styled(new QPushButton("Lesson"), ButtonSemiTransStyle),
                   Disabled(Styled(new QPushButton("Disabled"), ButtonOrangeStyle))});
    QBoxLayout* lSymbols = AddRow(aPage, {CreateLabel(nullptr, "A large title", TitleFont(32)), new tBusyIndicator});
    for (const tWidgetStyle lStyle :
         {ButtonInfoTransparentStyle, ButtonInfoTransparentStyle2, AddToolButton, DeleteItemButton})
        lSymbols->addWidget(Styled(new QPushButton, lStyle));
    lSymbols->addWidget(Styled(With(new QPushButton, [](auto& aButton) { aButton.setFixedSize(60, 60); }),
                               TransparentCircleButtonStyle));
    AddRow(aPage, {new QCheckBox("Off"), Checked(new QCheckBox("On")), Disabled(Checked(new QCheckBox("Disabled"))),
                   new QRadioButton("Off"), Checked(new QRadioButton("On")), Disabled(new QRadioButton("Disabled"))});
}

void AddFields(QBoxLayout& aPage)
{
    AddRow(aPage, {Styled(new QLineEdit("Intervals"), ClearingEditStyle),
                   With(new QLineEdit, [](auto& aEdit) { aEdit.setPlaceholderText("User name"); }),
                   With(new QComboBox, [](auto& aBox) { aBox.addItem("Last 30 days"); }), new QSpinBox,
                   With(new QDateEdit, [](auto& aEdit) { aEdit.setCalendarPopup(true); })});
    AddRow(aPage, {With(new QSlider(Qt::Horizontal), [](auto& aSlider) { aSlider.setValue(40); }),
                   With(new QProgressBar, [](auto& aBar) { aBar.setValue(60); })});
    auto* lTabs = new QTabWidget;
    lTabs->addTab(new QTableWidget(6, 2), "Standard");
    lTabs->addTab(new QWidget, "Custom");
    AddRow(aPage, {Tree(), Styled(Tree(), TreeViewSemiTransStyle), lTabs});
    AddRow(aPage, {new QPlainTextEdit("Listen, then choose the interval."), new QCalendarWidget});
}

TEST_F(Theme, LeavesNoStockWidgetGrey)
{
    QWidget lPage;
    // Declared after the page, so the layout is destroyed first; the widgets in it belong to the
    // page.
    QVBoxLayout lLayout(&lPage);
    AddButtons(lLayout);
    AddFields(lLayout);

    QMenu lMenu;
    lMenu.addAction("&New question")->setShortcut(Qt::Key_F5);
    With(lMenu.addAction("Show the piano"), [](auto& aAction) { aAction.setCheckable(true); })->setChecked(true);
    lMenu.addSeparator();
    lMenu.addAction("Stop")->setEnabled(false);
    lMenu.addMenu("Recent courses");

    QMessageBox lBox(QMessageBox::Warning, {}, "Delete this lesson?", QMessageBox::Yes | QMessageBox::No);
    lBox.setDefaultButton(QMessageBox::Yes);
    QFileDialog lFiles;
    // A native file dialog is drawn by the platform, out of reach of the theme.
    lFiles.setOption(QFileDialog::DontUseNativeDialog);

    const std::pair<QWidget*, const char*> lSheets[] = {
        {&lPage, "widgets"}, {&lMenu, "menu"}, {&lBox, "message"}, {&lFiles, "files"}};
    for (const auto& [lWidget, lName] : lSheets) {
        test::ShowActive(*lWidget);
        // White text counts too, and the ring of a message's focused default button.
        EXPECT_LT(StockGreyShare(*lWidget), 0.035) << lName;
        test::SavePicture(*lWidget, QString("controls/theme-") + lName, 1.5);
        lWidget->hide();
    }
}

TEST_F(Theme, KeepsTheTextOfASelectedRowWhereItWas)
{
    QTreeWidget lTree;
    lTree.setHeaderHidden(true);
    auto* lModule = new QTreeWidgetItem(&lTree, {"1: Hearing intervals"});
    // The three texts begin with the same digit, so their first ink should fall at the same x.
    for (const char* lLesson : {"1.1 Thirds", "1.2 Thirds", "1.3 Thirds"})
        new QTreeWidgetItem(lModule, {lLesson});
    lModule->setExpanded(true);
    lTree.resize(300, 200);
    test::ShowActive(lTree);
    lTree.setCurrentItem(lModule->child(1));

    const QImage lImage = lTree.viewport()->grab().toImage();
    // Finds the leftmost x in the item's row where the lightness differs from the row's ground by
    // more than 60. The outer loop runs over x, so the first hit is the leftmost one at whatever
    // height it lies.
    const auto lFirstInk = [&](const QTreeWidgetItem* aItem) {
        const QRect lRow = lTree.visualItemRect(aItem);
        // Each row is measured against its own ground, since selection may recolour it. The sample
        // is taken 4 pixels from the right end, beyond the short text.
        const int lBackground = lImage.pixelColor(lRow.right() - 4, lRow.center().y()).lightness();
        for (int lX = 0; lX < lImage.width(); ++lX)
            for (int lY = lRow.top(); lY <= lRow.bottom(); ++lY)
                if (std::abs(lImage.pixelColor(lX, lY).lightness() - lBackground) > 60)
                    return lX;
        return -1;
    };
    const int lAtRest = lFirstInk(lModule->child(0));
    // Rules out -1, on which the three rows would agree if no ink were found.
    EXPECT_GT(lAtRest, 0);
    EXPECT_EQ(lFirstInk(lModule->child(1)), lAtRest);
    EXPECT_EQ(lFirstInk(lModule->child(2)), lAtRest);
}

// A list, a tree or a table shows by its edge that it has the keyboard, as a field does, also the translucent tree.
TEST_F(Theme, RingsTheEdgeOfEveryViewThatHasTheKeyboard)
{
    QWidget lPage;
    QVBoxLayout lLayout(&lPage);
    auto* lList = new QListWidget;
    lList->addItems({"Thirds", "Fifths"});
    QWidget* const cViews[] = {Tree(), Styled(Tree(), TreeViewSemiTransStyle), new QTableWidget(4, 2), lList};
    AddRow(lLayout, {cViews[0], cViews[1]});
    AddRow(lLayout, {cViews[2], cViews[3]});
    auto* lElsewhere = new QLineEdit;
    lLayout.addWidget(lElsewhere);
    test::ShowActive(lPage);
    for (QWidget* lView : cViews) {
        const char* lKind = lView->metaObject()->className();
        // The middle of the top edge. The whole view is grabbed and not its viewport, as the frame
        // belongs to the view.
        const QPoint lEdge(lView->width() / 2, 0);
        // The focus goes elsewhere first, so that each view is also seen without its ring.
        lElsewhere->setFocus(Qt::TabFocusReason);
        EXPECT_NE(lView->grab().toImage().pixel(lEdge), color::cAccent) << lKind << " at rest";
        lView->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(lView->grab().toImage().pixel(lEdge), color::cAccent) << lKind;
    }
    test::SavePicture(lPage, "controls/theme-views-focused");
}

// A tab bar shows that it has the keyboard on its chosen tab, otherwise than the pointer over that tab does.
TEST_F(Theme, MarksTheChosenTabOfABarThatHasTheKeyboard)
{
    QWidget lPage;
    QVBoxLayout lLayout(&lPage);
    auto* lBar = new QTabBar;
    lBar->addTab("Chords");
    lBar->addTab("Scales");
    lLayout.addWidget(lBar);
    auto* lElsewhere = new QLineEdit;
    lLayout.addWidget(lElsewhere);
    test::ShowActive(lPage);
    // Grabs tab 0 alone; the first tab added to a bar becomes its current one.
    const auto lChosen = [&] { return lBar->grab(lBar->tabRect(0)).toImage(); };
    lElsewhere->setFocus(Qt::TabFocusReason);
    const QImage lAtRest = lChosen();
    const QPointF lOnTab = lBar->tabRect(0).center();
    const QPointF lOff(-1, -1);
    // The hover is sent by hand while the line edit has the focus, so lPointed shows the hover
    // alone.
    QHoverEvent lHover(QEvent::HoverEnter, lOnTab, lBar->mapToGlobal(lOnTab), lOff);
    QApplication::sendEvent(lBar, &lHover);
    const QImage lPointed = lChosen();
    // The hover has to end before the bar is focused, or lFocused would show both and could differ
    // from lAtRest through the hover alone.
    QHoverEvent lLeave(QEvent::HoverLeave, lOff, lOff, lOnTab);
    QApplication::sendEvent(lBar, &lLeave);
    lBar->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(lBar->hasFocus());
    const QImage lFocused = lChosen();
    EXPECT_NE(lFocused, lAtRest);
    EXPECT_NE(lFocused, lPointed);
    test::SavePicture(lPage, "controls/theme-tab-focused");
}

// A check box, a radio button and an orange button that have the keyboard ring their box two pixels wide; one pixel
// of orange on a box, or of white on an orange button, reads as their own edge.
TEST_F(Theme, RingsTwoPixelsWideEveryBoxAndOrangeButtonThatHasTheKeyboard)
{
    QWidget lPage;
    QVBoxLayout lLayout(&lPage);
    auto* lDialogButtons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // This button gets no named style; as the default button it is expected to carry the same ring
    // as the orange one.
    lDialogButtons->button(QDialogButtonBox::Ok)->setDefault(true);
    struct tCase {
        QWidget* Control;
        // An orange button is itself filled with the accent colour, so its ring takes the text
        // colour, while the boxes are ringed in the accent.
        QRgb Ring;
    };
    const auto lBox = [](QWidget* aControl) { return tCase{aControl, color::cAccent}; };
    const tCase cCases[] = {lBox(new QCheckBox("Offer to go on")),
                            lBox(Checked(new QCheckBox("Workshops"))),
                            lBox(new QRadioButton("Off")),
                            lBox(Checked(new QRadioButton("On"))),
                            {Styled(new QPushButton("Next"), ButtonOrangeStyle), color::cText},
                            {lDialogButtons->button(QDialogButtonBox::Ok), color::cText}};
    AddRow(lLayout, {cCases[0].Control, cCases[1].Control, cCases[2].Control, cCases[3].Control});
    AddRow(lLayout, {cCases[4].Control, lDialogButtons});
    auto* lElsewhere = new QLineEdit;
    lLayout.addWidget(lElsewhere);
    test::ShowActive(lPage);
    lPage.setAttribute(Qt::WA_KeyboardFocusChange); // as a key has moved the focus
    for (const tCase& lCase : cCases) {
        QWidget& lControl = *lCase.Control;
        const char* lKind = lControl.metaObject()->className();
        // The box of a check box or a radio button stands at the left, centred on the middle line.
        const int lMiddle = lControl.height() / 2;
        lElsewhere->setFocus(Qt::TabFocusReason);
        const QImage lAtRest = lControl.grab().toImage();
        lControl.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(lControl.hasFocus()) << lKind;
        const QImage lFocused = lControl.grab().toImage();
        // A round ring's pixels are smoothed into its ground a little.
        const auto lIsRing = [&](const QImage& aImage, int aX) {
            const QColor lPixel = aImage.pixel(aX, lMiddle);
            const QColor lRing = QColor::fromRgb(lCase.Ring);
            // Adds up the differences in red, green and blue: 15 in each gives 45 and passes, 16
            // in each gives 48 and fails.
            return std::abs(lPixel.red() - lRing.red()) + std::abs(lPixel.green() - lRing.green())
                       + std::abs(lPixel.blue() - lRing.blue())
                   < 48;
        };
        // Both of the two outermost pixels must carry the ring, which a one-pixel edge would fail;
        // at rest neither may.
        for (const int lX : {0, 1}) {
            EXPECT_TRUE(lIsRing(lFocused, lX)) << lKind << " at " << lX;
            EXPECT_FALSE(lIsRing(lAtRest, lX)) << lKind << " at rest, at " << lX;
        }
    }
    lDialogButtons->button(QDialogButtonBox::Ok)->setFocus(Qt::TabFocusReason);
    cCases[1].Control->setFocus(Qt::TabFocusReason);
    test::SavePicture(lPage, "controls/theme-boxes-focused");
}

TEST_F(Theme, EdgesADialogThatNoWindowFrames)
{
    QMessageBox lBox(QMessageBox::Question, {}, "Delete this preset?", QMessageBox::Yes | QMessageBox::No);
    QInputDialog lInput;
    lInput.setLabelText("Name of the preset:");
    // The list's type is spelled out because the two pointers have different classes, from which
    // no common one is deduced.
    for (QDialog* lDialog : std::initializer_list<QDialog*>{&lBox, &lInput}) {
        test::ShowActive(*lDialog);
        const QImage lImage = lDialog->grab().toImage();
        const QPoint lMiddle = lImage.rect().center();
        // Looks at the middle of each side; the last pixel to the right and at the bottom is the
        // size minus 1.
        for (const QPoint lEdge : {QPoint(0, lMiddle.y()), QPoint(lMiddle.x(), 0),
                                   QPoint(lImage.width() - 1, lMiddle.y()), QPoint(lMiddle.x(), lImage.height() - 1)})
            EXPECT_EQ(lImage.pixel(lEdge), color::cBorder) << lDialog->metaObject()->className();
        // Finding the panel's colour at (2, 2) limits the edge to two pixels.
        EXPECT_EQ(lImage.pixel(2, 2), color::cPanel);
        lDialog->hide();
    }
}

TEST_F(Theme, RestylesAButtonThatIsAlreadyShown)
{
    QPushButton lButton;
    lButton.resize(80, 30);
    test::ShowActive(lButton);
    EXPECT_EQ(test::Painted(lButton).pixel(10, 15), color::cButton);

    // The style changes while the button is on screen and has to take effect without showing it
    // again.
    SetStyleLookup(lButton, ButtonOrangeStyle);
    EXPECT_EQ(test::Painted(lButton).pixel(10, 15), color::cAccent);
}

TEST_F(Theme, PassesAPanelsTextColourAndFontOnToItsLabels)
{
    QWidget lPanel;
    QLabel lLabel("Text", &lPanel);
    // Colour and size are set on the panel alone; the label is only read, so it must have
    // inherited them.
    SetTextColor(lPanel, 0xFF000000);
    SetFontSize(lPanel, 20);
    test::ShowActive(lPanel);

    EXPECT_EQ(lLabel.palette().color(QPalette::WindowText), Qt::black);
    EXPECT_EQ(lLabel.font().pixelSize(), 20);
}

TEST_F(Theme, CentresEachSymbolOnItsIconAlsoOneThatStandsOnItsOrigin)
{
    // The plus lies round its origin, the bin and the copy stand on theirs.
    for (const tVectorSymbolID lSymbol : {tVectorSymbolID::vsPlus, tVectorSymbolID::vsBin, tVectorSymbolID::vsClone}) {
        SCOPED_TRACE(static_cast<int>(lSymbol));
        const QImage lIcon = SymbolIcon(lSymbol).pixmap(48, 48).toImage();
        // Starts as a null rectangle, and each union with a visible pixel widens it until it
        // bounds the ink. Pixels with an alpha of 64 or less are left out, so a faint smoothed rim
        // does not shift the centre.
        QRect lInk;
        for (int y = 0; y < lIcon.height(); ++y)
            for (int x = 0; x < lIcon.width(); ++x)
                if (qAlpha(lIcon.pixel(x, y)) > 64)
                    lInk |= QRect(x, y, 1, 1);
        ASSERT_FALSE(lInk.isEmpty());
        // The icon is 48 by 48, so its centre is at 24; the tolerance of 2 leaves room for
        // rounding and smoothing.
        EXPECT_NEAR(lInk.center().y(), 24, 2);
        EXPECT_NEAR(lInk.center().x(), 24, 2);
    }
}

} // namespace
} // namespace velkora
