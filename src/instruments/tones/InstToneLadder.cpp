/*
 * Works out where the ladder, its rungs and the notes' pills stand for the voice being drawn.
 * CalculateLayout runs the steps in a chain: the tone range fixes the height of a semitone, that
 * limits the fonts, and the measured texts then size the pills. Each step leaves its result in the
 * members or in fLayout for the next, so their order can't be changed. A single note takes its own
 * branch in several steps, which makes it large and the ladder narrow.
 */
#include "instruments/tones/InstToneLadder.h"

#include "controls/base/ScreenScale.h"
#include "foundation/core/Lists.h"
#include "music/keys/Key.h"
#include "music/keys/TonesNaming.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {
namespace {

constexpr tEnumArray<tScreenSizeAdaption::ssaVerySmall, int> cMinimumHeights = {150, 120, 100};

/// The part of the rails' length that the rungs take.
constexpr double cRungsPart = 0.85;
/// Rungs that would be closer than this take room from the margins.
constexpr double cCrampedSemitone = 25;
constexpr double cMinFontSize = 10;
/// Kept free before the right rail.
constexpr double cEndRoom = 30;

} // namespace

tInstToneLadder::tInstToneLadder(QWidget* aParent)
    : tInstTextBase(tInstrumentType::instToneLadder, "tInstToneLadder.PaintToCanvas", aParent)
{
}

int tInstToneLadder::MinimumHeight() const
{
    return cMinimumHeights[ScreenSizeAdaption()];
}

void tInstToneLadder::CalculateLayout(const tVoiceStaff& aVoice)
{
    // With these two namings a tone is classed by its own pitch, not by its distance from the
    // root.
    fIsAbsolute =
        IsAnyOf(gTonesNaming->CurrentToneNaming(), tToneNamingFileV6::tnStandard, tToneNamingFileV6::tnFixedDo);
    CalculateRange(aVoice);
    CalculateRails();
    CalculateFontSize();
    CollectTones(aVoice);
    // MeasureTexts uses the font size chosen above, and the thickness below needs the first note's
    // rectangle, which is set here.
    CalculateTextRects(aVoice, MeasureTexts());
    fLayout.PitchCurveThickness = (IsSmallScreen() ? 0.2 : 0.15) * fLayout.Notes.front().Rect.height();
}

/// At least the octave above the root.
void tInstToneLadder::CalculateRange(const tVoiceStaff& aVoice)
{
    // With a root of 60, a melody from 71 to 76 starts on the leading tone, so the root moves up
    // to 72 and the ladder runs from 71 to 84 instead of from 60 to 76. A melody of only 71 and 72
    // keeps the root at 60.
    const tPitchRangeFileV6 lTones = aVoice.GetHighestAndLowestTone();
    fNotationRoot = lTones.IsSet() ? aVoice.Key()->GetRootForRelativeNote() : cMiddleC;
    // A melody that only dips to the leading tone is counted from the tonic above that.
    if (lTones.Lo == fNotationRoot + cSemitonesPerOctave - 1 && lTones.Hi > lTones.Lo + 1)
        fNotationRoot += cSemitonesPerOctave;
    fToneLowestLine = lTones.IsSet() ? std::min<int>(lTones.Lo, fNotationRoot) : fNotationRoot;
    fToneHighestLine = std::max<int>(lTones.Hi, fNotationRoot + cSemitonesPerOctave);
}

void tInstToneLadder::CalculateRails()
{
    // Computed anew at each call, so it follows changes to fLadder. The range spans at least an
    // octave, so the divisor is never below 12. A height of 400 gives about 28 pixels for 12
    // semitones, but about 14 for 24, which counts as cramped.
    const auto lSemitone = [this] { return fLadder.height() * cRungsPart / (fToneHighestLine - fToneLowestLine); };
    fLadder = TextArea();
    if (lSemitone() < cCrampedSemitone) {
        fLadder.setTop(gScreenScale.ScaleFactor() * (IsSmallSize() ? 10 : 20));
        fLadder.setBottom(fOffscreenBitmap.height() - gScreenScale.ScaleFactor() * 10);
    }
    fLayout.SemiToneDeltaY = lSemitone();
    // The lowest rung lies one and a half semitones above the foot of the rails; LineY counts
    // upwards from here.
    fBottomLineY = fLadder.bottom() - 1.5 * lSemitone();
    if (OneToneMode()) {
        // setLeft leaves the right edge in place and so changes the width, which is why setWidth
        // must come second.
        fLadder.setLeft(fOffscreenBitmap.width() / 2.0 - 3 * lSemitone());
        fLadder.setWidth(6 * lSemitone());
    }
    // The ladder has a single row, and the curve may use nearly the whole height of the bitmap,
    // beyond the rails.
    fLayout.RowRects.emplace_back(QPointF(fLadder.left(), CurveMargin()),
                                  QPointF(fLadder.right(), fOffscreenBitmap.height() - CurveMargin()));
}

void tInstToneLadder::CalculateFontSize()
{
    const double lSemitone = fLayout.SemiToneDeltaY;
    if (OneToneMode()) {
        fToneFont.Size = fLegendFont.Size = 0.8 * lSemitone;
        return;
    }
    // Ten notes on a ladder 800 wide give 28; with semitones of 16 pixels the cap of 1.5 semitones
    // lowers that to 24. Below the minimum size the cap is not applied.
    const double lFitting = 0.35 * fLadder.width() / CountOf(fLayout.Notes);
    fToneFont.Size = lFitting < cMinFontSize ? cMinFontSize : std::min(lFitting, 1.5 * lSemitone);
    fLegendFont.Size = std::min(0.6 * lSemitone + 5, 0.35 * fLadder.left());
}

int tInstToneLadder::ToneClass(int aTone) const
{
    // For a root of 62, tone 66 counts as 4 with movable names and as 6 with absolute ones.
    return PitchClass(fIsAbsolute ? aTone : aTone - fNotationRoot);
}

void tInstToneLadder::CollectTones(const tVoiceStaff& aVoice)
{
    // Collected afresh for each layout. A class can be in both the sharp and the flat set when the
    // voice spells it both ways.
    fTonesUsed = fSharpTonesUsed = fFlatTonesUsed = {};
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lNote = aVoice[lIndex];
        // A note without a tone adds nothing to the sets, but its index still counts, which keeps
        // Notes and the voice in step.
        if (lNote.Tone() == cNoTone)
            continue;
        tInstTextNoteInfo& lInfo = fLayout.Notes[lIndex];
        lInfo.RelativeTone = PitchClass(lNote.Tone() - fNotationRoot);
        lInfo.AccidentalRelative =
            aVoice.Key()->GetRelativeAccidental(lInfo.RelativeTone, lNote.NotationMidiTone(), false);

        const int lAccidental = fIsAbsolute ? lNote.AbsoluteAccidental().Code() : lInfo.AccidentalRelative;
        const int lClass = ToneClass(lNote.Tone());
        fTonesUsed.set(lClass);
        if (lAccidental == cSharp)
            fSharpTonesUsed.set(lClass);
        if (lAccidental == cFlat)
            fFlatTonesUsed.set(lClass);
    }
}

void tInstToneLadder::CalculateTextRects(const tVoiceStaff& aVoice, QSizeF aGreatestText)
{
    const double lSemitone = fLayout.SemiToneDeltaY;
    const auto lPlace = [&](int aIndex, double aCenterX, QSizeF aSize) {
        QRectF& lRect = fLayout.Notes[aIndex].Rect;
        lRect.setSize(aSize);
        lRect.moveCenter({aCenterX, LineY(aVoice[aIndex].Tone())});
    };

    if (OneToneMode()) {
        // A chromatic tone stands beside the ladder, where its name is: a sharp to the left, a flat to the right.
        const int lAccidental = fLayout.Notes.front().AccidentalRelative;
        const int lSide = IsAnyOf(lAccidental, cSharp, cFlat) ? lAccidental : 0;
        // On the ladder the pill is 5 semitones wide, within the 6 between the rails; beside it,
        // 3.
        lPlace(0, fLadder.center().x() + lSide * 5 * lSemitone,
               {(lSide == 0 ? 5 : 3) * lSemitone, aGreatestText.height()});
        return;
    }
    // With texts up to 40 wide and an "x" of 10 the wish is 78, but ten notes on a ladder of 630
    // get only 60 each. The pills are as wide as the step, so neighbours touch.
    const double lStep =
        std::min(1.7 * aGreatestText.width() + fToneFont.TextWidth("x"), (fLadder.width() - cEndRoom) / aVoice.Count());
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex)
        lPlace(lIndex, fLadder.left() + (lIndex + 0.6) * lStep, {lStep, std::min(1.8 * lSemitone, 0.7 * lStep)});
}

} // namespace velkora
