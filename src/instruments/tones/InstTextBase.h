#pragma once

#include "glyphs/TextFont.h"
#include "instruments/base/InstOffscreenBase.h"
#include "instruments/tones/PitchCurve.h"

namespace velkora {

class tVoiceItemPitchList;
class tVoiceStaff;

/// The base of the instruments that show the question by the names of its tones, with the sung pitch over them. They
/// take no input. Lengths are in the bitmap's pixels.
class tInstTextBase : public tInstOffscreenBase {
public:
    bool ShowPitchCurve() const { return fShowPitchCurve; }
    void SetShowPitchCurve(bool aValue);
    /// The voice had a single note when it was last drawn.
    bool OneToneMode() const { return fLayout.Notes.size() < 2; }
    /// As it was last drawn.
    const tToneLayout& Layout() const { return fLayout; }

    /// Lays out and draws everything again at the next paint.
    void Refresh();
    /// These two do not repaint.
    void Clear();
    void ClearHighlighted() { fHighlightedBar = -1; }

    int MinimumHeight() const override { return IsSmallSize() ? 100 : 200; }
    void ProcessManagerEvent(tInstEvent aEvent, const tInstMsgData& aData) override;

protected:
    /// `aPaintName` names the drawing in the report of a failure.
    tInstTextBase(tInstrumentType aInstrumentType, const char* aPaintName, QWidget* aParent);

    /// Chooses the font, calls `MeasureTexts` and places the notes. The voice has notes and a key.
    virtual void CalculateLayout(const tVoiceStaff& aVoice) = 0;
    virtual void PaintNotes(QPainter& aPainter, const tVoiceStaff& aVoice) const = 0;

    static QString GetToneText(int aTone, int aAccidental, const tKey& aKey);
    /// Answers the greatest width and height.
    QSizeF MeasureTexts();
    /// The bitmap without its margins.
    QRectF TextArea() const;
    /// From the bitmap's edges to the lowest and the highest that the pitch curve may go.
    static double CurveMargin();
    bool HasPitchCurve() const;

    void Resized() override;
    void PaintOffscreen(const tRect& aRect) override;

    tToneLayout fLayout;
    tTextFont fToneFont{.Weight = QFont::Bold};

private:
    std::shared_ptr<tVoiceStaff> GetQuestionVoice() const;
    const tVoiceItemPitchList* GetPitchList() const;
    void PaintToCanvas(QPainter& aPainter);
    void BuildNoteInfos(const tVoiceStaff& aVoice);
    void DrawLivePitches(const tListOfPitch* aPitches);
    void DrawPitchCurve(QPainter& aPainter, const tListOfPitch& aPitches);

    const char* const fPaintName;
    tPitchCurve fCurve;
    int fHighlightedBar = -1;
    bool fShowPitchCurve = false;
    bool fDoRecalculate = true;
};

} // namespace velkora
