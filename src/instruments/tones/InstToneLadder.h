#pragma once

#include "instruments/tones/InstTextBase.h"

#include <bitset>

namespace velkora {

/// A ladder of the key's tones, with a coloured pill at the height of each note of the question. A single note is
/// shown large, on a narrow ladder in the middle.
class tInstToneLadder : public tInstTextBase {
public:
    explicit tInstToneLadder(QWidget* aParent = nullptr);

    int MinimumHeight() const override;

protected:
    void CalculateLayout(const tVoiceStaff& aVoice) override;
    void PaintNotes(QPainter& aPainter, const tVoiceStaff& aVoice) const override;

private:
    using tPitchClasses = std::bitset<12>;

    void CalculateRange(const tVoiceStaff& aVoice);
    void CalculateRails();
    void CalculateFontSize();
    void CollectTones(const tVoiceStaff& aVoice);
    void CalculateTextRects(const tVoiceStaff& aVoice, QSizeF aGreatestText);

    double LineY(int aTone) const { return fBottomLineY - (aTone - fToneLowestLine) * fLayout.SemiToneDeltaY; }
    /// What the tone counts as: its pitch class, or with movable names its distance from the root.
    int ToneClass(int aTone) const;
    bool IsDiatonic(int aTone, const tKey& aKey) const;
    QString RungLabel(int aTone, const tKey& aKey) const;
    int GetNeighbourAccidental(int aTone, int aDirection, const tKey& aKey) const;

    void DrawLadder(QPainter& aPainter, const tKey& aKey) const;
    void DrawRung(QPainter& aPainter, int aTone, const tKey& aKey, double aLabelGap) const;
    void DrawGlow(QPainter& aPainter, const QRectF& aPill) const;
    void DrawTone(QPainter& aPainter, const tInstTextNoteInfo& aInfo, tNoteEvaluation aEvaluation) const;

    int fToneLowestLine = 0;
    int fToneHighestLine = 0;
    int fNotationRoot = 0;
    bool fIsAbsolute = false;
    /// From rail to rail.
    QRectF fLadder;
    double fBottomLineY = 0;
    tTextFont fLegendFont{.Weight = QFont::Bold};
    tPitchClasses fTonesUsed;
    tPitchClasses fSharpTonesUsed;
    tPitchClasses fFlatTonesUsed;
};

} // namespace velkora
