#pragma once

#include "controls/base/CtrlDoubleBuffer.h"
#include "foundation/core/Events.h"
#include "foundation/platform/System.h"
#include "foundation/types/Basic.h"
#include "music/instruments/InstrumentTypes.h"

#include <QImage>

#include <optional>

namespace velkora {

class tCtrlSkinBtn5State;

using tClapNotifyEvent = std::function<void(tAnswerInputMethod aInputType)>;

/// The pad on which rhythms are tapped, with the mouse, the space bar or the down arrow. Each key ends the other's tap,
/// so alternating them taps fast. The events are raised inside the input event itself, because their time is scored.
class tCtrlClap : public tCtrlDoubleBuffer {
public:
    /// At twice the logical resolution.
    struct tPictures {
        QImage ClapDown;
        QImage ClapUp;
        /// The five-part strip of the sound toggle.
        QImage ClapIsAudible;

        /// The application's own.
        static tPictures FromAssets();
    };

    explicit tCtrlClap(QWidget* aParent = nullptr);

    void SetPictures(const tPictures& aPictures);

    /// Shows the pad pressed or released. The pad's own input does not: the owner calls this for each recorded tap.
    void Clap(bool aDown) { Change(fClapIsDown, aDown); }
    bool ClapIsDown() const { return fClapIsDown; }

    /// End a tap by that key, if one is in progress.
    void SpaceKeyUp() { EndKeyTap(Qt::Key_Space); }
    void ArrowKeyUp() { EndKeyTap(Qt::Key_Down); }

    /// The sound toggle. The setter raises `OnClapIsAudibleChanged` too.
    bool ClapIsAudible() const;
    void SetClapIsAudible(bool aValue);

    /// These two choose the pad's height.
    tScreenSizeAdaption ScreenSizeAdaption() const { return fScreenSizeAdaption; }
    void SetScreenSizeAdaption(tScreenSizeAdaption aValue);
    bool ReduceSize() const { return fReduceSize; }
    void SetReduceSize(bool aValue);

    int SafeBottomMargin() const { return fSafeBottomMargin; }
    void SetSafeBottomMargin(int aMargin) { Change(fSafeBottomMargin, aMargin); }

    tClapNotifyEvent OnClapDown;
    /// Also raised when the pad is hidden, disabled or loses the focus during a tap.
    tClapNotifyEvent OnClapUp;
    tBooleanNotifyEvent OnClapIsAudibleChanged;
    tTabAction OnTabAction;

protected:
    void InternalPaint(QPainter& aPainter) override;
    bool TakesTabKey() const override { return OnTabAction != nullptr; }
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void BeginKeyTap(int aKey);
    void EndKeyTap(int aKey);
    void EndMouseTap();
    void EndAllTaps();
    void UpdateHeight();
    QRectF PictureRect() const;

    tPictures fPictures;
    tCtrlSkinBtn5State* fButtonClapIsAudible;
    /// The key whose tap is in progress.
    std::optional<int> fTapKey;
    bool fMouseIsDown = false;
    bool fClapIsDown = false;
    tScreenSizeAdaption fScreenSizeAdaption = tScreenSizeAdaption::ssaNormal;
    bool fReduceSize = false;
    int fSafeBottomMargin = 0;
};

} // namespace velkora
