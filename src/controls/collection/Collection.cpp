/*
 * Lays sections of tiles out below one another in content coordinates and shows the part that the
 * scroll bar's value selects. `UpdateControls` computes the tiles' bounds and the scroll range.
 * Hit testing, key navigation, scrolling to a tile and painting read those bounds, so it has to
 * run after the content or the options change. Mouse and keyboard both choose a tile through
 * `SelectItem` and raise `OnItemSelected` afterwards. The selection and a press are kept as
 * indices, which `Clear` drops together with the sections.
 */
#include "controls/collection/Collection.h"

#include "controls/base/ScrollBarWidth.h"
#include "controls/painting/Shapes.h"
#include "controls/theme/Colors.h"
#include "foundation/core/Events.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace velkora {
namespace {

constexpr int cStripWidth = 20;
constexpr QRgb cStripColor = 0x40FFFFFF;
constexpr QRgb cBorderColor = 0x10FFFFFF;
constexpr int cScrollStep = 20;
constexpr int cTileGap = 10;
/// A press that travels further is no click.
constexpr int cClickReach = 10;

} // namespace

tCtrlCollection::tCtrlCollection(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
    , fVScrollBar(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    fVScrollBar->hide();
    fVScrollBar->setRange(0, 0);
    fVScrollBar->setSingleStep(cScrollStep);
    connect(fVScrollBar, &QScrollBar::valueChanged, this, [this] { FullRepaint(); });
}

tCtrlCollectionSection& tCtrlCollection::AddSection(const QString& aHeaderText)
{
    // A deque does not move its elements when it grows at the end, which keeps earlier references
    // valid.
    return fSections.emplace_back(tCtrlCollectionSection{.Header = {.Text = aHeaderText}});
}

void tCtrlCollection::Clear()
{
    // Dropped before the repaint, which would use the index on sections that are gone.
    fSelected.reset();
    fPress.reset();
    fSections.clear();
    UpdateControls();
}

int tCtrlCollection::ArrangeSections(int aWidth)
{
    int lTop = 0;
    for (tCtrlCollectionSection& lSection : fSections)
        lTop = lSection.Arrange(1, lTop, aWidth, Options);
    return lTop;
}

void tCtrlCollection::UpdateControls()
{
    // Tries the full width first, and again without the strip if the content is too tall. At a
    // width of 400 the two passes get 399 and 379. The second height counts for the range, as
    // narrower rows may hold fewer tiles.
    int lHeight = ArrangeSections(width() - 1);
    const bool lScrolls = lHeight > height();
    if (lScrolls)
        lHeight = ArrangeSections(width() - cStripWidth - 1);

    fVScrollBar->setGeometry(width() - (cStripWidth + cScrollBarThickness) / 2, 0, cScrollBarThickness, height());
    fVScrollBar->setVisible(lScrolls);
    fVScrollBar->setPageStep(height());
    // Content 900 high in a height of 300 gives 0 to 600. Qt pulls a value beyond the new end back
    // to it.
    fVScrollBar->setRange(0, std::max(lHeight - height(), 0));
    FullRepaint();
}

int tCtrlCollection::ScrollValue() const
{
    return fVScrollBar->value();
}

int tCtrlCollection::GetMinItemWidth(int aColumns) const
{
    const int lColumns = std::max(aColumns, 1);
    // Three columns in a width of 401 give (401 - 20 - 20 - 1) / 3 = 120. Rounding down keeps the
    // row from growing too wide.
    return (width() - cStripWidth - cTileGap * (lColumns - 1) - 1) / lColumns;
}

void tCtrlCollection::SelectItem(int aSectionIndex, int aItemIndex)
{
    const int lSection = std::min(aSectionIndex, CountOf(fSections) - 1);
    // A section without tiles has a last index of -1, so it selects nothing, just as a negative
    // index does.
    const int lItem = lSection < 0 ? -1 : std::min(aItemIndex, CountOf(fSections[lSection].Items) - 1);
    if (Change(fSelected, lItem < 0 ? std::nullopt : std::optional(tTileIndex{lSection, lItem})))
        ScrollToSelected();
}

void tCtrlCollection::ScrollToSelected()
{
    if (!fSelected)
        return;
    const tCtrlCollectionSection& lSection = fSections[fSelected->Section];
    // Shows the section's header as well if the tile still fits. At a height of 300 with the
    // header at 500, a tile ending at 700 gives max(500, 400) = 500; one ending at 1100 gives 800,
    // which puts it at the lower edge.
    fVScrollBar->setValue(
        std::max(lSection.Header.Bounds.Top, lSection.Items[fSelected->Item].Bounds.Bottom - height()));
}

std::optional<tCtrlCollection::tTileIndex> tCtrlCollection::TileAt(QPoint aPoint) const
{
    const auto lIsHit = [&](const tCtrlCollectionItem& aTile) {
        return aTile.Bounds.Contains(aPoint + QPoint(0, ScrollValue()));
    };
    for (int lSection = 0; lSection < CountOf(fSections); ++lSection)
        if (const int lItem = IndexWhere(fSections[lSection].Items, lIsHit); lItem >= 0)
            return tTileIndex{lSection, lItem};
    return std::nullopt;
}

void tCtrlCollection::resizeEvent(QResizeEvent*)
{
    UpdateControls();
    ScrollToSelected();
}

void tCtrlCollection::wheelEvent(QWheelEvent* aEvent)
{
    aEvent->setAccepted(!fVScrollBar->isHidden());
    // One notch is 120 units and scrolls by 20. Turning the wheel up is positive and lowers the
    // value.
    const double lNotches = static_cast<double>(aEvent->angleDelta().y()) / int{QWheelEvent::DefaultDeltasPerStep};
    fVScrollBar->setValue(ScrollValue() - Round(lNotches * cScrollStep));
}

void tCtrlCollection::mousePressEvent(QMouseEvent* aEvent)
{
    fTileWasClicked = false;
    if (aEvent->button() == Qt::LeftButton)
        fPress = tPress{TileAt(aEvent->position().toPoint()), aEvent->position().y(), ScrollValue()};
}

void tCtrlCollection::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (!fPress)
        return;
    const double lTravel = aEvent->position().y() - fPress->Y;
    // Once dragging, the press stays a drag, even if the pointer comes back.
    fPress->IsDragging = fPress->IsDragging || std::abs(lTravel) > cClickReach;
    // Measured from the press, not from the last move, so rounding does not add up. A press at 200
    // with a value of 100, moved to 170, gives 130.
    fVScrollBar->setValue(fPress->ScrollValue - Round(lTravel));
}

void tCtrlCollection::mouseReleaseEvent(QMouseEvent* aEvent)
{
    if (aEvent->button() != Qt::LeftButton)
        return;
    // Taken out before the events, whose handlers may clear the collection.
    const std::optional<tPress> lPress = std::exchange(fPress, {});
    if (!lPress || lPress->IsDragging || !lPress->Tile || lPress->Tile != TileAt(aEvent->position().toPoint()))
        return;
    fTileWasClicked = true;
    SelectItem(lPress->Tile->Section, lPress->Tile->Item);
    // Raised even if the tile was chosen already.
    Fire(OnItemSelected, lPress->Tile->Section, lPress->Tile->Item);
}

// Qt sends this in place of the second press. If the first click chose no tile, it counts as a
// plain press and can start a drag.
void tCtrlCollection::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    // The first click may have scrolled another tile under the pointer.
    if (fTileWasClicked && fSelected && aEvent->button() == Qt::LeftButton)
        Fire(OnItemDblClick, SelectedSection(), SelectedItem());
    else
        mousePressEvent(aEvent);
}

std::optional<tCtrlCollection::tTileIndex> tCtrlCollection::TileForKey(int aKey) const
{
    std::vector<tTileIndex> lTiles;
    for (int lSection = 0; lSection < CountOf(fSections); ++lSection)
        for (int lItem = 0; lItem < CountOf(fSections[lSection].Items); ++lItem)
            lTiles.push_back({lSection, lItem});
    if (lTiles.empty())
        return std::nullopt;
    if (aKey == Qt::Key_Home || (!fSelected && IsAnyOf(aKey, Qt::Key_Right, Qt::Key_Down)))
        return lTiles.front();
    if (aKey == Qt::Key_End || (!fSelected && IsAnyOf(aKey, Qt::Key_Left, Qt::Key_Up)))
        return lTiles.back();
    if (!fSelected)
        return std::nullopt;

    const auto lCurrent = std::ranges::find(lTiles, *fSelected);
    const auto lBounds = [this](const tTileIndex& aTile) { return fSections[aTile.Section].Items[aTile.Item].Bounds; };
    switch (aKey) {
    case Qt::Key_Left: return lCurrent == lTiles.begin() ? std::nullopt : std::optional(*std::prev(lCurrent));
    case Qt::Key_Right: return std::next(lCurrent) == lTiles.end() ? std::nullopt : std::optional(*std::next(lCurrent));
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // The nearest row in that direction, and in it the tile nearest below or above the chosen one.
        const tRect lFrom = lBounds(*fSelected);
        const int lSign = aKey == Qt::Key_Down ? 1 : -1;
        std::optional<tTileIndex> lBest;
        std::pair lBestDistance(0, 0);
        for (const tTileIndex& lTile : lTiles) {
            const tRect lTo = lBounds(lTile);
            const int lRise = (lTo.Top - lFrom.Top) * lSign;
            // Pairs compare the vertical distance first and the horizontal one second. From a tile
            // at left 130, tiles 100 lower at left 0, 120 and 240 give (100, 130), (100, 10) and
            // (100, 110), so the middle one wins.
            const std::pair lDistance(lRise, std::abs(lTo.Left - lFrom.Left));
            if (lRise > 0 && (!lBest || lDistance < lBestDistance)) {
                lBest = lTile;
                lBestDistance = lDistance;
            }
        }
        return lBest;
    }
    default: return std::nullopt;
    }
}

void tCtrlCollection::keyPressEvent(QKeyEvent* aEvent)
{
    // Keys of the number pad carry this modifier in Qt and are let through; with Shift, Ctrl or
    // Alt the key goes to the base class.
    if (aEvent->modifiers() & ~Qt::KeypadModifier) {
        tCtrlDoubleBuffer::keyPressEvent(aEvent);
        return;
    }
    if (IsAnyOf(aEvent->key(), Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space)) {
        if (fSelected)
            Fire(OnItemDblClick, SelectedSection(), SelectedItem());
        return;
    }
    const std::optional<tTileIndex> lTile = TileForKey(aEvent->key());
    if (!lTile) {
        // A navigation key with nowhere to go, such as Left on the first tile, is used up here
        // instead of reaching the base class.
        if (!IsAnyOf(aEvent->key(), Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End))
            tCtrlDoubleBuffer::keyPressEvent(aEvent);
        return;
    }
    SelectItem(lTile->Section, lTile->Item);
    Fire(OnItemSelected, lTile->Section, lTile->Item);
}

void tCtrlCollection::InternalPaint(QPainter& aPainter)
{
    aPainter.fillRect(rect(), QColor::fromRgba(Options.BackgroundColor));
    DrawRoundedBorder(aPainter, TargetRect(), 0, cBorderColor);
    if (!fVScrollBar->isHidden())
        aPainter.fillRect(width() - cStripWidth, 0, cStripWidth, height(), QColor::fromRgba(cStripColor));

    // From here on drawing uses content coordinates; the background, border and strip above stay
    // put while the tiles scroll.
    aPainter.translate(0, -ScrollValue());
    const tRect lInView = tRect::FromSize(0, ScrollValue(), width(), height());
    for (int lSectionIndex = 0; lSectionIndex < CountOf(fSections); ++lSectionIndex) {
        const tCtrlCollectionSection& lSection = fSections[lSectionIndex];
        lSection.Header.Paint(aPainter, Options);
        for (int lItem = 0; lItem < CountOf(lSection.Items); ++lItem)
            if (lSection.Items[lItem].Bounds.Intersects(lInView))
                lSection.Items[lItem].Paint(aPainter, fSelected == tTileIndex{lSectionIndex, lItem});
    }
    // Where the keyboard is, the chosen tile is ringed as every control marks its focus.
    if (fSelected && ShowsFocusMark())
        DrawRoundedBorder(aPainter, fSections[fSelected->Section].Items[fSelected->Item].Bounds.ToQRectF(), 0,
                          color::cAccent, 2);
}

} // namespace velkora
