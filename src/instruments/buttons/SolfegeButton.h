#pragma once

#include "foundation/core/Geometry.h"
#include "instruments/buttons/SkinBtnFramed.h"

namespace velkora {

/// A key of the solfege keyboard.
class tSolfegeButton : public tCtrlSkinBtnFramed {
public:
    using tCtrlSkinBtnFramed::tCtrlSkinBtnFramed;

    /// The key bears the mark of the tone that the question gives.
    bool IsFirstTone() const { return fIsFirstTone; }
    void SetIsFirstTone(bool aValue) { Change(fIsFirstTone, aValue); }

    /// Also clears the second relation.
    void SetQuestionRelation(tQuestionRelation aValue) override;
    /// For a tone that occurs twice: a line around the frame.
    tQuestionRelation QuestionRelationTwo() const { return fQuestionRelationTwo; }
    void SetQuestionRelationTwo(tQuestionRelation aValue);

    void PaintFrame(QPainter& aPainter) const override;

protected:
    void InternalPaint(QPainter& aPainter) override;

private:
    tRect FirstToneRect() const;

    bool fIsFirstTone = false;
    tQuestionRelation fQuestionRelationTwo = tQuestionRelation::qrNotSelected;
};

} // namespace velkora
