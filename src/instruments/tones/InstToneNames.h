#pragma once

#include "instruments/tones/InstTextBase.h"

namespace velkora {

/// Writes the names of the question's tones in rows, like text, each in the colour of its evaluation.
class tInstToneNames : public tInstTextBase {
public:
    explicit tInstToneNames(QWidget* aParent = nullptr);

protected:
    void CalculateLayout(const tVoiceStaff& aVoice) override;
    void PaintNotes(QPainter& aPainter, const tVoiceStaff& aVoice) const override;

private:
    void CalculateFontSize();
    void CalculateTextRects(QSizeF aGreatestText);
};

} // namespace velkora
