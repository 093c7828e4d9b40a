/*
 * Times a table of five columns in two ways: filling it with rows, and drawing it into an image
 * while it scrolls. Both benchmarks start the controls first and share Fill, which empties the
 * list and builds the header and the rows anew.
 */
#include "controls/Startup.h"
#include "controls/lists/ListBox.h"
#include "controls/tables/ColumnHeader.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace velkora {
namespace {

constexpr QSize cListSize(972, 640);

void Fill(tListBox& aList, int aRowCount)
{
    const auto lColumns = std::make_shared<tListBoxColumns>(std::vector{320, 160, 160, 120, 120}, 0, true, 28);
    aList.Clear();
    new tColumnHeaderListBoxItem(aList, lColumns);
    for (int lRow = 0; lRow < aRowCount; ++lRow) {
        auto* lItem = new tCustomListBoxItem(aList, lColumns);
        for (int lColumn = 0; lColumn < 4; ++lColumn)
            lItem->TextFields.push_back({.Column = lColumn, .Text = QString("Lesson %1").arg(lRow)});
        // The value runs from 0 to 100 and starts over: row 100 gets 100 and row 101 gets 0.
        lItem->ProcentBars.push_back({.Column = 4, .Value = lRow % 101, .Margins = {4, 8, -4, -8}});
    }
    tColumnHeaderListBoxItem::UpdateListBoxMaxWidth(aList);
    aList.UpdateLayout();
}

/// A refill, as after a click on a title: the old rows are destroyed too.
void FillTable(benchmark::State& aState)
{
    StartControls();
    tListBox lList;
    lList.resize(cListSize);
    for (auto _ : aState) {
        Fill(lList, static_cast<int>(aState.range(0)));
        // No event loop runs here, so objects waiting for a deferred deletion would pile up from
        // one iteration to the next. This deletes them, within the measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(FillTable)->Name("controls/table")->Arg(10000)->Unit(benchmark::kMillisecond);

/// One frame of scrolling through the middle of the table.
void PaintTable(benchmark::State& aState)
{
    StartControls();
    tListBox lList;
    lList.resize(cListSize);
    Fill(lList, static_cast<int>(aState.range(0)));
    QImage lFrame(cListSize, QImage::Format_ARGB32_Premultiplied);
    QScrollBar& lBar = *lList.verticalScrollBar();
    for (int lStep = 0; [[maybe_unused]] auto lIteration : aState) {
        // Alternates between two neighbouring positions, so that the table moves before each
        // drawing: a maximum of 1000 gives 500, 501, 500 and so on.
        lBar.setValue(lBar.maximum() / 2 + lStep++ % 2);
        lList.render(&lFrame);
    }
}
BENCHMARK(PaintTable)->Name("controls/table-paint")->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velkora
