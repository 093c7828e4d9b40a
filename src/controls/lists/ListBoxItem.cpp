/*
 * Keeps a row's state, paints its text and arranges its controls. Changes of height or visibility
 * only invalidate the list's layout, and `Index` and `Bounds` have the rows measured before they
 * answer. The first call of `Widget` makes a child of the viewport, which `PlaceWidget` later
 * moves to the row's bounds. Controls enter through `Adopt`, and are then kept in place by the box
 * from `Line` or by an entry in `fAnchors`.
 */
#include "controls/lists/ListBoxItem.h"

#include "controls/lists/ListBox.h"
#include "controls/painting/Shapes.h"
#include "foundation/core/Guarded.h"

#include <QBoxLayout>
#include <QEvent>

namespace velkora {
namespace {

/// Between the row's edge and a text that is aligned to its top or bottom.
constexpr int cEdgeGap = 6;
constexpr QRgb cSeparatorColor = 0x20FFFFFF;
/// Lighter than second-rank text, since it also stands on the selection.
constexpr QRgb cDetailColor = 0xFFD0D0D0;

// A box layout has no margins for a single entry, so the control gets a box of its own to carry
// them. The layout it is inserted into takes ownership.
QBoxLayout* WithMargins(QWidget* aControl, QMargins aMargins, Qt::Alignment aAlignment)
{
    auto* lBox = new QHBoxLayout;
    lBox->setContentsMargins(aMargins);
    lBox->addWidget(aControl, 0, aAlignment);
    return lBox;
}

} // namespace

tListBoxItem::tListBoxItem(tListBox& aList, const QString& aText)
    : QObject(&aList)
    , fList(aList)
    , fText(aText)
    , fLook(ListItemLook(aList.DefaultItemStyle()))
    , fHeight(aList.ItemHeight())
{
    // Comes last, when the fields are set. Style and height are copied from the list, so later
    // defaults do not reach this row.
    fList.Append(*this);
}

tListBoxItem::~tListBoxItem()
{
    if (fIsInList)
        fList.Detach(*this);
    // The widget is a child of the viewport, not of the row. If the viewport has destroyed it
    // already, the `QPointer` is null and nothing is deleted.
    delete fWidget;
}

int tListBoxItem::Index() const
{
    if (!fIsInList)
        return -1;
    fList.MeasureRows();
    return fIndex;
}

void tListBoxItem::SetIndex(int aIndex)
{
    if (fIsInList)
        fList.Move(*this, aIndex);
}

int tListBoxItem::Width() const
{
    return fList.RowWidth();
}

void tListBoxItem::SetHeight(int aHeight)
{
    fHeight = std::max(aHeight, 0);
    fList.InvalidateLayout();
}

QRect tListBoxItem::Bounds() const
{
    fList.MeasureRows();
    // `fTop` counts from the top of the content: a row at 320 in a list scrolled by 100 is at 220.
    // A hidden row keeps its place but has no height.
    return {QPoint(0, fTop) - fList.ScrollOffset(), QSize(Width(), fVisible ? fHeight : 0)};
}

void tListBoxItem::SetVisible(bool aVisible)
{
    fVisible = aVisible;
    fList.InvalidateLayout();
}

void tListBoxItem::SetEnabled(bool aEnabled)
{
    Change(fEnabled, aEnabled);
    if (fWidget)
        fWidget->setEnabled(aEnabled);
}

bool tListBoxItem::IsSelected() const
{
    return fList.Selected() == this;
}

void tListBoxItem::Select()
{
    // A removed row lives on until the event is over, and its controls can still call this.
    if (CanBeChosen() && fIsInList)
        fList.SetSelected(this);
}

void tListBoxItem::SetStyleLookup(tListItemStyle aStyle)
{
    fLook = ListItemLook(aStyle);
    Repaint();
}

void tListBoxItem::Repaint()
{
    // A pending layout repaints everything, and measuring for each row of a fill would take quadratic time.
    if (fIsInList && !fList.fLayoutIsPending)
        fList.viewport()->update(Bounds());
}

void tListBoxItem::Paint(QPainter& aPainter) const
{
    if (fLook.HasSeparator)
        aPainter.fillRect(QRect(fTextMargins.left(), fHeight - 1, Width(), 1), QColor::fromRgba(cSeparatorColor));

    QRectF lBox = LocalRect().marginsRemoved(fTextMargins);
    if (fLook.DetailFontSize > 0 && !fDetail.isEmpty()) {
        const tTextFont lDetailFont{fLook.DetailFontSize};
        // Centres title and detail as one block. In a row of 66, with text heights of 30 and 16,
        // the detail starts at 33 + 7 + 1 = 41, and the title, centred in the 50 that remain,
        // covers 10 to 40.
        const double lDetailTop = lBox.center().y() + (Font().TextHeight() - lDetailFont.TextHeight()) / 2 + 1;
        DrawElidedText(aPainter, lBox.adjusted(0, lDetailTop - lBox.top(), 0, 0), fDetail, lDetailFont, cDetailColor,
                       Qt::AlignLeft | Qt::AlignTop);
        lBox.adjust(0, 0, 0, -lDetailFont.TextHeight());
    }

    // Equal at both ends, so a centred text does not move.
    lBox.adjust(0, cEdgeGap, 0, -cEdgeGap);
    const Qt::Alignment lAlignment = Qt::AlignLeft | fLook.VertAlign;
    if (fLook.Wraps)
        DrawText(aPainter, lBox, fText, Font(), fLook.TextColor, lAlignment, tTextWrap::Words);
    else
        DrawElidedText(aPainter, lBox, fText, Font(), fLook.TextColor, lAlignment);
}

QWidget* tListBoxItem::Widget()
{
    if (!fWidget) {
        fWidget = new QWidget(fList.viewport());
        // Without tracking the widget would swallow the moves instead of passing them to the list.
        fWidget->setMouseTracking(true);
        // `SetEnabled` reaches only a widget that exists, so the state is caught up here.
        fWidget->setEnabled(fEnabled);
        fWidget->resize(Width(), fHeight);
        fList.InvalidateLayout();
    }
    return fWidget;
}

void tListBoxItem::Adopt(QWidget& aControl)
{
    // `setParent` hides a widget, even when the parent stays the same; hence the test here and the
    // `show` below.
    if (aControl.parentWidget() != Widget())
        aControl.setParent(Widget());
    aControl.setMouseTracking(true);
    aControl.installEventFilter(this);
    aControl.show();
}

bool tListBoxItem::eventFilter(QObject*, QEvent* aEvent)
{
    // Entering counts too: it alone reaches a control that is covered by its own children.
    if (aEvent->type() == QEvent::MouseMove || aEvent->type() == QEvent::Enter)
        Guarded("tCustomListBoxItemSubCtrl.SubComponentMouseMove", [this] { Select(); });
    // Lets the control handle the event as well.
    return false;
}

/// Runs from right to left, and ends in the room that is left.
QBoxLayout& tListBoxItem::Line()
{
    if (!fLine) {
        fLine = new QBoxLayout(QBoxLayout::RightToLeft, Widget());
        fLine->setSizeConstraint(QLayout::SetNoConstraint);
        fLine->setContentsMargins({});
        fLine->setSpacing(0);
        auto* lClient = new QHBoxLayout;
        lClient->addStretch();
        fLine->addLayout(lClient, 1);
    }
    return *fLine;
}

void tListBoxItem::AlignClient(QWidget* aControl, QMargins aMargins)
{
    Adopt(*aControl);
    // A long caption gives way to the controls beside it.
    aControl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // `Line` makes this box as its last entry, and `AlignRight` inserts before it, so the cast
    // holds.
    auto* lClient = static_cast<QBoxLayout*>(Line().itemAt(Line().count() - 1));
    lClient->insertLayout(lClient->count() - 1, WithMargins(aControl, aMargins, {}), 1);
}

void tListBoxItem::AlignRight(QWidget* aControl, QMargins aMargins)
{
    Adopt(*aControl);
    // The line runs from the right, so the first control added is the rightmost and the next
    // stands to its left.
    Line().insertLayout(Line().count() - 1, WithMargins(aControl, aMargins, Qt::AlignVCenter));
}

void tListBoxItem::SetLineHeight(int aHeight)
{
    fLineHeight = aHeight;
    // Otherwise `PlaceWidget` would find the size unchanged and skip the new margin.
    fPlacedSize = {};
    fList.InvalidateLayout();
}

void tListBoxItem::AnchorRight(QWidget* aControl, int aRightMargin, int aTop)
{
    Adopt(*aControl);
    aControl->move(0, aTop);
    // Anchoring a control again replaces its old margin.
    std::erase_if(fAnchors, [&](const tAnchor& aAnchor) { return aAnchor.Control == aControl; });
    PlaceAnchored(fAnchors.emplace_back(tAnchor{aControl, aRightMargin}));
}

void tListBoxItem::PlaceAnchored(const tAnchor& aAnchor) const
{
    // The control may have been destroyed since. In a row of 300, a margin of 10 puts a control of
    // 80 at 210.
    if (QWidget* lControl = aAnchor.Control)
        lControl->move(Width() - aAnchor.RightMargin - lControl->width(), lControl->y());
}

void tListBoxItem::PlaceWidget()
{
    const QRect lBounds = Bounds();
    fWidget->setGeometry(lBounds);
    fWidget->setVisible(fVisible);
    // Scrolling changes only the position, so the rest runs for a new size alone. `fWidget` must
    // exist here.
    if (std::exchange(fPlacedSize, lBounds.size()) == lBounds.size())
        return;

    // The bottom margin leaves the band at the top: a height of 100 and a line height of 44 give
    // 56.
    if (fLine)
        fLine->setContentsMargins(0, 0, 0, std::max(fHeight - fLineHeight.value_or(fHeight), 0));
    for (const tAnchor& lAnchor : fAnchors)
        PlaceAnchored(lAnchor);
    Resized();
}

} // namespace velkora
