/*
 * Turns keyboard and mouse input on a pad into pairs of tap events and paints the pad. Key and
 * mouse taps are tracked apart, the key in `fTapKey` and the mouse in `fMouseIsDown`, and each is
 * cleared before its `OnClapUp` is raised. Losing the focus, being hidden or a change of the
 * enabled state ends whatever is in progress. The screen size and the reduced flag select the
 * pad's height, from which the picture's size and place follow at each paint.
 */
#include "controls/clap/Clap.h"

#include "controls/TextIds.h"
#include "controls/base/Keys.h"
#include "controls/buttons/SkinBtn.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"

#include <utility>

namespace velkora {
namespace {

using enum tAnswerInputMethod;

struct tPadLayout {
    int Height;
    int ReducedHeight;
    int PictureTop;
    /// The height that is not available to the picture.
    int Reserved;
};
/// By `tScreenSizeAdaption`.
constexpr tPadLayout cLayouts[] = {{245, 145, 10, 40}, {132, 113, 5, 26}, {114, 98, 5, 26}};

constexpr QSize cToggleSize(95, 80);
constexpr int cToggleTop = 10;
constexpr int cToggleFromRight = 68;

constexpr QRgb cFocusMarkColor = 0xFF808080;
constexpr QRgb cCaptionColor = 0xFFFFFFFF;
constexpr double cCaptionSize = 11;

const tPadLayout& PadLayout(tScreenSizeAdaption aScreenSize)
{
    return cLayouts[static_cast<std::size_t>(aScreenSize)];
}

bool IsTapKey(const QKeyEvent& aEvent)
{
    return aEvent.key() == Qt::Key_Space || aEvent.key() == Qt::Key_Down;
}

} // namespace

// Needs `gAssetContainer` to be set up before the call.
tCtrlClap::tPictures tCtrlClap::tPictures::FromAssets()
{
    return {.ClapDown = gAssetContainer->GetBitmap("AID_CtrlClap_ClapDown"),
            .ClapUp = gAssetContainer->GetBitmap("AID_CtrlClap_ClapUp"),
            .ClapIsAudible = gAssetContainer->GetBitmap("AID_CtrlClap_ClapIsAudible")};
}

tCtrlClap::tCtrlClap(QWidget* aParent)
    : tCtrlDoubleBuffer(aParent)
    , fButtonClapIsAudible(new tCtrlSkinBtn5State(this))
{
    setFocusPolicy(Qt::StrongFocus);
    fButtonClapIsAudible->resize(cToggleSize);
    // The click goes through the setter, so it raises the same event as a change made by code.
    fButtonClapIsAudible->OnClick = [this] { SetClapIsAudible(!ClapIsAudible()); };
    UpdateHeight();
}

void tCtrlClap::SetPictures(const tPictures& aPictures)
{
    fPictures = aPictures;
    fButtonClapIsAudible->SetImage(aPictures.ClapIsAudible);
    FullRepaint();
}

bool tCtrlClap::ClapIsAudible() const
{
    return fButtonClapIsAudible->Checked();
}

void tCtrlClap::SetClapIsAudible(bool aValue)
{
    if (aValue == ClapIsAudible())
        return;
    fButtonClapIsAudible->SetChecked(aValue);
    Fire(OnClapIsAudibleChanged, aValue);
}

void tCtrlClap::SetScreenSizeAdaption(tScreenSizeAdaption aValue)
{
    Change(fScreenSizeAdaption, aValue);
    UpdateHeight();
}

void tCtrlClap::SetReduceSize(bool aValue)
{
    fReduceSize = aValue;
    UpdateHeight();
}

void tCtrlClap::UpdateHeight()
{
    const tPadLayout& lLayout = PadLayout(fScreenSizeAdaption);
    resize(width(), fReduceSize ? lLayout.ReducedHeight : lLayout.Height);
}

void tCtrlClap::resizeEvent(QResizeEvent*)
{
    fButtonClapIsAudible->move(width() - cToggleFromRight, cToggleTop);
}

void tCtrlClap::keyPressEvent(QKeyEvent* aEvent)
{
    // Auto-repeat of a held tap key is swallowed: it starts no new tap and does not travel on to
    // the parent. Without an `OnClapDown` handler a tap key is ignored like other keys.
    if (IsTapKey(*aEvent) && OnClapDown) {
        if (!aEvent->isAutoRepeat())
            BeginKeyTap(aEvent->key());
    } else if (IsTabKey(*aEvent) && OnTabAction) {
        Fire(OnTabAction, tVisibleElement::ewClap, !IsBackwardTab(*aEvent), -1);
    } else {
        aEvent->ignore();
    }
}

void tCtrlClap::keyReleaseEvent(QKeyEvent* aEvent)
{
    if (!IsTapKey(*aEvent))
        aEvent->ignore();
    else if (!aEvent->isAutoRepeat())
        EndKeyTap(aEvent->key());
}

void tCtrlClap::BeginKeyTap(int aKey)
{
    if (fTapKey == aKey)
        return;
    // With Space held, pressing Down raises the up event for Space and then the down event for
    // Down. The later release of Space finds another key in `fTapKey` and does nothing.
    if (fTapKey)
        EndKeyTap(*fTapKey);
    fTapKey = aKey;
    Fire(OnClapDown, aipKeyboard);
}

void tCtrlClap::EndKeyTap(int aKey)
{
    if (fTapKey != aKey)
        return;
    // Before the event, so that a handler which hides the pad does not cause a second up event.
    fTapKey.reset();
    Fire(OnClapUp, aipKeyboard);
}

void tCtrlClap::mousePressEvent(QMouseEvent*)
{
    // Any button taps. If the right one goes down while the left is held, the left's tap ends
    // first; the next release ends the right's tap, and the last one does nothing.
    EndMouseTap();
    fMouseIsDown = true;
    Fire(OnClapDown, aipMouse);
}

void tCtrlClap::mouseReleaseEvent(QMouseEvent*)
{
    EndMouseTap();
}

void tCtrlClap::EndMouseTap()
{
    if (std::exchange(fMouseIsDown, false))
        Fire(OnClapUp, aipMouse);
}

void tCtrlClap::EndAllTaps()
{
    SpaceKeyUp();
    ArrowKeyUp();
    EndMouseTap();
}

void tCtrlClap::focusOutEvent(QFocusEvent* aEvent)
{
    tCtrlDoubleBuffer::focusOutEvent(aEvent);
    // The key's release would now go to another widget, and the tap would stay in progress.
    EndAllTaps();
}

void tCtrlClap::hideEvent(QHideEvent*)
{
    EndAllTaps();
}

void tCtrlClap::changeEvent(QEvent* aEvent)
{
    tCtrlDoubleBuffer::changeEvent(aEvent);
    if (aEvent->type() == QEvent::EnabledChange)
        EndAllTaps();
}

QRectF tCtrlClap::PictureRect() const
{
    const tPadLayout& lLayout = PadLayout(fScreenSizeAdaption);
    const int lUsableHeight = height() - lLayout.Reserved;
    QSizeF lSize = LogicalSize(fPictures.ClapDown);
    // Tried in turn, each only if the picture is still too tall. A picture 180 high stays whole in
    // 205 units (245 - 40), is halved to 90 in 105 (145 - 40), and in 88 (114 - 26) shrinks to 90
    // and then to 63.
    for (const double lShrink : {0.5, 0.7})
        if (lSize.height() > lUsableHeight)
            lSize *= lShrink;
    // On whole units, or the picture would blur.
    const QPointF lCorner((width() - lSize.width()) / 2, lLayout.PictureTop + (lUsableHeight - lSize.height()) / 2);
    return {lCorner.toPoint(), lSize};
}

void tCtrlClap::InternalPaint(QPainter& aPainter)
{
    Guarded("tCtrlClap.Paint", [&] {
        DrawPicture(aPainter, PictureRect(), fClapIsDown ? fPictures.ClapDown : fPictures.ClapUp);
        if (ShowsFocusMark())
            DrawDashedRect(aPainter, PictureRect(), cFocusMarkColor, 2);
        DrawText(aPainter, TargetRect().adjusted(0, 0, 0, fSafeBottomMargin > 0 ? -15 : -10),
                 Text(text::ClapPadCaption), {cCaptionSize}, cCaptionColor, Qt::AlignHCenter | Qt::AlignBottom);
    });
}

} // namespace velkora
