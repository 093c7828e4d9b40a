/*
 * Adds to the framed button a second relation, drawn as a line around the first frame, and a mark
 * for the first tone. Both frames follow the same blinking, and setting the first relation clears
 * the second, so a caller must set the second one last.
 */
#include "instruments/buttons/SolfegeButton.h"

#include "glyphs/Painting.h"
#include "instruments/artwork/ImagesTone.h"

#include <QPainterPath>

#include <utility>

namespace velkora {
namespace {

// Centred one pixel outside the frame, the line ends two pixels beyond it, within the overhang
// that `RepaintFrame` includes.
constexpr int cSecondRelationThickness = 2;

constexpr int cMarkMargin = 2;
constexpr int cMarkIndent = 4;
constexpr int cMaxMarkSize = 26;
/// From this width on the mark stands beside the caption; on narrower keys it shrinks into the corner.
constexpr int cWideKey = 120;
constexpr int cNarrowKey = 70;

} // namespace

void tSolfegeButton::SetQuestionRelation(tQuestionRelation aValue)
{
    tCtrlSkinBtnFramed::SetQuestionRelation(aValue);
    // Runs even when the first relation is unchanged, so each refresh starts without a second one.
    SetQuestionRelationTwo(tQuestionRelation::qrNotSelected);
}

void tSolfegeButton::SetQuestionRelationTwo(tQuestionRelation aValue)
{
    if (std::exchange(fQuestionRelationTwo, aValue) != aValue)
        RepaintFrame();
}

void tSolfegeButton::PaintFrame(QPainter& aPainter) const
{
    tCtrlSkinBtnFramed::PaintFrame(aPainter);
    if (FrameIsVisible() && fQuestionRelationTwo != tQuestionRelation::qrNotSelected)
        aPainter.strokePath(FrameOutline(FrameThickness() + 1),
                            FlatPen(QColor::fromRgba(FrameColor(fQuestionRelationTwo)), cSecondRelationThickness));
}

void tSolfegeButton::InternalPaint(QPainter& aPainter)
{
    // The button is painted first, so the mark lies on top.
    tCtrlSkinBtnFramed::InternalPaint(aPainter);
    if (fIsFirstTone)
        tImagesTone::DrawFirstTone(aPainter, FirstToneRect());
}

tRect tSolfegeButton::FirstToneRect() const
{
    // A height of 45 gives the limit of 26, and a height of 24 gives 20.
    const int lSize = std::min(height() - 2 * cMarkMargin, cMaxMarkSize);
    if (width() >= cWideKey)
        return tRect::FromSize(cMarkMargin + cMarkIndent, (height() - lSize) / 2, lSize, lSize);

    // A long caption or a narrow key takes 12 off the size instead of 6: 26 becomes 14 rather than
    // 20.
    const bool lIsCrowded = Text().size() > 2 || width() < cNarrowKey;
    const int lCornerSize = lSize - (lIsCrowded ? 12 : 6);
    return tRect::FromSize(cMarkIndent, cMarkIndent, lCornerSize, lCornerSize);
}

} // namespace velkora
