#pragma once

#include "controls/base/CtrlDoubleBuffer.h"
#include "foundation/time/Timer.h"

#include <QImage>

namespace velkora {

/// A microphone that glows with the input level or, in clap input, flashes at each clap and fades.
/// It takes the height of its pictures.
class tCtrlMicrophone : public tCtrlDoubleBuffer {
public:
    /// At twice the logical resolution. The unlit picture is drawn over the lit one.
    struct tPictures {
        QImage Active;
        QImage Passive;
        QImage ActiveSmall;
        QImage PassiveSmall;
        /// Stretched over the control.
        QImage Background;
        QImage Headphones;

        /// The application's own, which have no headphones.
        static tPictures FromAssets();
    };

    explicit tCtrlMicrophone(QWidget* aParent = nullptr);

    const tPictures& Pictures() const { return fPictures; }
    void SetPictures(const tPictures& aPictures);

    /// The level in decibels, of which -50 to 1 are shown. Ignored in clap input.
    void DoPeakValueChanged(int aPeakValueDB);
    /// Only for clap input.
    void DoClapDetected();
    void DoSoundOnChanged(bool aSoundIsOn) { Change(fSoundIsOn, aSoundIsOn); }
    /// The glow: 0 is dark, and 1 or more is fully lit.
    double PeakValue() const { return fPeakValue; }

    bool ClapInputMode() const { return fClapInputMode; }
    void SetClapInputMode(bool aValue) { fClapInputMode = aValue; }
    /// Dims the microphone and puts a padlock on it.
    bool MicrophoneLocked() const { return fMicrophoneLocked; }
    void SetMicrophoneLocked(bool aLocked) { Change(fMicrophoneLocked, aLocked); }

    bool IsSmallSize() const { return fIsSmallSize; }
    void SetIsSmallSize(bool aValue);
    /// Kept free below the small picture; at most 15.
    int SafeBottomMargin() const { return fSafeBottomMargin; }
    void SetSafeBottomMargin(int aMargin);

protected:
    void InternalPaint(QPainter& aPainter) override;

private:
    void UpdateHeight();
    void ShowLevel(double aLevel);
    void FadeOneStep();
    void PaintHeadphones(QPainter& aPainter) const;
    void PaintRing(QPainter& aPainter, int aFloor, bool aIsHalved) const;

    tPictures fPictures;
    double fPeakValue = 0;
    QRectF fLastDestRect;
    tTimer fSlowFadeoutTimer;
    int fFadeStepsLeft = 0;
    int fSafeBottomMargin = 0;
    bool fSoundIsOn = false;
    bool fClapInputMode = false;
    bool fIsSmallSize = false;
    bool fMicrophoneLocked = false;
};

} // namespace velkora
