/*
 * Paints the middle of the control bar and tells the help where its parts are. The rectangles are
 * worked out afresh from the current positions of buttons 1 and 2, so they follow ArrangeButtons
 * without any stored state. Painting and help share SilentSymbolRect, and the texts and the thumb
 * share InfoTextRect, which keeps each pair in agreement.
 */
#include "controls/exercise/ControlButtons.h"

#include "controls/TextIds.h"
#include "controls/exercise/ControlBarMetrics.h"
#include "controls/painting/Shapes.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Strings.h"

// What the control bar shows between its buttons.

namespace velkora {
namespace {

using enum tCtrlBtnImageKind;

constexpr int cStarCount = 5;
constexpr int cTextGap = 5;
constexpr int cThumbGap = 10;
constexpr QSizeF cSilentSymbolInset(7, 8);
constexpr int cBarHintLift = 10;

tTextFont BoldFont(double aSize)
{
    return {aSize, QFont::Bold};
}

// The scale turns the picture's pixels into logical units: 90 pixels at 0.5 become 45, drawn from
// 22.5 left of the centre. The top is not centred.
void DrawCentered(QPainter& aPainter, const QImage& aPicture, double aScale, double aCenterX, double aTop)
{
    const QSizeF lSize = QSizeF(aPicture.size()) * aScale;
    DrawPicture(aPainter, {QPointF(aCenterX - lSize.width() / 2, aTop), lSize}, aPicture);
}

} // namespace

// Full height, between the two pairs of buttons. In the normal bar, 800 wide, button 1 ends at 218
// and button 2 starts at 582, which leaves 223 to 577.
QRectF tCtrlBtnHost::InfoArea() const
{
    return {QPointF(GetButton(1).x() + GetButton(1).width() + cTextGap, 0),
            QPointF(GetButton(2).x() - cTextGap, height())};
}

QRectF tCtrlBtnHost::InfoTextRect() const
{
    // A second line pushes the first one into the upper half, 0 to 56 in a bar 112 high; alone it
    // is centred in the full height.
    return InfoArea().adjusted(0, 0, 0, ShownSubText().isEmpty() ? 0 : -height() / 2.0);
}

QRectF tCtrlBtnHost::SilentSymbolRect() const
{
    QRectF lRect(QPointF(), LogicalSize(fPictures.SilentMode));
    lRect.moveBottomRight({GetButton(2).x() - cSilentSymbolInset.width(), height() - cSilentSymbolInset.height()});
    return lRect;
}

tHelpTopicDataArray tCtrlBtnHost::GetHelpTopics() const
{
    tHelpTopicDataArray lTopics(1);
    lTopics[0].SetData(text::ControlBarHint, 0, -cBarHintLift, rpsCenter);
    const auto lAdd = [&](int aTextID, const QRectF& aTarget) {
        // rpsTopRight goes with an x counted from the right edge, so it is negative for targets
        // inside the bar: a centre at 732.5 in a width of 800 gives -67.5 before rounding.
        const QPointF lCenter = aTarget.center();
        lTopics.emplace_back().SetData(aTextID, Round(lCenter.x() - width()), Round(lCenter.y()), rpsTopRight);
    };
    if (fShowSilentModeSymbol)
        lAdd(text::SilentModeHint, SilentSymbolRect());
    // Goes by the settings, not by the picture on show, so the hint stays while the last button
    // shows Stop.
    if (fButtonSettings && fButtonSettings->ButtonSettings.back().ImageIndex == cbiEvaluate)
        lAdd(text::EvaluateButtonHint, fButtonList.back()->geometry());
    return lTopics;
}

void tCtrlBtnHost::InternalPaint(QPainter& aPainter)
{
    Guarded("tCtrlBtnHost.Paint", [&] {
        PaintBackground(aPainter);
        PaintStars(aPainter);
        if (fShowSilentModeSymbol)
            DrawPicture(aPainter, SilentSymbolRect(), fPictures.SilentMode);
        PaintTexts(aPainter);
        PaintThumb(aPainter);
    });
}

void tCtrlBtnHost::PaintBackground(QPainter& aPainter) const
{
    // Cut in pixels of the picture, before it is fitted to the bar.
    const int lCrop = ControlBarMetrics(fScreenSizeAdaption).BackgroundCrop;
    DrawPicture(aPainter, TargetRect(), fPictures.BackGround,
                fPictures.BackGround.rect().adjusted(0, lCrop, 0, -lCrop));
}

void tCtrlBtnHost::PaintStars(QPainter& aPainter) const
{
    const tControlBarMetrics& lMetrics = ControlBarMetrics(fScreenSizeAdaption);
    const double lMiddle = TargetRect().center().x();
    // The perfect rating replaces the row of stars by one picture. A rating such as -1 passes both
    // tests and draws nothing.
    if (fStarRating == cPerfectRating)
        DrawCentered(aPainter, fPictures.ImageList[cbiStarPerfect], lMetrics.PerfectStarScale, lMiddle,
                     lMetrics.PerfectStarTop);
    else if (InRange(fStarRating, 0, cStarCount))
        for (int lStar = 0; lStar < cStarCount; ++lStar)
            DrawCentered(aPainter, fPictures.ImageList[lStar < fStarRating ? cbiStarOn : cbiStarOff],
                         lMetrics.StarScale, lMiddle + lMetrics.StarSpacing * (lStar - cStarCount / 2),
                         lMetrics.StarTop);
}

void tCtrlBtnHost::PaintTexts(QPainter& aPainter) const
{
    const tControlBarMetrics& lMetrics = ControlBarMetrics(fScreenSizeAdaption);
    DrawText(aPainter, InfoTextRect(), fInfoText, BoldFont(lMetrics.InfoFontSize), color::cText, Qt::AlignCenter,
             tTextWrap::Words);

    // At the normal size both fonts are 14, so the choice matters only in the smaller bars, 9
    // against 10 and 7 against 9.
    const double lSubSize = CountLines(ShownSubText()) > 2 ? lMetrics.LongSubFontSize : lMetrics.SubFontSize;
    // The area starts a little above the middle, at 56 - 15 = 41 in the normal bar, so the second
    // line moves closer to the first.
    DrawText(aPainter, InfoArea().adjusted(0, height() / 2.0 - lMetrics.SubLineLift, 0, 0), ShownSubText(),
             BoldFont(lSubSize), color::cText, Qt::AlignCenter, tTextWrap::Words);
}

void tCtrlBtnHost::PaintThumb(QPainter& aPainter) const
{
    if (fThumbsUpDown == 0)
        return;
    const tControlBarMetrics& lMetrics = ControlBarMetrics(fScreenSizeAdaption);
    const QImage& lThumb = fPictures.ImageList[fThumbsUpDown > 0 ? cbiThumbsUp : cbiThumbsDown];
    if (fInfoText.isEmpty())
        return DrawCentered(aPainter, lThumb, lMetrics.ThumbScale, TargetRect().center().x(), lMetrics.ThumbTopAlone);

    // Rectangle, font, alignment and wrapping must match those in PaintTexts, or the thumb would
    // stand beside a place where the text is not. With the text starting at 300 and a thumb 40
    // wide, the centre is 300 - 10 - 20 = 270.
    const QRectF lText =
        MeasureText(InfoTextRect(), fInfoText, BoldFont(lMetrics.InfoFontSize), Qt::AlignCenter, tTextWrap::Words);
    DrawCentered(aPainter, lThumb, lMetrics.ThumbScale,
                 lText.left() - cThumbGap - lThumb.width() * lMetrics.ThumbScale / 2, lMetrics.ThumbTopBesideText);
}

} // namespace velkora
