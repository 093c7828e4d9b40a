/*
 * Keeps one state for each question and paints the states as a row of equal cells. `SetFixedCount`
 * lays the row out from both counts and clears it, so the supplemental count has to be set before
 * it. `SetCurrentQuestion` then moves the index, and `SetQuestionResult` writes to the cell at
 * that index, so a question must be made current before its result arrives. The length of the
 * state vector is the total count, which painting reads to find the cell width.
 */
#include "controls/exercise/QuestionProgress.h"

#include "controls/painting/Shapes.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"

namespace velkora {
namespace {

using enum tCtrlQuestionProgress::tQuestionProgressState;

constexpr int cHeight = 10;
constexpr int cSmallHeight = 7;
constexpr QMargins cMargins(8, 1, 8, 2);
constexpr double cCellGap = 2;
// Must stay within the margins above and below and within the gap between cells. 1.5 of a gap of 2
// leaves the neighbours uncovered.
constexpr QMarginsF cCurrentFrame(1.5, 1, 1.5, 1);
/// How many cells the strip has from the current one on, after it has grown.
constexpr int cGrowth = 5;

constexpr std::array cStatesByResult{qpsWrong, qpsAlmostCorrect, qpsCorrect, qpsAnswered};

constexpr QRgb cBackground = 0xFF1A1B23;
constexpr QRgb cCurrentColor = 0xFF5D7ABA;
constexpr QRgb cFixedColor = 0xFFC6C6D0;
constexpr QRgb cSupplementalColor = 0xFF999989;
constexpr QRgb cSpareColor = 0xFF444444;

} // namespace

tCtrlQuestionProgress::tCtrlQuestionProgress(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
{
    setContentsMargins(cMargins);
    resize(width(), cHeight);
}

void tCtrlQuestionProgress::SetSupplementalCount(int aCount)
{
    Change(fCertainSupplementalQuestions, std::max(aCount, 0));
}

void tCtrlQuestionProgress::SetFixedCount(int aCount)
{
    Check(aCount > 0, "_WARNINTERNAL_tCtrlQuestionProgress.SetFixedCount: aCount:%d", aCount);
    fQuestionCount = std::max(aCount, 0);
    // Resizing keeps the states of the cells that remain, so the reset has to follow. 10 fixed and
    // 3 supplemental questions give 13 cells.
    fQuestionState.resize(fQuestionCount + fCertainSupplementalQuestions);
    ResetProgress();
}

// Clears the states but keeps the cells, also those that `SetCurrentQuestion` has added.
void tCtrlQuestionProgress::ResetProgress()
{
    std::ranges::fill(fQuestionState, qpsNotAnswered);
    fCurrentQuestion = -1;
    FullRepaint();
}

void tCtrlQuestionProgress::SetCurrentQuestion(int aIndex)
{
    // With 10 cells, index 10 makes 15, and the new ones count as fixed. The total is an int, so
    // -1 compares as smaller and adds nothing.
    if (aIndex >= TotalQuestionCount()) {
        Check(fQuestionCount == TotalQuestionCount(),
              "_WARNINTERNAL_tCtrlQuestionProgress.SetCurrentQuestion: fQuestionCount:%d fTotalQuestionCount:%d",
              fQuestionCount, TotalQuestionCount());
        fQuestionCount = aIndex + cGrowth;
        fQuestionState.resize(fQuestionCount, qpsNotAnswered);
    }
    fCurrentQuestion = aIndex;
    FullRepaint();
}

void tCtrlQuestionProgress::SetQuestionResult(int aResult)
{
    if (IsValidIndex(fQuestionState, fCurrentQuestion))
        Change(fQuestionState[fCurrentQuestion],
               IsValidIndex(cStatesByResult, aResult) ? cStatesByResult[aResult] : qpsWrong);
}

void tCtrlQuestionProgress::SetIsSmallSize(bool aValue)
{
    if (aValue)
        resize(width(), cSmallHeight);
}

// A result decides the colour first, even for the current question; only an unanswered cell is
// coloured by its place. With 10 fixed and 3 supplemental questions, cells 10 to 12 are
// supplemental. If the supplemental count then drops to 1, cells 11 and 12 become spare until the
// next `SetFixedCount`.
QRgb tCtrlQuestionProgress::CellColor(int aIndex) const
{
    switch (fQuestionState[aIndex]) {
    case qpsAnswered: return 0xFF3333EE;
    case qpsCorrect: return 0xFF69B547;
    case qpsAlmostCorrect: return 0xFFE0E033;
    case qpsWrong: return 0xFFFF4F55;
    case qpsNotAnswered: break;
    }
    if (aIndex == fCurrentQuestion)
        return cCurrentColor;
    if (aIndex < fQuestionCount)
        return cFixedColor;
    return aIndex < fQuestionCount + fCertainSupplementalQuestions ? cSupplementalColor : cSpareColor;
}

void tCtrlQuestionProgress::InternalPaint(QPainter& aPainter)
{
    Guarded("tCtrlQuestionProgress.Paint", [&] {
        aPainter.fillRect(rect(), QColor(cBackground));
        QRectF lCell = contentsRect();
        // There is one gap fewer than cells, so one gap is added before dividing. A width of 100
        // with 5 cells gives 102 / 5 - 2 = 18.4 each. The lower limit of 1 avoids dividing by zero
        // when there are no cells.
        lCell.setWidth((lCell.width() + cCellGap) / std::max(TotalQuestionCount(), 1) - cCellGap);
        for (int lIndex = 0; lIndex < TotalQuestionCount(); ++lIndex) {
            // The frame is a larger filled shape, so it has to be painted before the cell that
            // covers its middle.
            if (lIndex == fCurrentQuestion)
                FillRoundedRect(aPainter, lCell.marginsAdded(cCurrentFrame), 2, color::cText);
            // A question still to come is an empty cell, so that a strip before the first question looks unlit.
            if (fQuestionState[lIndex] == qpsNotAnswered && lIndex != fCurrentQuestion)
                DrawRoundedBorder(aPainter, lCell.marginsRemoved(QMarginsF(0.5, 0.5, 0.5, 0.5)), 1, CellColor(lIndex));
            else
                FillRoundedRect(aPainter, lCell, 1, CellColor(lIndex));
            lCell.translate(lCell.width() + cCellGap, 0);
        }
    });
}

} // namespace velkora
