/*
 * Paints a button in layers: background, icon, caption, focus mark. The background is the skin if
 * there is one, else a picture strip, else a plain colour. GetButtonImageOffset tells which part
 * of the strip belongs to a state, and a subclass can override it for another layout. Drawing and
 * measuring the caption share one box and one alignment, so that a subclass can place things
 * beside the text.
 */
#include "controls/buttons/SkinBtn.h"

#include "foundation/core/Guarded.h"

namespace velkora {
namespace {

using enum tSkinState;

/// Loud on purpose: it shows a button that was given neither a skin nor a strip.
constexpr QRgb cFallbackColor = 0xFF00BFFF;
constexpr QRgb cFocusMarkColor = 0x90FFFFFF;

// Of a stretched strip, in its pixels.
constexpr int cCapWidth = 20;
// Two caps and the middle make a part 20 + 8 + 20 = 48 pixels wide.
constexpr int cMiddleWidth = 8;

tCorners RoundedCorners(tButtonPosInGroup aPosition)
{
    using enum tButtonPosInGroup;
    switch (aPosition) {
    case pigAlone: return cAllCorners;
    case pigLeft: return cLeftCorners;
    case pigRight: return cRightCorners;
    case pigTop: return cTopCorners;
    case pigBottom: return cBottomCorners;
    // Inner buttons stay square so that they meet their neighbours flush.
    case pigMiddleHoriz:
    case pigMiddleVert: break;
    }
    return cNoCorners;
}

} // namespace

void tCtrlSkinBtnBase::InternalPaint(QPainter& aPainter)
{
    // A checked button borrows the pressed look only while its state is normal; any other state is
    // passed on as it is.
    const tSkinState lState = fChecked && CurrentState() == bsNormal ? bsDown : CurrentState();
    // aStep tells Guarded which stage was reached, so each stage sets it before it starts.
    Guarded("tCtrlSkinBtnBase.InternalPaint", [&](int& aStep) {
        if (fSkinBtnHost) {
            aStep = 1;
            fSkinBtnHost->Draw(aPainter, TargetRect(), lState, RoundedCorners(fButtonPosInGroup));
        } else if (!fButtonImage.isNull()) {
            aStep = 2;
            PaintStrip(aPainter, lState);
        } else {
            aStep = 3;
            aPainter.fillRect(TargetRect(), QColor::fromRgba(cFallbackColor));
        }
        aStep = 5;
        PaintIcon(aPainter);
        aStep = 6;
        PaintCaption(aPainter, lState);
        aStep = 7;
        // A selected button shows the mark too; only while it is pressed does the mark give way.
        if (ShowsFocusMark() && CurrentState() != bsDown)
            DrawDashedRect(aPainter, TargetRect().marginsRemoved(fFocusRectIndent), cFocusMarkColor, 1);
    });
}

void tCtrlSkinBtnBase::PaintStrip(QPainter& aPainter, tSkinState aState) const
{
    const tImagePart lPart = GetButtonImageOffset(aState);
    const double lScale = fImageScaling * cPictureScale;
    const QRectF lTarget = TargetRect();
    if (!fStretchButtonImage) {
        const QRectF lSource(lPart.Offset, 0, lPart.Width, fButtonImage.height());
        DrawPicture(aPainter, {lTarget.topLeft(), lSource.size() * lScale}, fButtonImage, lSource);
        return;
    }

    // The caps keep their width and the middle takes the rest: at scale 0.5 a button 100 wide gets
    // 10, 80 and 10.
    const double lCap = cCapWidth * lScale;
    const auto lDrawPiece = [&](int aSourceLeft, int aSourceWidth, double aLeft, double aWidth) {
        DrawPicture(aPainter, QRectF(lTarget.left() + aLeft, lTarget.top(), aWidth, lTarget.height()), fButtonImage,
                    QRectF(lPart.Offset + aSourceLeft, 0, aSourceWidth, fButtonImage.height()));
    };
    lDrawPiece(0, cCapWidth, 0, lCap);
    lDrawPiece(cCapWidth, cMiddleWidth, lCap, lTarget.width() - 2 * lCap);
    lDrawPiece(cCapWidth + cMiddleWidth, cCapWidth, lTarget.width() - lCap, lCap);
}

void tCtrlSkinBtnBase::PaintIcon(QPainter& aPainter) const
{
    QRectF lTarget(QPointF(), LogicalSize(fIconImage) * fIconImageScaling);
    lTarget.moveCenter(TargetRect().center() + fIconImageOffset);
    DrawPicture(aPainter, lTarget, fIconImage);
}

void tCtrlSkinBtnBase::PaintCaption(QPainter& aPainter, tSkinState aState) const
{
    const tSBTextSettings* lSettings = TextSettings();
    // Without a main text the additional one is not drawn either. CaptionBox needs the settings,
    // so this test comes first.
    if (fText.isEmpty() || !lSettings)
        return;

    DrawText(aPainter, CaptionBox(), fText, lSettings->Font(), lSettings->GetStateColor(aState),
             GetTextHorizAlign() | lSettings->VertAlign, tTextWrap::Words);
    if (!fTextAdditional.isEmpty())
        DrawText(aPainter, CaptionBox().translated(0, fTextAddY), fTextAdditional, lSettings->Font(),
                 lSettings->GetStateColor(bsNormal), GetTextHorizAlign() | Qt::AlignTop, tTextWrap::Words);
}

QRectF tCtrlSkinBtnBase::CaptionBox() const
{
    return TargetRect().marginsRemoved(TextSettings()->TextRectIndent);
}

QRectF tCtrlSkinBtnBase::CaptionRect() const
{
    // Must match the arguments in PaintCaption, or the rectangle would no longer surround the
    // drawn text.
    return MeasureText(CaptionBox(), fText, TextSettings()->Font(), GetTextHorizAlign() | TextSettings()->VertAlign,
                       tTextWrap::Words);
}

Qt::Alignment tCtrlSkinBtnBase::GetTextHorizAlign() const
{
    return TextSettings() ? TextSettings()->HorizAlign : Qt::AlignHCenter;
}

tCtrlSkinBtnBase::tImagePart tCtrlSkinBtnBase::GetButtonImageOffset(tSkinState aState) const
{
    constexpr tPerSkinState<int> cParts{0, 1, 3, 2};
    // A strip 192 wide has parts of 48; the third state takes the last part, at 144.
    const int lWidth = Image().width() / 4;
    return {cParts[aState] * lWidth, lWidth};
}

tCtrlSkinBtnBase::tImagePart tCtrlSkinBtn5State::GetButtonImageOffset(tSkinState aState) const
{
    // Only the fourth state depends on the check mark: in a strip 240 wide its part starts at 96
    // when checked, else at 144.
    const tPerSkinState<int> lParts{0, 1, 4, Checked() ? 2 : 3};
    const int lWidth = Image().width() / 5;
    return {lParts[aState] * lWidth, lWidth};
}

} // namespace velkora
