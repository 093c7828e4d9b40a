/*
 * Writes small texts around a note head: the name of its tone, its velocity and its timing. Each
 * is centred on the note's x, and the stem direction decides where the name and the velocity
 * stand. The three are chosen independently, so one note can carry them all.
 */
#include "foundation/core/Format.h"
#include "foundation/settings/DeveloperSettings.h"
#include "instruments/staff/paint/Layers.h"
#include "sound/profiles/Profiles.h"

namespace velkora {

namespace {

constexpr QRgb cTimingColor = 0xFFFF0000;
constexpr int cFigureSize = 220;

// In gaps below the head.
constexpr double cDownToVelocity = 1;
// Added to cDownToVelocity when the stem points down, so that the figure starts 3.5 gaps below the
// head instead of 1.
constexpr double cPastDownStem = 2.5;
constexpr double cFigureSpacing = 1.2;
constexpr double cDownToTiming = 3;

bool StemPointsDown(const tNote& aNote)
{
    return aNote.StemDirection() == tStemDirection::sdDown;
}

/// On the side of the head that has no stem.
void DrawToneName(const tStaffCanvas& aCanvas, const tNote& aNote, const QString& aName)
{
    // The position is the top of the text, so above the head the text height has to come off as
    // well as the gap.
    const double lTop =
        StemPointsDown(aNote) ? aNote.YPos() - aCanvas.TTF.TextHeight() - aCanvas.Gap() : aNote.YPos() + aCanvas.Gap();
    aCanvas.DrawTextCentered(aNote.XPos(), lTop, aName, cDraggedColor);
}

void DrawVelocity(const tStaffCanvas& aCanvas, const tNote& aNote, int aMidiAttackOffset)
{
    const int lOwn = aNote.Accentuation();
    // Without profiles the note's own accentuation counts as played, and a single figure is the
    // result.
    const int lPlayed = gProfiles ? gProfiles->Primary().GetNoteAttack(lOwn, aMidiAttackOffset) : lOwn;
    double lTop = aNote.YPos() + aCanvas.ScaleByGap(cDownToVelocity + (StemPointsDown(aNote) ? cPastDownStem : 0));
    // Two figures appear only when the values differ. An own value of 80 that is played as 90
    // shows 80 and, 1.2 gaps lower, 90; equal values show one figure at the upper place.
    if (lOwn != lPlayed) {
        aCanvas.DrawTextCentered(aNote.XPos(), lTop, QString::number(lOwn), cSungColor, cFigureSize);
        lTop += aCanvas.ScaleByGap(cFigureSpacing);
    }
    aCanvas.DrawTextCentered(aNote.XPos(), lTop, QString::number(lPlayed), cSelectedColor, cFigureSize);
}

void DrawTiming(const tStaffCanvas& aCanvas, const tNote& aNote)
{
    const QString lTiming = aNote.Timing() == tNote::cNoTiming ? "-" : QString::number(aNote.Timing());
    aCanvas.DrawTextCentered(aNote.XPos(), aNote.YPos() + aCanvas.ScaleByGap(cDownToTiming), lTiming, cTimingColor,
                             cFigureSize);
}

} // namespace

void DrawNoteCaptions(const tStaffCanvas& aCanvas, const tNote& aNote, int aMidiAttackOffset)
{
    // The developer's naming replaces the name shown while dragging, so the two never overlap. A
    // dragged note whose tone is 0 or less gets no name.
    if (gDeveloperSettings.GetSettingBool(dsiShowToneNaming))
        DrawToneName(aCanvas, aNote, OSFormat("%s-%d", aNote.MidiToneName(), aNote.Tone()));
    else if (aNote.GetOption(tNoteOption::opDragNote) && aNote.Tone() > 0)
        DrawToneName(aCanvas, aNote,
                     aCanvas.Voices.Key().GetToneName(aNote.Tone(), aNote.AbsoluteAccidental().Code(), true));

    if (gDeveloperSettings.GetSettingBool(dsiShowNoteVelocity))
        DrawVelocity(aCanvas, aNote, aMidiAttackOffset);
    if (gDeveloperSettings.GetSettingBool(dsiShowRhythmTiming))
        DrawTiming(aCanvas, aNote);
}

} // namespace velkora
