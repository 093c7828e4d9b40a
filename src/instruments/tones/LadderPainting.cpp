/*
 * Paints the tone ladder from a finished layout, back to front: rungs and rails, then the glow of
 * highlighted notes, then a coloured pill for each note with its name and evaluation mark. The
 * painting methods only read the shared layout, the ladder's rectangle and the tables of used
 * tones. One test for diatonic tones decides which rungs appear and how they are drawn and
 * labelled. Many lengths and line widths are multiples of the height of a semitone, so they scale
 * with the layout.
 */
#include "controls/painting/Drawing.h"
#include "glyphs/symbols/VectorSymbols.h"
#include "instruments/artwork/Labels.h"
#include "instruments/tones/InstToneLadder.h"
#include "music/keys/Key.h"
#include "score/voice/VoiceStaff.h"

#include <QPainterPath>

namespace velkora {
namespace {

using enum tVectorSymbolID;

constexpr QRgb cWhite = 0xFFFFFFFF;
constexpr QRgb cLadderColor = 0xFFC0C0C0;
constexpr QRgb cChromaticRungColor = 0xFF606060;

/// By the semitones above the root.
constexpr std::array<QRgb, cSemitonesPerOctave> cToneColors = {0xFFFE0000, 0xFFFC7600, 0xFFFCA500, 0xFFF0B601,
                                                               0xFFF0D601, 0xFFA9C412, 0xFFABE859, 0xFF04AED1,
                                                               0xFF047CD1, 0xFF1F5BC0, 0xFF541FC0, 0xFFE84DBF};

// Indexed by the evaluation, so the order has to follow `tNoteEvaluation`. Its last entry, for
// `neNotEvaluated`, is `vsNone`.
constexpr tEnumArray<tNoteEvaluation::neNotEvaluated, tVectorSymbolID> cEvaluationMarks = {
    vsArrowRight, vsArrowLeft, vsArrowUpYellow, vsArrowDownYellow, vsArrowUpWrong, vsArrowDownWrong,
    vsWrong,      vsCorrect,   vsNone};
/// The size of the names at which the marks have their own.
constexpr double cMarkFontSize = 16;

} // namespace

// All glows come before the first tone, since a glow reaches beyond its pill and would otherwise
// cover a neighbour painted earlier. Notes and voice share their indices, so the layout must hold
// an entry for each note of this voice.
void tInstToneLadder::PaintNotes(QPainter& aPainter, const tVoiceStaff& aVoice) const
{
    DrawLadder(aPainter, *aVoice.Key());
    for (const tInstTextNoteInfo& lInfo : fLayout.Notes)
        if (lInfo.IsHighlighted)
            DrawGlow(aPainter, lInfo.Rect);
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex)
        DrawTone(aPainter, fLayout.Notes[lIndex], aVoice[lIndex].Evaluation());
}

bool tInstToneLadder::IsDiatonic(int aTone, const tKey& aKey) const
{
    // Without `fIsAbsolute` the key plays no part: the tone class itself is tested as if it were a
    // MIDI tone.
    return fIsAbsolute ? aKey.IsDiatonicInKey(aTone) : tDiatonic::IsDiatonicMidiTone(ToneClass(aTone));
}

QString tInstToneLadder::RungLabel(int aTone, const tKey& aKey) const
{
    // A tone marked in both tables is spelled with a sharp, because this test comes first.
    if (fSharpTonesUsed[ToneClass(aTone)])
        return GetToneText(aTone, cSharp, aKey);
    if (fFlatTonesUsed[ToneClass(aTone)])
        return GetToneText(aTone, cFlat, aKey);
    return GetToneText(aTone, IsDiatonic(aTone, aKey) ? aKey.FixedAccidentalAtTone(aTone) : cNoAccidental, aKey);
}

/// Spells a chromatic tone as its lower neighbour raised (-1), or as its upper one lowered (1).
int tInstToneLadder::GetNeighbourAccidental(int aTone, int aDirection, const tKey& aKey) const
{
    return aDirection + (fIsAbsolute ? aKey.FixedAccidentalAtTone(aTone + aDirection) : 0);
}

void tInstToneLadder::DrawLadder(QPainter& aPainter, const tKey& aKey) const
{
    // `front()` needs a note in the layout, but is reached only in one-tone mode. If that note is
    // chromatic, every semitone gets a rung; if it is diatonic, only the diatonic tones do.
    // Outside this mode a chromatic rung appears when its tone class is in use.
    const bool lAllChromatic = OneToneMode() && !tDiatonic::IsDiatonicMidiTone(fLayout.Notes.front().RelativeTone);
    // Only diatonic labels stand inside the ladder, so only they are measured. Sharing the widest
    // one gives all rungs the same gap.
    double lWidestLabel = 0;
    for (int lTone = fToneLowestLine; lTone <= fToneHighestLine; ++lTone)
        if (IsDiatonic(lTone, aKey))
            lWidestLabel = std::max(lWidestLabel, fLegendFont.TextWidth(RungLabel(lTone, aKey)));

    for (int lTone = fToneLowestLine; lTone <= fToneHighestLine; ++lTone)
        if (IsDiatonic(lTone, aKey) || lAllChromatic || (!OneToneMode() && fTonesUsed[ToneClass(lTone)]))
            DrawRung(aPainter, lTone, aKey, lWidestLabel + fToneFont.Size);

    // The rails come last and so cover the ends of the rungs that meet them.
    aPainter.setPen(FlatPen(QColor(cLadderColor), 0.25 * fLayout.SemiToneDeltaY));
    aPainter.drawLine(fLadder.topLeft(), fLadder.bottomLeft());
    aPainter.drawLine(fLadder.topRight(), fLadder.bottomRight());
}

/// `aLabelGap` is left open for the name in the middle of the narrow ladder.
void tInstToneLadder::DrawRung(QPainter& aPainter, int aTone, const tKey& aKey, double aLabelGap) const
{
    const double lSemitone = fLayout.SemiToneDeltaY;
    const double lY = LineY(aTone);
    const bool lIsDiatonic = IsDiatonic(aTone, aKey);
    // White marks the root in each octave. This is also the label's colour, so a chromatic rung
    // has a dark line but a label in the ladder's normal colour.
    const QRgb lColor = lIsDiatonic && PitchClass(aTone - fNotationRoot) == 0 ? cWhite : cLadderColor;
    QPen lPen = FlatPen(QColor(lIsDiatonic ? lColor : cChromaticRungColor), (lIsDiatonic ? 0.1 : 0.07) * lSemitone);
    lPen.setStyle(lIsDiatonic || OneToneMode() ? Qt::SolidLine : Qt::DotLine);
    aPainter.setPen(lPen);

    const auto lLine = [&](double aFrom, double aTo) { aPainter.drawLine(QLineF(aFrom, lY, aTo, lY)); };
    const auto lLabel = [&](double aCenter, const QString& aText) {
        DrawText(aPainter, QRectF(aCenter - lSemitone, lY - lSemitone, 2 * lSemitone, 2 * lSemitone), aText,
                 fLegendFont, lColor);
    };
    if (!OneToneMode()) {
        lLine(fLadder.left(), fLadder.right());
        lLabel(fLadder.left() - 1.5 * fLegendFont.Size, RungLabel(aTone, aKey));
    } else if (lIsDiatonic) {
        // With a ladder from 100 to 200 and a gap of 40, the two halves run from 100 to 130 and
        // from 170 to 200.
        lLine(fLadder.left(), fLadder.center().x() - aLabelGap / 2);
        lLine(fLadder.center().x() + aLabelGap / 2, fLadder.right());
        lLabel(fLadder.center().x(), RungLabel(aTone, aKey));
    } else {
        for (const int lSide : {-1, 1}) {
            // The stubs point outwards. With the left rail at 100 and a semitone of 20, the line
            // runs from 100 to 80 and the label's box from 80 to 40, so the two just meet.
            const double lRail = lSide < 0 ? fLadder.left() : fLadder.right();
            lLine(lRail, lRail + lSide * lSemitone);
            lLabel(lRail + lSide * 2 * lSemitone, GetToneText(aTone, GetNeighbourAccidental(aTone, lSide, aKey), aKey));
        }
    }
}

void tInstToneLadder::DrawGlow(QPainter& aPainter, const QRectF& aPill) const
{
    QRadialGradient lGlow(0.5, 0.5, 0.5);
    // In this mode the coordinates are fractions of the filled shape, so a radius of 0.5 reaches
    // its edges whatever its proportions.
    lGlow.setCoordinateMode(QGradient::ObjectMode);
    lGlow.setStops({{0, Qt::white}, {1, QColor(255, 255, 255, 0)}});
    // Half the pill's height is added on each side: 60 by 20 becomes 80 by 40.
    const QRectF lRect = aPill + (QMarginsF() + aPill.height() / 2);
    FillRoundedRect(aPainter, lRect, lRect.height() / 2, lGlow);
}

void tInstToneLadder::DrawTone(QPainter& aPainter, const tInstTextNoteInfo& aInfo, tNoteEvaluation aEvaluation) const
{
    const double lSemitone = fLayout.SemiToneDeltaY;
    const QPainterPath lPill = RoundedRect(aInfo.Rect, aInfo.Rect.height() / 2, aInfo.Rect.height() / 2);
    // `RelativeTone` has to lie within the octave, from 0 to 11, as it indexes the colours
    // directly.
    aPainter.fillPath(lPill, QColor(cToneColors[aInfo.RelativeTone]));
    // The outline stays at least one pixel wide, which matters for semitones lower than 20 pixels.
    if (aInfo.IsHighlighted)
        aPainter.strokePath(lPill, FlatPen(Qt::white, std::max(1.0, 0.05 * lSemitone)));
    DrawShadowedText(aPainter, aInfo.Rect, aInfo.Text, fToneFont, cWhite, 0x90000000);
    tVectorSymbols::Draw(aPainter, aInfo.Rect.center().x(), aInfo.Rect.bottom() + lSemitone,
                         fToneFont.Size / cMarkFontSize, cEvaluationMarks[aEvaluation]);
}

} // namespace velkora
