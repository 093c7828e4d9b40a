/*
 * Exercises a scrolling grid of tiles grouped in titled sections. The fixture fills two sections
 * with seven tiles each from the exercise assets and logs the selections reported by
 * OnItemSelected. The tests then use keys, wheel, drags and clicks, and compare the selection, the
 * scroll position and the tile bounds, which change with the width of the control.
 */
#include "controls/collection/Collection.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/texts/Texts.h"
#include "support/Files.h"
#include "support/controls/ControlsTest.h"

#include <QTest>

namespace velkora {
namespace {

using testing::ElementsAre;

class Collection : public test::tControlsTest {
protected:
    Collection()
    {
        fTiles.Options = {34, 0x28E1C37F, 25, 122, 250, 0x33000000};
        // Runs on from the first section into the second, so the display order must hold at least
        // 14 entries.
        const auto* lKind = cExerciseDisplayOrder.begin();
        for (const auto& [lTitle, lCount] : {std::pair{"Intervals, chords and scales", 7}, {"Rhythm and melody", 7}}) {
            tCtrlCollectionSection& lSection = fTiles.AddSection(lTitle);
            for (const auto* lEnd = lKind + lCount; lKind != lEnd; ++lKind)
                lSection.AddItem() = {gAssetContainer->GetBitmap(OSFormat("AID_LargeEx_%d", *lKind)),
                                      gProgStr.ExerciseName(*lKind), gProgStr.HintTextNoDot(*lKind)};
        }
        fTiles.OnItemSelected = [this](int aSection, int aItem) { fClicks.emplace_back(aSection, aItem); };
        fTiles.resize(800, 900);
        test::ShowActive(fTiles);
    }

    tRect Tile(int aSection, int aItem) const { return fTiles.Sections()[aSection].Items[aItem].Bounds; }

    void Drag(QPoint aFrom, int aDistance)
    {
        // A negative distance drags the content up and so scrolls down. Distance 0 is a click.
        const QPoint lTo = aFrom + QPoint(0, aDistance);
        QTest::mousePress(&fTiles, Qt::LeftButton, {}, aFrom);
        test::MovePointer(fTiles, lTo, Qt::LeftButton);
        QTest::mouseRelease(&fTiles, Qt::LeftButton, {}, lTo);
    }

    tCtrlCollection fTiles;
    std::vector<std::pair<int, int>> fClicks;
};

TEST_F(Collection, ArrowsChooseTheNeighbourInTheGridAndReturnOpensTheChosenTile)
{
    // Three columns: rows of 3, 3 and 1 tiles in each section.
    std::vector<std::pair<int, int>> lOpened;
    fTiles.OnItemDblClick = [&](int aSection, int aItem) { lOpened.emplace_back(aSection, aItem); };
    for (const Qt::Key lKey : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,
                               Qt::Key_Left, Qt::Key_End, Qt::Key_Right, Qt::Key_Home, Qt::Key_Left, Qt::Key_Return})
        QTest::keyClick(&fTiles, lKey);
    // The first Down selects the first tile. Down from tile 4 lands on 6, the only tile of the
    // last row, and the next one enters the second section. Right on the last tile and Left on the
    // first change nothing, so twelve keys give nine selections.
    EXPECT_THAT(fClicks,
                ElementsAre(std::pair(0, 0), std::pair(0, 1), std::pair(0, 4), std::pair(0, 6), std::pair(1, 0),
                            std::pair(0, 6), std::pair(0, 5), std::pair(1, 6), std::pair(0, 0)));
    EXPECT_THAT(lOpened, ElementsAre(std::pair(0, 0)));
}

TEST_F(Collection, ReflowsDownToOneColumnAndKeepsTheSelectedTileInView)
{
    EXPECT_THAT((std::vector{Tile(0, 0).Left, Tile(0, 1).Left, Tile(0, 2).Left, Tile(0, 3).Left}),
                ElementsAre(10, 279, 548, 10));
    // Indexes beyond the end are limited to the last section and its last tile.
    fTiles.SelectItem(5, 9);
    EXPECT_EQ(std::pair(fTiles.SelectedSection(), fTiles.SelectedItem()), std::pair(1, 6));
    fTiles.resize(1080, 600);
    test::SavePicture(fTiles, "controls/tiles", 1.5);

    fTiles.resize(200, 300);
    EXPECT_EQ(Tile(1, 5).Left, Tile(1, 6).Left);
    // After the reflow to one column the selected tile is scrolled just far enough for its bottom
    // edge to meet that of the view.
    EXPECT_EQ(fTiles.ScrollValue(), Tile(1, 6).Bottom - 300);
    fTiles.SelectItem(1, 0);
    // Selecting the first tile of a section brings its header into view as well.
    EXPECT_EQ(fTiles.ScrollValue(), fTiles.Sections()[1].Header.Bounds.Top);
    fTiles.SelectItem(0, -1);
    EXPECT_EQ(fTiles.SelectedSection(), -1);
}

TEST_F(Collection, ScrollsByWheelAndDragWithoutSelecting)
{
    fTiles.resize(820, 300);
    QWheelEvent lNotch({}, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&fTiles, &lNotch);
    Drag({100, 100}, -11);
    // The wheel notch and the drag of 11 pixels together scroll by 31.
    EXPECT_EQ(fTiles.ScrollValue(), 31);
    // Moving by only 10 pixels does not scroll but counts as a click, the only one logged here.
    Drag({400, 100}, -10);
    EXPECT_THAT(fClicks, ElementsAre(std::pair(0, 1)));
}

TEST_F(Collection, OpensTheTileThatWasClickedFirstAlsoWhenThatScrolledIt)
{
    fTiles.resize(820, 340);
    std::pair lOpened(-1, -1);
    fTiles.OnItemDblClick = [&](int aSection, int aItem) { lOpened = {aSection, aItem}; };
    Drag({100, 330}, -200);
    // The first click selects a tile and thereby scrolls the grid, so the same point then lies
    // over other content. The second press must still open the tile that was clicked first.
    Drag({100, 320}, 0);
    ASSERT_EQ(fTiles.ScrollValue(), fTiles.Sections()[1].Header.Bounds.Top);

    QMouseEvent lSecondPress(QEvent::MouseButtonDblClick, QPointF(100, 320), {}, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&fTiles, &lSecondPress);
    EXPECT_EQ(lOpened, std::pair(1, 0));
}

TEST_F(Collection, ShrinksALongTitleOnlySoFar)
{
    // Such a title would need a far smaller font, but the size stops at 8.
    EXPECT_EQ((tCtrlCollectionItem{.ActivityTitle = QString(500, 'm'), .Bounds = Tile(0, 0)}.TitleFontSize()), 8);
}

} // namespace
} // namespace velkora
