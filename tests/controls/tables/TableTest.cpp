/*
 * Tests the column geometry on its own, then a list whose header and rows share one column object,
 * so that hiding, resizing or sorting a column affects them all. Pointer events go to the list's
 * viewport, and their x positions rely on the fixture's column widths. Results are read from the
 * columns, from callbacks or from painted pixels.
 */
#include "controls/TextIds.h"
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/lists/ListBox.h"
#include "controls/tables/ColumnHeader.h"
#include "controls/tables/PlayItem.h"
#include "dialogs/HelpTopics.h"
#include "foundation/core/Exception.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/controls/ControlsTest.h"

#include <QScrollBar>
#include <QTest>

namespace velkora {
namespace {

using testing::ElementsAre;
using enum tPlayButtonState;

TEST(Columns, CloseUpOverAHiddenColumn)
{
    tListBoxColumns lColumns({100, 50, 80}, 1, true, 20);
    lColumns.SetColumnVisible(1, false);
    EXPECT_EQ(lColumns.GetColumnRect(2), QRectF(100, 0, 80, 20));
    // The second argument is a span: columns 0 and 1 together are 100 wide, as column 1 is hidden.
    EXPECT_EQ(lColumns.GetColumnRect(0, 2), QRectF(0, 0, 100, 20));
    // The left side gains 6 beside its margin: 100 + 6 + 1 = 107, while the right is 180 - 3 = 177
    // and the bottom 20 - 4 = 16.
    EXPECT_EQ(lColumns.GetColumnRectWithMargins(2, 1, {1, 2, -3, -4}), QRectF(107, 2, 70, 14));
    // Column 2 ends at 180, which is caught from 2 pixels away on either side but not from 3. The
    // end of column 0 at 100 is not caught, nor is 150, where the hidden column would end.
    for (const auto& [lX, lEdge] : {std::pair{100, -1}, {150, -1}, {177, -1}, {178, 2}, {182, 2}})
        EXPECT_EQ(lColumns.GetColumnEdgeAtX(lX), lEdge) << lX;

    // A zero and a missing entry both leave the width as it was.
    lColumns.SetColumnWidthArray({0, 60});
    EXPECT_THAT(lColumns.GetColumnWidthArray(), ElementsAre(100, 60, 80));
    lColumns.LastColumnFloats = true;
    lColumns.ListBoxWidth = 300;
    EXPECT_EQ(lColumns.GetColumnRect(2).right(), 300);

    test::ExpectReport("tListBoxColumns.GetColumnRect");
    EXPECT_THROW(lColumns.GetColumnRect(2, 2), tException);
}

TEST(Columns, RepeatTheLastOneForEveryDetail)
{
    tListBoxDetailColumns lColumns({120, 80, 40}, 0, true, 20);
    // Column 2 repeats for five details: 120 + 80 + 5 * 40 = 400.
    EXPECT_EQ(lColumns.GetMaximumWidth(5), 400);
    EXPECT_EQ(lColumns.GetColumnRect(4), QRectF(280, 0, 40, 20));
    // The edge at 280 ends the first repeat, yet the answer is 2, the column whose width the
    // repeats share.
    EXPECT_EQ(lColumns.GetColumnEdgeAtX(281), 2);
    EXPECT_EQ(lColumns.GetColumnEdgeAtX(284), -1);

    lColumns.SetColumnVisible(1, false);
    EXPECT_EQ(lColumns.GetMaximumWidth(5), 320);
}

class Table : public test::tControlsTest {
protected:
    Table()
    {
        fList.resize(520, 200);
        for (int lColumn = 0; const char* lTitle : {"", "Lesson", "Score", "Passed"})
            fColumns->SetColumnTitle(lColumn++, lTitle);
        fHeader = new tColumnHeaderListBoxItem(fList, fColumns, {"Q1", "Q2", "Q3"}, -4);
        test::ShowActive(fList);
    }

    template <class tRow>
    tRow* AddRow(int aScore = 0)
    {
        auto* lRow = new tRow(fList, fColumns);
        lRow->TextFields = {{.Column = 1, .Text = "Thirds and sixths in every major key", .FontSize = 15}};
        lRow->ProcentBars = {{.Column = 2, .Value = aScore, .Margins = {6, 9, -6, -9}}};
        lRow->VectorSymbols = {{.Column = 3, .VectorSymbolID = tVectorSymbolID::vsCorrect, .Offset = {0, 5}}};
        return lRow;
    }

    void Drag(int aFromX, int aToX)
    {
        // Equal positions make a click, different ones a drag; y 10 lies in the header row at the
        // top.
        QTest::mousePress(fList.viewport(), Qt::LeftButton, {}, {aFromX, 10});
        test::MovePointer(*fList.viewport(), {aToX, 10}, Qt::LeftButton);
        QTest::mouseRelease(fList.viewport(), Qt::LeftButton, {}, {aToX, 10});
        test::Settle();
    }

    // Edges fall at 20, 200, 300 and 360, and the last width repeats for the three details up to
    // 480. Declared before the list, so the columns exist when the list is built and are released
    // after it.
    tListBoxColumnsPtr fColumns =
        std::make_shared<tListBoxDetailColumns>(std::vector{20, 180, 100, 60, 40}, 1, true, 28);
    tListBox fList;
    tColumnHeaderListBoxItem* fHeader;
};

TEST_F(Table, ResizesByDraggingAndSortsByClicking)
{
    std::vector<std::pair<int, bool>> lSorts;
    fColumns->OnColumnClicked = [&](int aColumn) { lSorts.emplace_back(aColumn, fColumns->SortingReversed()); };
    fColumns->GetItem(3).AllowClick = false;
    // Two clicks on column 1 sort and then reverse; 330 hits column 3, which refuses clicks, and
    // 500 lies past the last column.
    for (const int lX : {100, 100, 250, 330, 500})
        Drag(lX, lX);
    EXPECT_THAT(lSorts, ElementsAre(std::pair(1, false), std::pair(1, true), std::pair(2, false)));

    Drag(201, 301);
    // The first drag has moved the end of column 2 from 300 to 400. Pulling it far to the left
    // leaves the width at 100.
    Drag(400, 100);
    EXPECT_THAT(fColumns->GetColumnWidthArray(), ElementsAre(20, 280, 100, 60, 40));
    EXPECT_EQ(lSorts.size(), 3u);
    // 20 + 280 + 100 + 60 + 3 * 40 = 580, which is 60 more than the list's 520.
    EXPECT_EQ(fList.Tag(), 580);
    EXPECT_EQ(fList.horizontalScrollBar()->maximum(), 60);
}

TEST_F(Table, SurvivesARefillFromItsSortHandler)
{
    // The handler clears away the header whose click is still being handled; that click must not
    // be reported to OnItemClick afterwards.
    fColumns->OnColumnClicked = [&](int) {
        fList.Clear();
        new tColumnHeaderListBoxItem(fList, fColumns);
    };
    fList.OnItemClick = [](tListBoxItem&) { ADD_FAILURE() << "clicked a header that is gone"; };
    Drag(100, 100);
    // Carries out deferred deletions now, so the second click meets only the new header. The sort
    // lives in the columns, which outlast the refill, so that click reverses it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Drag(100, 100);
    EXPECT_TRUE(fColumns->SortingReversed());
}

TEST_F(Table, DrawsNothingOfAHiddenColumn)
{
    auto* lRow = AddRow<tCustomListBoxItem>();
    fColumns->SetColumnVisible(3, false);
    const QImage lWithSymbol = test::Painted(fList);
    lRow->VectorSymbols.clear();
    EXPECT_EQ(test::Painted(fList), lWithSymbol);
}

TEST_F(Table, PaintsOnlyTheRowsInView)
{
    struct tCountingRow : tCustomListBoxItem {
        using tCustomListBoxItem::tCustomListBoxItem;
        void Paint(QPainter&) const override { ++*Count; }
        // Paint is const, so the count is kept outside the row. The pointer must be set before the
        // row is first painted.
        int* Count = nullptr;
    };
    int lPainted = 0;
    for (int lRow = 0; lRow < 5000; ++lRow)
        AddRow<tCountingRow>()->Count = &lPainted;
    fList.SetItemIndex(2500);
    test::Settle();

    // Forgets what was painted while the list filled and scrolled.
    lPainted = 0;
    test::Painted(fList);
    EXPECT_EQ(lPainted, 8);
}

TEST_F(Table, GivesTheHelpOverlayTheHintsOfItsTitles)
{
    (new tListBoxItem(fList))->SetIndex(0);
    fColumns->GetItem(2).HelpTopicStrID = text::ControlBarHint;
    tShowHelpList lHelp;
    lHelp.AddTopics(&fList);
    ASSERT_EQ(lHelp.Items.size(), 1u);
    // The plain item at index 0 pushes the header down, and the centre moves with it; x is 28 into
    // column 2, which starts at 200.
    EXPECT_EQ(lHelp.Items[0].CircleCenter, QPointF(228, 46));
}

TEST_F(Table, OffersPlayOnTheSelectedRowAndStopOnThePlayingOne)
{
    tCustomPlayListBoxItem* lPlaying = nullptr;
    std::vector<tCustomPlayListBoxItem*> lRows;
    for (int lIndex = 0; lIndex < 3; ++lIndex) {
        auto* lRow = lRows.emplace_back(AddRow<tCustomPlayListBoxItem>());
        // lRow is captured by value because it ends with each pass of the loop, before the
        // callback runs.
        lRow->OnPlayClick = [&, lRow] { lPlaying = lRow; };
        lRow->OnStopClick = [&] { lPlaying = nullptr; };
    }
    fList.OnMouseMove = [&](QPoint aPoint) { tCustomPlayListBoxItem::ListBoxMouseMove(fList, aPoint); };
    fList.OnChange = [&] { tCustomPlayListBoxItem::ListBoxChange(fList, lPlaying); };
    const auto lHover = [&](int aRow) { test::MovePointer(*fList.viewport(), lRows[aRow]->Bounds().center()); };
    const auto lStates = [&] {
        return std::vector{lRows[0]->PlayButtonState(), lRows[1]->PlayButtonState(), lRows[2]->PlayButtonState()};
    };

    lHover(0);
    lRows[0]->PlayButton()->Click();
    lHover(1);
    lHover(2);
    // Row 0 plays and keeps its stop button without the pointer; row 1 lost its button when the
    // pointer went on to row 2.
    EXPECT_THAT(lStates(), ElementsAre(pbsStopSquare, pbsHidden, pbsPlayTriangle));
    tCustomPlayListBoxItem::PlayingStop(fList, lRows[2]);
    EXPECT_THAT(lStates(), ElementsAre(pbsHidden, pbsHidden, pbsPlayTriangle));

    lRows[2]->PlayButton()->Click();
    EXPECT_EQ(lPlaying, lRows[2]);
    lRows[2]->PlayButton()->Click();
    EXPECT_EQ(lPlaying, nullptr);
}

TEST_F(Table, ColoursItsBarsByTheScore)
{
    // The neighbouring scores 49 and 50, and 89 and 90, catch a shifted limit between colours.
    const std::pair<int, QRgb> cCases[] = {{0, 0xFFD9D9D9},  {49, 0xFFFF0000}, {50, 0xFFFFA500},
                                           {89, 0xFF8EC400}, {90, 0xFF32BD20}, {100, 0xFF00FF00}};
    for (const auto& [lScore, lColor] : cCases) {
        auto* lRow = AddRow<tCustomExpandListBoxItem>(lScore);
        lRow->SetIsExpanded(lScore == 50);
        lRow->SetIsMarked(lScore == 90);
        // x 215 is near the start of the bar in column 2, so even a score of 49 reaches it; at 0
        // the empty bar shows.
        EXPECT_EQ(test::Painted(fList).pixel(215, lRow->Bounds().center().y()), lColor) << lScore;
    }
    AddRow<tCustomPlayListBoxItem>(-1)->SetPlayButtonState(pbsPlayTriangle);
    AddRow<tCustomListBoxItem>();
    fColumns->SetSortingColumnID(2);
    fList.resize(520, 230);
    fList.SetItemIndex(2);
    test::Settle();
    test::SavePicture(fList, "controls/table", 1.5);
}

} // namespace
} // namespace velkora
