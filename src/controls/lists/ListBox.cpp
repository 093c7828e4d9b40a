/*
 * Shows a scrollable column of rows that are painted and may also hold a widget. Adding, moving or
 * removing rows goes through InvalidateLayout, which marks the measurements stale and queues one
 * layout pass; MeasureRows fills in each row's index and top when they are next needed. Painting,
 * hit tests and help topics find their rows by a binary search over those positions, shifted by
 * the scroll offset. A row that leaves the list is also dropped from the selected, hovered and
 * pressed pointers, so that none of them outlives it.
 */
#include "controls/lists/ListBox.h"

#include "controls/lists/ViewSize.h"
#include "controls/theme/Colors.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/time/Deferred.h"
#include "glyphs/Painting.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPaintEvent>
#include <QScrollBar>

namespace velkora {
namespace {

constexpr int cScrollStep = 20;
constexpr int cFocusWidth = 2;
constexpr int cHoverAlpha = 0x1C;

QColor HoverColor(QRgb aSelectionColor)
{
    QColor lColor = QColor::fromRgba(aSelectionColor);
    // An opaque color gets an alpha of 63, and an alpha of 64 becomes 28, the floor; a color
    // fainter than the floor keeps its own alpha.
    lColor.setAlpha(std::max(lColor.alpha() / 4, std::min(lColor.alpha(), cHoverAlpha)));
    return lColor;
}

} // namespace

/// Speaks to the help overlay for the painted rows, which leaves the list free to have topics of its own.
class tListBox::tViewport : public QWidget, public iMultiHelpTopic {
public:
    explicit tViewport(const tListBox& aList)
        : fList(aList)
    {
    }

    tHelpTopicDataArray GetHelpTopics() const override
    {
        tHelpTopicDataArray lTopics;
        for (const tListBoxItem* lItem : fList.ItemsIn(rect())) {
            for (tHelpTopicData lTopic : lItem->GetHelpTopics()) {
                // Row bounds are in the viewport's coordinates, and so is the center stored here;
                // a topic whose center is scrolled out of view is left out.
                const QPoint lCenter = lTopic.CircleCenter(lItem->Bounds()).toPoint();
                lTopic.SetData(lTopic.ProgStringID, lCenter, rpsTopLeft, lTopic.PopUpOffsetX);
                if (rect().contains(lCenter))
                    lTopics.push_back(lTopic);
            }
        }
        return lTopics;
    }

private:
    const tListBox& fList;
};

tListBox::tListBox(QWidget* aParent)
    : QAbstractScrollArea(aParent)
{
    setViewport(new tViewport(*this));
    viewport()->setMouseTracking(true);
    setFrameShape(NoFrame);
    horizontalScrollBar()->setSingleStep(cScrollStep);
    verticalScrollBar()->setSingleStep(cScrollStep);
    // A control in a row that Tab reaches comes into view, so that a key never changes one out of sight; the list's
    // own focus mark follows the keyboard.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* aOld, QWidget* aNow) {
        if (aOld == this || aNow == this)
            viewport()->update();
        if (!aNow || aNow == this || !viewport()->isAncestorOf(aNow))
            return;
        for (const tListBoxItem* lItem : fItems)
            if (lItem->fWidget && (lItem->fWidget == aNow || lItem->fWidget->isAncestorOf(aNow))) {
                ScrollToItem(*lItem);
                return;
            }
    });
}

tListBox::~tListBox()
{
    // A focus that leaves one of the rows' controls as they go is reported while this is a plain widget already.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The member is emptied first, so code that runs while the rows are deleted finds an empty
    // list instead of half of one.
    for (tListBoxItem* lItem : std::exchange(fItems, {})) {
        Forget(*lItem);
        delete lItem;
    }
}

tListBoxItem& tListBox::Item(int aIndex) const
{
    return *At(fItems, aIndex);
}

void tListBox::Append(tListBoxItem& aItem)
{
    fItems.push_back(&aItem);
    aItem.fIsInList = true;
    InvalidateLayout();
}

void tListBox::Move(tListBoxItem& aItem, int aIndex)
{
    std::erase(fItems, &aItem);
    // The index counts without the moved row, so it is the final place: A moved to 2 in A B C D
    // gives B C A D. The selection stays, as Forget is not called.
    InsertAt(fItems, Clamp(aIndex, 0, Count()), &aItem);
    InvalidateLayout();
}

void tListBox::Forget(tListBoxItem& aItem)
{
    aItem.fIsInList = false;
    // Clears the pointers without raising OnChange, so a caller that shows the selection has to
    // refresh it after a removal.
    for (tListBoxItem** lReference : {&fSelected, &fHovered, &fPressed})
        if (*lReference == &aItem)
            *lReference = nullptr;
    if (aItem.fWidget)
        aItem.fWidget->hide();
}

void tListBox::Detach(tListBoxItem& aItem)
{
    std::erase(fItems, &aItem);
    InvalidateLayout();
    Forget(aItem);
}

void tListBox::Remove(tListBoxItem& aItem)
{
    Detach(aItem);
    // Deferred, because the row may be the one whose event is being handled.
    aItem.deleteLater();
}

void tListBox::Clear()
{
    InvalidateLayout();
    for (tListBoxItem* lItem : std::exchange(fItems, {})) {
        Forget(*lItem);
        lItem->deleteLater();
    }
    // The buttons that are on their way out must not be unchecked by their successors.
    for (const auto& [lTag, lGroup] : std::exchange(fRadioGroups, {}))
        lGroup->deleteLater();
}

QButtonGroup& tListBox::RadioGroup(int aTag)
{
    QButtonGroup*& lGroup = fRadioGroups[aTag];
    if (!lGroup)
        lGroup = new QButtonGroup(this);
    return *lGroup;
}

void tListBox::SetSelected(tListBoxItem* aItem)
{
    // A row that is not in the list counts as no selection.
    tListBoxItem* lItem = aItem && aItem->fIsInList ? aItem : nullptr;
    if (lItem == fSelected)
        return;
    for (tListBoxItem* lChanged : {std::exchange(fSelected, lItem), lItem})
        if (lChanged)
            lChanged->Repaint();
    Fire(OnChange);
}

int tListBox::ItemIndex() const
{
    return fSelected ? fSelected->Index() : -1;
}

void tListBox::SetItemIndex(int aIndex)
{
    tListBoxItem* lItem = IsValidIndex(fItems, aIndex) ? fItems[aIndex] : nullptr;
    // Scrolls even if the row is selected already, since SetSelected then returns early.
    if (lItem)
        ScrollToItem(*lItem);
    SetSelected(lItem);
}

void tListBox::SetItemWidth(int aWidth)
{
    fItemWidth = aWidth;
    InvalidateLayout();
}

void tListBox::SetBackgroundColor(QRgb aColor)
{
    fBackgroundColor = aColor;
    viewport()->update();
}

void tListBox::SetSelectionColor(QRgb aColor)
{
    fSelectionColor = aColor;
    viewport()->update();
}

int tListBox::RowWidth() const
{
    return std::max(ViewSize(*this).width(), fItemWidth);
}

int tListBox::ContentHeight() const
{
    MeasureRows();
    return fContentHeight;
}

void tListBox::InvalidateLayout()
{
    // Reset on each call, as the rows may have been measured between two changes while the layout
    // was still pending.
    fRowsAreMeasured = false;
    if (std::exchange(fLayoutIsPending, true))
        return;
    viewport()->update();
    RunQueued(this, [this] {
        // A resize or ScrollToItem may have done the layout before this call comes.
        if (fLayoutIsPending)
            UpdateLayout();
    });
}

void tListBox::MeasureRows() const
{
    if (std::exchange(fRowsAreMeasured, true))
        return;
    // A hidden row gets a top but adds no height: heights of 20, 30 (hidden) and 20 give tops 0,
    // 20 and 20, and 40 in all.
    fContentHeight = 0;
    for (int lIndex = 0; tListBoxItem * lItem : fItems) {
        lItem->fIndex = lIndex++;
        lItem->fTop = fContentHeight;
        fContentHeight += lItem->fVisible ? lItem->fHeight : 0;
    }
}

void tListBox::UpdateLayout()
{
    // Cleared before the widgets are placed, so a row that changes the list meanwhile queues
    // another pass.
    fLayoutIsPending = false;
    const auto lFit = [](QScrollBar& aBar, int aContent, int aPage) {
        aBar.setPageStep(aPage);
        aBar.setRange(0, std::max(aContent - aPage, 0));
    };
    lFit(*verticalScrollBar(), ContentHeight(), ViewSize(*this).height());
    lFit(*horizontalScrollBar(), fItemWidth, ViewSize(*this).width());
    PlaceWidgets();
}

void tListBox::PlaceWidgets()
{
    // By index, because a row that is told of its new size may add or remove others.
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        if (fItems[lIndex]->fWidget)
            fItems[lIndex]->PlaceWidget();
    viewport()->update();
}

QPoint tListBox::ScrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void tListBox::ScrollToItem(const tListBoxItem& aItem)
{
    // Brings the tops and the bar's range up to date; with an old range, setValue could cut the
    // target short.
    UpdateLayout();
    const int lShowsBottom = aItem.fTop + aItem.fHeight - ViewSize(*this).height();
    // Moves as little as possible: in a view 100 high, a row of 20 at 150 allows offsets from 70
    // to 150, so 0 becomes 70 and 100 stays. A row taller than the view shows its top.
    verticalScrollBar()->setValue(Clamp(verticalScrollBar()->value(), std::min(lShowsBottom, aItem.fTop), aItem.fTop));
}

tListBox::tItemIterator tListBox::FirstItemBelow(int aY) const
{
    MeasureRows();
    const int lY = aY + ScrollOffset().y();
    // The search needs row ends in ascending order, which holds because a hidden row ends where it
    // begins. With rows 20 high, scrolled by 30, y = 5 becomes 35 and finds the second row, which
    // ends at 40.
    return std::ranges::partition_point(
        fItems, [&](const tListBoxItem* aItem) { return aItem->fTop + (aItem->fVisible ? aItem->fHeight : 0) <= lY; });
}

std::vector<tListBoxItem*> tListBox::ItemsIn(const QRect& aArea) const
{
    std::vector<tListBoxItem*> lItems;
    const int lBottom = aArea.y() + aArea.height() + ScrollOffset().y();
    for (auto lItem = FirstItemBelow(aArea.y()); lItem != fItems.end() && (*lItem)->fTop < lBottom; ++lItem)
        if ((*lItem)->fVisible)
            lItems.push_back(*lItem);
    return lItems;
}

tListBoxItem* tListBox::ItemAt(QPoint aPoint) const
{
    const auto lItem = FirstItemBelow(aPoint.y());
    // The search looks at y only, so a point above the first row or beside a row is sorted out
    // here.
    return lItem != fItems.end() && (*lItem)->Bounds().contains(aPoint) ? *lItem : nullptr;
}

void tListBox::resizeEvent(QResizeEvent*)
{
    UpdateLayout();
    Fire(OnResize);
}

void tListBox::scrollContentsBy(int, int)
{
    PlaceWidgets();
    // A control of a row that scrolls out of sight leaves the keyboard to the list: no key changes it unseen.
    QWidget* lFocus = QApplication::focusWidget();
    if (lFocus && lFocus != this && viewport()->isAncestorOf(lFocus)
        && !viewport()->rect().intersects(QRect(lFocus->mapTo(viewport(), QPoint()), lFocus->size())))
        setFocus(Qt::OtherFocusReason);
}

void tListBox::paintEvent(QPaintEvent* aEvent)
{
    QPainter lPainter(viewport());
    lPainter.fillRect(aEvent->rect(), QColor::fromRgba(fBackgroundColor));
    Guarded("tListBox.Paint", [&] {
        for (const tListBoxItem* lItem : ItemsIn(aEvent->rect()))
            PaintItem(lPainter, *lItem);
        PaintFocus(lPainter);
    });
}

void tListBox::PaintFocus(QPainter& aPainter) const
{
    // While the user moves about with the keyboard, as the other controls show it: the keys act on the selected row,
    // or on the list as a whole.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    const QRect lMark = fSelected && fSelected->fVisible ? fSelected->Bounds() : viewport()->rect();
    aPainter.setPen(QPen(QColor::fromRgba(color::cAccent), cFocusWidth));
    aPainter.setBrush(Qt::NoBrush);
    // The pen is centered on the line, so moving in by half its width keeps the whole stroke
    // inside the mark.
    aPainter.drawRect(
        QRectF(lMark).adjusted(cFocusWidth / 2.0, cFocusWidth / 2.0, -cFocusWidth / 2.0, -cFocusWidth / 2.0));
}

void tListBox::PaintItem(QPainter& aPainter, const tListBoxItem& aItem) const
{
    // Translation, clip and opacity belong to one row; left in place, they would carry over to the
    // next.
    const tPainterScope lScope(aPainter);
    aPainter.translate(aItem.Bounds().topLeft());
    aPainter.setClipRect(aItem.LocalRect());
    if (&aItem == fSelected)
        aPainter.fillRect(aItem.LocalRect(), QColor::fromRgba(fSelectionColor));
    else if (&aItem == fHovered && aItem.CanBeChosen())
        aPainter.fillRect(aItem.LocalRect(), HoverColor(fSelectionColor));
    // Set after the fill, so the highlight keeps its strength while the row's content fades.
    if (!aItem.Enabled() || !isEnabled())
        aPainter.setOpacity(color::cDisabledOpacity);
    aItem.Paint(aPainter);
}

} // namespace velkora
