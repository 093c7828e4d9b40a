#pragma once

#include "controls/base/CtrlBase.h"
#include "controls/theme/Colors.h"
#include "foundation/time/Timer.h"

namespace velkora {

/// Every list of four runs normal, down, disabled, hover.
struct tSwitchColors {
    tPerSkinState<QRgb> On{color::cSelection, 0xFFA9A9A9, 0xFF444444, 0xFF7200E4};
    tPerSkinState<QRgb> Off{0, 0xFFA9A9A9, 0xFF444444, 0xFF7200E4};
    tPerSkinState<QRgb> Edge{0xFFDCDCDC, color::cSelection, 0xFF444444, 0xFFFFFFFF};
    /// Of the knob.
    QRgb Focus = color::cAccent;
};

/// An on/off switch whose knob slides to the right for on.
class tCtrlSwitch : public tCtrlBase {
public:
    explicit tCtrlSwitch(QWidget* aParent = nullptr);

    /// Setting neither slides nor raises an event.
    bool IsChecked() const { return fIsChecked; }
    void SetIsChecked(bool aValue) { Change(fIsChecked, aValue); }

    const tSwitchColors& Colors() const { return fColors; }
    void SetColors(const tSwitchColors& aColors);
    /// Draws the track's fill and its edge in every state. Otherwise it is filled when on or pressed, else outlined.
    void SetDrawNewApproach(bool aValue) { Change(fDrawNewApproach, aValue); }

    /// How far the knob has travelled to the right, in percent.
    int KnobPosition() const { return fAnimationState.value_or(fIsChecked ? 100 : 0); }

    /// Toggles as the user does.
    void Click() override;
    QSize sizeHint() const override { return {50, 22}; }

    /// After the user has toggled it.
    tNotifyEvent OnSwitch;

protected:
    void InternalPaint(QPainter& aPainter) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void Slide();
    QRgb KnobColor() const;

    tSwitchColors fColors;
    bool fIsChecked = false;
    bool fDrawNewApproach = false;
    std::optional<int> fAnimationState;
    tTimer fTimer;
};

} // namespace velkora
