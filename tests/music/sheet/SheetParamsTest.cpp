/*
 * Lays out a small score and checks the resulting rectangles, hit tests and margins. The fixture
 * adds staves, sets the first bar's left edge and the bars, and only then calls
 * CalculateBarsAndRows, which turns them into rows. A test that changes widths, options or the
 * line height calls it again before looking at positions. A tRect holds left, top, right and
 * bottom, whereas the QRectF values hold x, y, width and height.
 */
#include "music/sheet/SheetParams.h"

#include "foundation/core/Exception.h"
#include "music/labels/Label.h"
#include "music/notes/Note.h"
#include "support/Reports.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;

/// A grand staff with three bars, of which two fit a row.
class Sheet : public testing::Test {
protected:
    // Less the right margin of 8, bars may reach 260: the first two end at 150 and 250, while a
    // third would end at 350.
    static constexpr int cWidth = 268;

    Sheet()
    {
        fSheet.Staves().AddGrandStaff();
        fSheet.FirstBarLeft = 50;
        fSheet.SetBarCount(3, 100);
        fSheet.CalculateBarsAndRows(cWidth);
    }

    std::pair<int, int> StaveAndRow(int aX, int aY, bool aIncludeMarkings) const
    {
        std::pair<int, int> lFound;
        fSheet.GetStaveAndRow(aX, aY, lFound.first, lFound.second, aIncludeMarkings);
        return lFound;
    }

    tSheetParams fSheet;
};

TEST_F(Sheet, FlowsBarsIntoRowsAndPlacesTheStaves)
{
    // A row is 30 + 41 + 18 + 18 + 41 + 26 + 1 = 175 high, so the second starts at 16 + 175 = 191.
    // Its right edge is that of its last bar, 150.
    EXPECT_THAT(fSheet.SystemRowRects(), ElementsAre(tRect{16, 16, 250, 191}, tRect{16, 191, 150, 366}));
    EXPECT_THAT(fSheet.Staves()[1].RowRects, ElementsAre(tRect{16, 123, 250, 164}, tRect{16, 298, 150, 339}));
    EXPECT_EQ(fSheet.ScoreRect(), (tRect{0, 0, cWidth, 374}));
    EXPECT_EQ(fSheet.Staves().GetGrandRowRect(1, 0), (tRect{16, 16, 250, 190}));

    const tStaffBars& lBars = fSheet.Bars();
    EXPECT_EQ(lBars[2].BarRect, (tRect{50, 191, 150, 366}));
    EXPECT_EQ(lBars[2].StaveLinesTop, 221);
    EXPECT_EQ(lBars.GetLastBarInRow(0), 1);
    EXPECT_EQ(lBars.GetFirstBarInRow(1), 2);
    EXPECT_EQ(lBars.GetLastBarInRow(2), -1);
}

TEST_F(Sheet, BreaksRowsOnlyBetweenBarsAndWhenAllowed)
{
    fSheet.Bars()[0].SetBarWidth(500);
    fSheet.CalculateBarsAndRows(cWidth);
    // A bar wider than the row is neither split nor shrunk: it runs from 50 to 550 and the next
    // bar opens a new row.
    EXPECT_EQ(fSheet.Bars()[0].BarRect, (tRect{50, 16, 550, 191}));
    EXPECT_EQ(fSheet.Bars().GetFirstBarInRow(1), 1);

    fSheet.SetOption(tSheetParamsOption::soHorizontalNotation, true);
    fSheet.CalculateBarsAndRows(2000);
    // The bars end at 750, but the single row reaches the full width less the margin, 2000 - 8.
    EXPECT_THAT(fSheet.SystemRowRects(), ElementsAre(tRect{16, 16, 1992, 191}));
}

TEST_F(Sheet, RescalesWithTheLineHeight)
{
    // Sides given as -1 keep their default. The scaled bottom margin counts hundredths of the line
    // height, so 100 becomes 20. The default top would double from 16 to 32, which is below the
    // minimum of 40, so 40 wins.
    fSheet.SetMinimumSystemMargins({-1, 40, -1, -1});
    fSheet.SetSystemMarginsScaled({-1, -1, -1, 100});
    fSheet.SetLineHeight(20);
    fSheet.CalculateBarsAndRows(cWidth);
    EXPECT_EQ(fSheet.SystemMargins(), (tRect{32, 40, 16, 20}));
    EXPECT_EQ(fSheet.BarMarginLeft(), 39);
    // The parts double with the line height except for the single units: a stave is 4 * 20 + 1 =
    // 81 high, and one more unit closes the row.
    EXPECT_EQ(fSheet.RowHeight(), 60 + 81 + 36 + 36 + 81 + 52 + 1);
}

TEST_F(Sheet, FindsWhatLiesUnderAPoint)
{
    EXPECT_EQ(StaveAndRow(100, 300, false), std::pair(1, 1));
    // The second row ends at x = 150, so 200 misses it although the first row is wider.
    EXPECT_EQ(StaveAndRow(200, 300, false), std::pair(-1, -1));
    EXPECT_EQ(StaveAndRow(5, 60, false), std::pair(-1, -1));
    EXPECT_EQ(StaveAndRow(5, 60, true), std::pair(0, 0));
    // The edge shared by two bars belongs to the right one.
    EXPECT_EQ(fSheet.Bars().GetBarAtPoint(150, 60), 1);
    EXPECT_EQ(fSheet.Bars().GetBarAtPoint(20, 60), -1);

    const tNotePtr lNote = tNote::Create();
    lNote->SetBarNum(2);
    // The note names only its bar; bar 2 lies in the second row, so the rectangle is that row's
    // part of stave 0.
    EXPECT_EQ(fSheet.GetStaveRectOfNote(*lNote, "Caller"), (tRect{16, 221, 150, 262}));
    lNote->SetDestStave(2);
    test::ExpectReport("Caller>GetStaveRectOfNote: DestStave=2");
    EXPECT_EQ(fSheet.GetStaveRectOfNote(*lNote, "Caller"), tRect());
}

TEST_F(Sheet, UnderlinesThePlayingBarOrTheOneToCome)
{
    EXPECT_EQ(fSheet.GetBarPlayingRect(1, false), QRectF(150, 188, 100, 3));
    // Bar 3 does not exist yet, so its place is taken to be right after bar 2, in the same row and
    // with the same width.
    EXPECT_EQ(fSheet.GetBarPlayingRect(3, true), QRectF(150, 363, 100, 3));
    EXPECT_EQ(fSheet.GetBarPlayingRect(3, false), QRectF());
}

TEST_F(Sheet, WithoutBarsHasAPlaceholderThatFollowsTheWidth)
{
    fSheet.SetBarCount(0);
    test::ExpectReport("out of range BarNum:0 Count:0");
    EXPECT_THROW(fSheet.Bars()[0], tException);

    fSheet.CalculateBarsAndRows(cWidth);
    // The second pass must fit the placeholder anew to 508 - 8 = 500 instead of keeping the bar
    // left by the first pass.
    fSheet.CalculateBarsAndRows(508);
    EXPECT_EQ(fSheet.RowCount(), 1);
    EXPECT_EQ(fSheet.Bars()[0].BarRect, (tRect{50, 16, 500, 191}));
    // Only the first 50 units of the placeholder count as a hit, 50 to 99, although its rectangle
    // goes on to 500.
    EXPECT_EQ(fSheet.Bars().GetBarAtPoint(99, 60), 0);
    EXPECT_EQ(fSheet.Bars().GetBarAtPoint(100, 60), -1);
    EXPECT_EQ(fSheet.GetBarPlayingRect(0, true), QRectF(50, 188, 50, 3));
}

TEST_F(Sheet, ACopyIsLaidOutAlikeAndOwnsItsLabels)
{
    fSheet.SetStaveLabel(1, "Answer", tLabelStyle::lsCorrect);
    // There is no stave 2, so this label must vanish without a report.
    fSheet.SetStaveLabel(2, "Nowhere", tLabelStyle::lsNone);
    fSheet.SetPageLabel("Title");
    tSheetParams lCopy;
    // The target is filled first so that Assign has to replace old content, not just add to
    // nothing.
    lCopy.MakeTestSetup();
    lCopy.Assign(fSheet);
    // An empty caption removes the label. The copy must still have its own, which a shared label
    // would not survive.
    fSheet.SetStaveLabel(1, "", tLabelStyle::lsNone);

    EXPECT_EQ(fSheet.Staves()[1].StaveLabel(), nullptr);
    EXPECT_EQ(lCopy.Staves()[1].StaveLabel()->Caption(), "Answer");
    EXPECT_EQ(lCopy.PageLabel()->Caption(), "Title");
    EXPECT_EQ(lCopy.Staves()[1].RowRects, fSheet.Staves()[1].RowRects);
    // A stave added to the copy gets a rectangle for each of the two rows at once, so the row
    // count was copied too.
    EXPECT_EQ(lCopy.Staves()[lCopy.Staves().AddStave(tClefType::ctC)].RowRects.size(), 2U);
}

} // namespace
} // namespace velkora
