#include "foundation/core/Numbers.h"
#include "instruments/staff/paint/Layers.h"
#include "music/labels/Label.h"

namespace velkora {

using enum tClefType;
using enum tStaveVoiceType;

namespace {

// In hundredths of a gap.
constexpr int cStaveLabelIndent = 15;
constexpr int cAboveLowClef = 50;
constexpr int cAboveTallClef = 170;
constexpr int cAbovePercussionLine = 350;
constexpr int cAboveTuplets = 220;
constexpr int cAboveFirstHead = 100;
constexpr int cAboveFirstAccidental = 150;
constexpr int cPageLabelTop = 50;

/// How far above the top line a stave's label must end, to be clear of the clef and the first note.
int Clearance(const tEngraving& aEngraving, const tStave& aStave)
{
    int lClearance = aEngraving.Scale(IsAnyOf(aStave.ClefType(), ctF, ctC) ? cAboveLowClef : cAboveTallClef);
    if (aStave.ClefType() == ctPercussionLine)
        lClearance = aEngraving.Scale(cAbovePercussionLine + (aStave.HasTuplets ? cAboveTuplets : 0));

    const int lFirstY = aStave.FirstNotationMidiTone > 0 ? aStave.CalculateNoteY(aStave.FirstNotationMidiTone) : 0;
    if (lFirstY >= 0)
        return lClearance;
    const int lAboveNote = aStave.FirstNotationMidiToneHasAccidental ? cAboveFirstAccidental : cAboveFirstHead;
    return std::max(lClearance, aEngraving.Scale(lAboveNote) - lFirstY);
}

int TopOfStaveLabel(const tEngraving& aEngraving, const tStave& aStave, int aLeft, QSize aText)
{
    int lBottom = aStave.GetRowRect(0).Top - Clearance(aEngraving, aStave);
    if (const tRect lTonic = aStave.GetRowRectTonicTonesShowRect(0);
        !lTonic.IsEmpty() && lTonic.Left < aLeft + aText.width())
        lBottom = std::min(lBottom, lTonic.Top);
    return std::max(lBottom - aText.height(), aStave.GetRowRectWithMargins(0).Top);
}

void DrawLabel(const tStaffCanvas& aCanvas, const tLabelBase& aLabel, int aTextSize)
{
    aLabel.DrawFrame(aCanvas.Painter);
    aCanvas.TTF.DrawText(aCanvas.Painter, aLabel.TextX(), aLabel.TextY(), aLabel.Caption(), aLabel.TextColor(),
                         aTextSize, aCanvas.LabelWeight());
}

void DrawStaveLabel(const tStaffCanvas& aCanvas, const tStave& aStave, tStaveVoiceType aPlace)
{
    tLabelStave& lLabel = *aStave.GetStaveLabel(aPlace);
    const QSize lText = aCanvas.LabelTextSize(lLabel.Caption(), lLabel.TextSize());
    const int lLeft = aStave.GetRowRect(0).Left + aCanvas.Scale(cStaveLabelIndent);
    const int lTop = aPlace == svtChords
                         ? Round(aCanvas.Sheet().GetRowRectMarkingChordsShowRect(0, 0).top() + aCanvas.Gap() / 2.0)
                         : TopOfStaveLabel(aCanvas, aStave, lLeft, lText);

    // The text has the place, and a frame goes around it.
    lLabel.DoRender(lText, aCanvas.Gap(), aCanvas.IsJazz());
    lLabel.SetLeft(lLabel.LabelRect().Left + lLeft - lLabel.TextX());
    lLabel.MoveY(lLabel.LabelRect().Top + lTop - lLabel.TextY());
    DrawLabel(aCanvas, lLabel, lLabel.TextSize());
}

} // namespace

void DrawStaveLabels(const tStaffCanvas& aCanvas)
{
    for (const tStaveVoiceType lPlace : {svtNormal, svtChords})
        for (const auto& lStave : aCanvas.Staves())
            if (lStave->HasVisibleLabelType(lPlace))
                DrawStaveLabel(aCanvas, *lStave, lPlace);
}

void DrawNoteLabel(const tStaffCanvas& aCanvas, const tNote& aNote)
{
    if (const tLabelNote* lLabel = aNote.NoteLabel())
        DrawLabel(aCanvas, *lLabel, tStaffTruetype::cDefaultTextSize);
}

void DrawPageLabel(const tStaffCanvas& aCanvas)
{
    if (const tLabelPage* lTitle = aCanvas.Sheet().PageLabel())
        aCanvas.TTF.DrawText(aCanvas.Painter, aCanvas.Sheet().ClefLeft, aCanvas.Scale(cPageLabelTop), lTitle->Caption(),
                             lTitle->TextColor(), lTitle->TextSize());
}

} // namespace velkora
