#pragma once

#include "controls/base/CtrlDoubleBuffer.h"
#include "controls/collection/CollectionSection.h"

#include <deque>
#include <functional>
#include <optional>

class QScrollBar;

namespace velkora {

using tSectionClicked = std::function<void(int aSectionIndex, int aItemIndex)>;

/// A scrolling grid of tiles in sections, which flow into as many columns as fit. It scrolls by its bar, by the wheel
/// and by dragging. The arrow keys, Home and End choose a tile as a click does, and Return as a double click does.
/// Set the options, add sections and tiles, and call `UpdateControls`.
class tCtrlCollection : public tCtrlDoubleBuffer {
public:
    explicit tCtrlCollection(QWidget* aParent = nullptr);

    tCtrlCollectionOptions Options;

    /// The reference holds until `Clear`.
    tCtrlCollectionSection& AddSection(const QString& aHeaderText = {});
    const std::deque<tCtrlCollectionSection>& Sections() const { return fSections; }
    void Clear();
    void UpdateControls();

    /// Selects a tile and scrolls to it, without an event. An index beyond the last counts as the last, and a negative
    /// one selects nothing.
    void SelectItem(int aSectionIndex, int aItemIndex);
    /// -1 for none.
    int SelectedSection() const { return fSelected ? fSelected->Section : -1; }
    int SelectedItem() const { return fSelected ? fSelected->Item : -1; }

    /// How far the content is scrolled up.
    int ScrollValue() const;
    /// The tile width at which so many columns fit beside the scroll bar.
    int GetMinItemWidth(int aColumns) const;

    /// The handlers may clear and refill the collection.
    tSectionClicked OnItemSelected;
    tSectionClicked OnItemDblClick;

protected:
    void InternalPaint(QPainter& aPainter) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    struct tTileIndex {
        int Section;
        int Item;
        bool operator==(const tTileIndex&) const = default;
    };
    struct tPress {
        std::optional<tTileIndex> Tile;
        double Y;
        int ScrollValue;
        bool IsDragging = false;
    };

    int ArrangeSections(int aWidth);
    void ScrollToSelected();
    std::optional<tTileIndex> TileAt(QPoint aPoint) const;
    /// The tile that the key moves to from the chosen one, or none.
    std::optional<tTileIndex> TileForKey(int aKey) const;

    std::deque<tCtrlCollectionSection> fSections;
    std::optional<tTileIndex> fSelected;
    std::optional<tPress> fPress;
    /// The last press and release selected a tile.
    bool fTileWasClicked = false;
    QScrollBar* fVScrollBar;
};

} // namespace velkora
