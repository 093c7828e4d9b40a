/*
 * Sets the tone names out in rows like words in a text, each row with its own band for the pitch
 * curve. The font size comes from the room per note, the texts are measured with it, and the names
 * are then placed from left to right with a new row where one would not fit. PaintNotes relies on
 * the rectangles this leaves in fLayout.
 */
#include "instruments/tones/InstToneNames.h"

#include "controls/base/ScreenScale.h"
#include "controls/painting/Drawing.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"

namespace velkora {
namespace {

// In logical units
constexpr double cSemitoneHeight = 10;
constexpr double cMinFontSize = 16;
constexpr double cMaxFontSize = 60;
constexpr double cReferenceLineThickness = 2.5;

constexpr QRgb cReferenceLineColor = 0xFF888888;

} // namespace

tInstToneNames::tInstToneNames(QWidget* aParent)
    : tInstTextBase(tInstrumentType::instToneNames, "tInstToneNames.PaintOffscreen", aParent)
{
    // Set once here, since a redraw empties only the notes and rows of the layout.
    fLayout.UsesNoteSpacing = true;
}

void tInstToneNames::CalculateLayout(const tVoiceStaff& /*aVoice*/)
{
    // A semitone has a fixed height here, whatever the range of the voice: 20 pixels at a scale
    // factor of 2.
    fLayout.SemiToneDeltaY = cSemitoneHeight * gScreenScale.ScaleFactor();
    fLayout.PitchCurveThickness = (IsSmallScreen() ? 0.8 : 0.4) * fLayout.SemiToneDeltaY;
    CalculateFontSize();
    CalculateTextRects(MeasureTexts());
}

void tInstToneNames::CalculateFontSize()
{
    const double lScale = gScreenScale.ScaleFactor();
    // An area of 800 by 200 with 20 notes leaves 8000 per note; half its root is about 45. The
    // small size's 0.8 applies after the limits, so it can go below the minimum.
    const double lAreaPerNote = TextArea().width() * TextArea().height() / CountOf(fLayout.Notes);
    fToneFont.Size =
        Clamp(0.5 * std::sqrt(lAreaPerNote), cMinFontSize * lScale, cMaxFontSize * lScale) * (IsSmallSize() ? 0.8 : 1);
}

void tInstToneNames::CalculateTextRects(QSizeF aGreatestText)
{
    const QRectF lArea = TextArea();
    const double lStep = aGreatestText.width() + fToneFont.TextWidth("x");
    // The row's left edge is the centre of its first name, half the greatest width inside the
    // area, so that name does not stick out.
    QRectF lRow(QPointF(lArea.left() + aGreatestText.width() / 2, lArea.top()),
                QPointF(lArea.right(), lArea.top() + aGreatestText.height() - CurveMargin()));
    double lCenter = lRow.left();
    for (tInstTextNoteInfo& lInfo : fLayout.Notes) {
        // The second test keeps a name that is too wide even for a fresh row from leaving an empty
        // row before it.
        if (lCenter + lInfo.TextSize.width() > lRow.right() && lCenter > lRow.left()) {
            fLayout.RowRects.push_back(lRow);
            lRow.translate(0, aGreatestText.height());
            lCenter = lRow.left();
        }
        lInfo.Rect = {lCenter - lInfo.TextSize.width() / 2, lRow.top(), lInfo.TextSize.width(), aGreatestText.height()};
        // The current row is stored only once it is full, so the count of finished rows is already
        // its index.
        lInfo.Row = CountOf(fLayout.RowRects);
        lCenter += lStep;
    }
    // The last row is still open after the loop. It is stretched to the foot of the bitmap to give
    // the curve the remaining room.
    lRow.setBottom(fOffscreenBitmap.height() - CurveMargin());
    fLayout.RowRects.push_back(lRow);
}

void tInstToneNames::PaintNotes(QPainter& aPainter, const tVoiceStaff& /*aVoice*/) const
{
    const double lOverhang = 0.1 * fToneFont.Size;
    aPainter.setPen(FlatPen(QColor(cReferenceLineColor), cReferenceLineThickness * gScreenScale.ScaleFactor()));
    for (const tInstTextNoteInfo& lInfo : fLayout.Notes) {
        const double lY = lInfo.Rect.center().y();
        // The line marks the height of the right pitch, so it is drawn only with a curve, and
        // before the name so that the text stays on top.
        if (HasPitchCurve())
            aPainter.drawLine(QLineF(lInfo.Rect.left() - lOverhang, lY, lInfo.Rect.right() + lOverhang, lY));
        DrawText(aPainter, lInfo.Rect, lInfo.Text, fToneFont, lInfo.Color);
    }
}

} // namespace velkora
