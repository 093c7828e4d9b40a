/*
 * Places and draws the labels of staves, notes and the page. Stave and page labels are rendered
 * with their measured text size before anything is drawn, because the frame and the text position
 * are then read back from the label. Stave labels are also moved to their place, which is worked
 * out in the first row only. Note labels are drawn where they stand, so their place must be
 * settled before.
 */
#include "foundation/core/Numbers.h"
#include "instruments/staff/layout/StaveMargins.h"
#include "instruments/staff/paint/Layers.h"
#include "music/labels/Label.h"

namespace velkora {

using enum tStaveVoiceType;

namespace {

// In hundredths of a gap.
constexpr int cStaveLabelIndent = 15;

int TopOfStaveLabel(const tEngraving& aEngraving, int aStaveIndex, int aLeft, QSize aText)
{
    const tStave& lStave = aEngraving.Staves()[aStaveIndex];
    int lBottom = lStave.GetRowRect(0).Top - StaveLabelClearance(aEngraving, aStaveIndex);
    // The tonic tones push the label up only if they begin to the left of its right end; otherwise
    // the two stand side by side.
    if (const tRect lTonic = lStave.GetRowRectTonicTonesShowRect(0);
        !lTonic.IsEmpty() && lTonic.Left < aLeft + aText.width())
        lBottom = std::min(lBottom, lTonic.Top);
    // The top of the stave's margin wins over the clearance. With a bottom of 80, a text height of
    // 30 and a margin top of 60, the label starts at 60 instead of 50 and so reaches down to 90.
    return std::max(lBottom - aText.height(), lStave.GetRowRectWithMargins(0).Top);
}

void DrawLabel(const tStaffCanvas& aCanvas, const tLabelBase& aLabel, int aTextSize)
{
    aLabel.DrawFrame(aCanvas.Painter);
    aCanvas.TTF.DrawText(aCanvas.Painter, aLabel.TextX(), aLabel.TextY(), aLabel.Caption(), aLabel.TextColor(),
                         aCanvas.TTF.ReadableTextSize(aTextSize), aCanvas.LabelWeight());
}

void DrawStaveLabel(const tStaffCanvas& aCanvas, int aStaveIndex, tStaveVoiceType aPlace)
{
    const tStave& lStave = aCanvas.Staves()[aStaveIndex];
    // Dereferenced without a test, so a label must exist at this place. DrawStaveLabels asks
    // HasVisibleLabelType first.
    tLabelStave& lLabel = *lStave.GetStaveLabel(aPlace);
    const QSize lText = aCanvas.LabelTextSize(lLabel.Caption(), lLabel.TextSize());
    const int lLeft = lStave.GetRowRect(0).Left + aCanvas.Scale(cStaveLabelIndent);
    // A chord label takes its height from the chord marking area of stave 0, whatever aStaveIndex
    // is.
    const int lTop = aPlace == svtChords
                         ? Round(aCanvas.Sheet().GetRowRectMarkingChordsShowRect(0, 0).top() + aCanvas.Gap() / 2.0)
                         : TopOfStaveLabel(aCanvas, aStaveIndex, lLeft, lText);

    // The text has the place, and a frame goes around it.
    lLabel.DoRender(lText, aCanvas.Gap(), aCanvas.IsJazz());
    // Moves the frame by the distance that the text is off. With the frame at 10, its text at 14
    // and a wanted left of 50, the frame goes to 46 and the text lands on 50. This has to follow
    // DoRender, which settles the offset between the two.
    lLabel.SetLeft(lLabel.LabelRect().Left + lLeft - lLabel.TextX());
    lLabel.MoveY(lLabel.LabelRect().Top + lTop - lLabel.TextY());
    DrawLabel(aCanvas, lLabel, lLabel.TextSize());
}

} // namespace

void DrawStaveLabels(const tStaffCanvas& aCanvas)
{
    for (const tStaveVoiceType lPlace : {svtNormal, svtChords})
        for (int lIndex = 0; lIndex < aCanvas.Staves().Count(); ++lIndex)
            if (aCanvas.Staves()[lIndex].HasVisibleLabelType(lPlace))
                DrawStaveLabel(aCanvas, lIndex, lPlace);
}

void DrawNoteLabel(const tStaffCanvas& aCanvas, const tNote& aNote)
{
    if (const tLabelNote* lLabel = aNote.NoteLabel())
        DrawLabel(aCanvas, *lLabel, tStaffTruetype::cDefaultTextSize);
}

void DrawPageLabel(const tStaffCanvas& aCanvas)
{
    tLabelPage* lTitle = aCanvas.Sheet().PageLabel();
    // An empty caption leaves out the frame as well as the text.
    if (!lTitle || lTitle->Caption().isEmpty())
        return;
    lTitle->DoRender(aCanvas.PageLabelTextSize(), aCanvas.Gap(), aCanvas.IsJazz());
    lTitle->DrawFrame(aCanvas.Painter);
    aCanvas.TTF.DrawText(aCanvas.Painter, lTitle->TextX(), lTitle->TextY(), lTitle->Caption(), lTitle->TextColor(),
                         aCanvas.TTF.ReadableTextSize(lTitle->TextSize()));
}

} // namespace velkora
