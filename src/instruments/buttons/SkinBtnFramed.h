#pragma once

#include "controls/buttons/SkinBtn.h"
#include "foundation/time/Timer.h"
#include "foundation/types/Basic.h"
#include "score/choice/KeyboardShortCut.h"

namespace velkora {

/// An answer button. A coloured frame behind it shows how it relates to the question; the frame lies outside the
/// button, so the parent paints it with `PaintFrame`.
class tCtrlSkinBtnFramed : public tCtrlSkinBtnInternal {
public:
    static constexpr int cDefaultFrameThickness = 3;

    tCtrlSkinBtnFramed(QWidget* aParent, const tSBTextSettings* aTextSettings);

    int FrameThickness() const { return fFrameThickness; }
    void SetFrameThickness(int aValue);

    tQuestionRelation QuestionRelation() const { return fQuestionRelation; }
    /// A change ends the blinking.
    virtual void SetQuestionRelation(tQuestionRelation aValue);

    /// Switches the frame off and on twice, in one second.
    void Blink();
    bool FrameIsVisible() const;
    /// In the parent's coordinates.
    virtual void PaintFrame(QPainter& aPainter) const;

    /// The key that presses the button, if it is set.
    tKeyboardShortCut KeyboardShortcut;

protected:
    static QRgb FrameColor(tQuestionRelation aRelation);
    QPainterPath FrameOutline(int aThickness) const;
    void RepaintFrame();

private:
    void BlinkTimerOnTimer();

    int fFrameThickness = cDefaultFrameThickness;
    tQuestionRelation fQuestionRelation = tQuestionRelation::qrNotSelected;
    int fBlinkTicksLeft = 0;
    tTimer fBlinkTimer;
};

} // namespace velkora
